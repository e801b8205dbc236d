/*
 * Reads the IPO home reply into separate lists and stamps each row with the type of the list it
 * came from. Rows mixed together later can still be told apart by that type, as far as the types
 * differ.
 */
#include "features/ipo/core/ResponseNewStocksHome.h"

#include "features/ipo/core/IpoJsonFields.h"

namespace kq {
namespace {

std::optional<std::vector<ListedstocksModel>> homeList(const nlohmann::json& object, std::string_view key,
                                                       uint32_t modelType) {
    // An absent list stays absent; in a present one the stamp replaces whatever modelType the row
    // had.
    auto list = IpoJsonFields::list<ListedstocksModel>(object, key);
    if (list) {
        for (auto& model : *list)
            model.modelType = modelType;
    }
    return list;
}

}  // namespace

NewStocksHomeData NewStocksHomeData::fromJson(const nlohmann::json& object) {
    NewStocksHomeData data;
    data.applystocks = homeList(object, "applystocks", ListedstocksModel::kTypeApply);
    // This list and the upcoming one share kTypeOther, so modelType alone does not separate them.
    data.listedtodaystocks = homeList(object, "listedtodaystocks", ListedstocksModel::kTypeOther);
    data.upcomingissuestocks = homeList(object, "upcomingissuestocks", ListedstocksModel::kTypeOther);
    data.listingstocks = homeList(object, "listingstocks", ListedstocksModel::kTypeListing);
    data.listedstocks = homeList(object, "listedstocks", ListedstocksModel::kTypeListed);
    return data;
}

void ResponseNewStocksHome::reinit() {
    Response::reinit();
    m_data.reset();
}

void ResponseNewStocksHome::initWithDic(const nlohmann::json& dic) {
    reinit();
    Response::initWithDic(dic);
    m_data = IpoJsonFields::object<NewStocksHomeData>(dic, kKeyData);
}

const std::vector<ListedstocksModel>& ResponseNewStocksHome::rows(
    const std::optional<std::vector<ListedstocksModel>>& list) {
    // Being static, the empty list outlives the call; a present list is returned by reference and
    // lives only as long as the argument.
    static const std::vector<ListedstocksModel> kNone;
    return list ? *list : kNone;
}

}  // namespace kq
