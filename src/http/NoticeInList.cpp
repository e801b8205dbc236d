#include "http/NoticeInList.h"

#include "http/NewsInList.h"

namespace kq {

NoticeInList NoticeInList::initWithDictionary(const nlohmann::json& item) {
    NoticeInList row;
    row.m_nid = NewsInList::textOf(item, "nid");
    row.m_title = NewsInList::textOf(item, "title", kNoText);
    row.m_time = NewsInList::textOf(item, "time", kNoText);
    row.m_atta = NewsInList::textOf(item, "atta");
    row.m_atta_url = NewsInList::textOf(item, "atta_url");
    return row;
}

}  // namespace kq
