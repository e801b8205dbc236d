#pragma once

#include "http/NewsInList.h"
#include "http/NoticeInList.h"
#include "http/Response.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kq {

// A page of a security's news or announcements: the code, the total, the page and its rows. A reply that is
// not an object, or whose "data" or "list" is missing or of another kind, reads as an empty page.
template <class Row>
class ResponseStockList : public Response {
public:
    void reinit() override {
        Response::reinit();
        m_code.clear();
        m_totalNumber = 0;
        m_page = 0;
        m_rows.clear();
    }
    void initWithDic(const nlohmann::json& dic) override {
        Response::initWithDic(dic);
        const nlohmann::json& data = NewsInList::memberOf(dic, "data");
        m_code = NewsInList::textOf(data, "code");
        m_totalNumber = NewsInList::countOf(NewsInList::memberOf(data, "total_num"));
        m_page = NewsInList::countOf(NewsInList::memberOf(data, "page"));
        const nlohmann::json& list = NewsInList::memberOf(data, "list");
        if (list.is_array()) {
            for (const auto& item : list) {
                if (item.is_object()) m_rows.push_back(Row::initWithDictionary(item));
            }
        }
    }

    const std::string& code() const { return m_code; }
    int32_t totalNumber() const { return m_totalNumber; }
    int32_t page() const { return m_page; }
    const std::vector<Row>& rows() const { return m_rows; }

private:
    std::string m_code;
    int32_t m_totalNumber = 0;
    int32_t m_page = 0;
    std::vector<Row> m_rows;
};

using ResponseStockNewsList = ResponseStockList<NewsInList>;
using ResponseStockNoticeList = ResponseStockList<NoticeInList>;

}  // namespace kq
