/*
 * Fills the CBBC street from a reply's data object. The fields are cleared before they are read,
 * so an object used again does not show the previous reply's entry when the new one lacks data or
 * a list.
 */
#include "features/marketoverview/core/ResponseCBBCStreet.h"

namespace kq {

void ResponseCBBCStreet::reinit() {
    Response::reinit();
    m_f = Fields();
}

void ResponseCBBCStreet::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    m_f = Fields();
    const auto* data = HeadPageJson::member(dic, kKeyData);
    if (!data || !HeadPageJson::isNonEmptyObject(*data)) return;
    m_f.type = HeadPageJson::text(*data, "type");
    m_f.name = HeadPageJson::text(*data, "name");
    const auto* list = HeadPageJson::nonEmptyArray(*data, "list");
    // The street shows one entry: the last of the list.
    if (list) m_f.niuXiongInfo = MarketOtherNiuXiongInfo::initWithDic(list->back());
}

}  // namespace kq
