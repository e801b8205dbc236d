/*
 * Turns one JSON object of the industry ranking into a row by walking a table that pairs each key
 * with the member it fills.
 */
#include "features/moneyflow/core/IndustryMFListModel.h"

#include "features/moneyflow/core/RankingFieldText.h"

#include <string_view>
#include <utility>

namespace kq {

std::optional<IndustryMFListModel> IndustryMFListModel::initWithDic(const nlohmann::json& dic) {
    if (!dic.is_object()) return std::nullopt;
    IndustryMFListModel row;
    const std::pair<std::string_view, std::string IndustryMFListModel::*> fields[] = {
        {"IndustryLedCode", &IndustryMFListModel::IndustryLedCode},
        {"IndustryLedName", &IndustryMFListModel::IndustryLedName},
        {"Chgper", &IndustryMFListModel::Chgper},
        {"Code", &IndustryMFListModel::Code},
        {"Name", &IndustryMFListModel::Name},
        {"Netinflow", &IndustryMFListModel::Netinflow},
        {"NetinflowRate", &IndustryMFListModel::NetinflowRate},
    };
    for (const auto& [key, field] : fields) {
        const auto found = dic.find(std::string(key));
        // A missing key leaves its member at the default empty text, and a null value ends up the
        // same through rankingFieldText, so neither costs the whole row.
        if (found != dic.end()) row.*field = rankingFieldText(*found);
    }
    return row;
}

}  // namespace kq
