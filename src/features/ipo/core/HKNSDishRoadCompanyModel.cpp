/*
 * Builds the company's model in one pass over the reply: each row becomes a listing, and its two
 * changes go straight into the two tallies.
 */
#include "features/ipo/core/HKNSDishRoadCompanyModel.h"

namespace kq {

HKNSDishRoadCompanyModel HKNSDishRoadCompanyModel::initWithDict(const nlohmann::json& reply) {
    HKNSDishRoadCompanyModel model;
    model.deadline = HKNSDishRoadModel::deadlineOfReply(reply);
    if (!reply.is_object()) return model;
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_array()) return model;
    model.models.reserve(data->size());
    for (const auto& row : *data) {
        model.models.push_back(HKNSDishRoadCellModel::initWithDict(row));
        const auto& listing = model.models.back();
        model.anpanModel.count(HKNSDishRoadCellModel::floatValue(listing.graypricechg));
        model.shouriModel.count(HKNSDishRoadCellModel::floatValue(listing.fistdaychg));
        ++model.total;
    }
    // The rates wait until the loop is done because they divide by the final total, which counts
    // every row, even one that is no object.
    model.anpanModel.setRateOfTotal(model.total);
    model.shouriModel.setRateOfTotal(model.total);
    return model;
}

}  // namespace kq
