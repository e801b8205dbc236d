/*
 * Reads one page of sponsors, building the page model from "data" and a row model for each entry
 * of its "list".
 */
#include "features/ipo/core/ResponseSponsorsList.h"

#include "features/ipo/core/IpoJsonFields.h"

namespace kq {

SponsorsListModel SponsorsListModel::fromJson(const nlohmann::json& object) {
    return {IpoJsonFields::text(object, "market"), IpoJsonFields::text(object, "name")};
}

SponsorsListData SponsorsListData::fromJson(const nlohmann::json& object) {
    return {
        IpoJsonFields::number(object, "total"),
        IpoJsonFields::list<SponsorsListModel>(object, "list").value_or(std::vector<SponsorsListModel>())};
}

void ResponseSponsorsList::reinit() {
    Response::reinit();
    // Dropping the whole page takes its total and rows together, so they cannot come from
    // different replies.
    m_data.reset();
}

void ResponseSponsorsList::initWithDic(const nlohmann::json& dic) {
    reinit();
    Response::initWithDic(dic);
    m_data = IpoJsonFields::object<SponsorsListData>(dic, kKeyData);
}

}  // namespace kq
