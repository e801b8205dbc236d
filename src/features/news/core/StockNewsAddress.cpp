/*
 * Works out the web address behind a list row: a news row's is built from its id, a notice row's
 * is taken from the row. Both pass through isWebAddress before they are returned.
 */
#include "features/news/core/StockNewsAddress.h"

#include "http/Request.h"
#include "http/ResponseServersDomain.h"

#include <algorithm>
#include <cctype>

namespace kq {

std::string StockNewsAddress::newsPage(const Request& common, std::string_view h5Page, std::string_view nid,
                                       int64_t skinType) {
    // The id is joined with "&", so the common address must already contain a query.
    return common.getRequestURL(h5Page) + "&id=" + std::string(nid) + "&fontsize=" + std::string(kFontSize) +
           "&theme=" + (skinType == 0 ? "white" : "dark");
}

std::optional<std::string> StockNewsAddress::itemAddress(const StockListItem& item, int64_t skinType) {
    if (const auto* news = std::get_if<NewsInList>(&item)) {
        if (news->m_nid.empty()) return std::nullopt;
        std::string url = newsPage(Request(), ResponseServersDomain::getH5Servers(), news->m_nid, skinType);
        if (!isWebAddress(url)) return std::nullopt;
        return url;
    }
    const auto& notice = std::get<NoticeInList>(item);
    if (!isWebAddress(notice.m_atta_url)) return std::nullopt;
    return notice.m_atta_url;
}

bool StockNewsAddress::isWebAddress(std::string_view url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return (lower.starts_with("https://") && url.size() > 8) ||
           (lower.starts_with("http://") && url.size() > 7);
}

}  // namespace kq
