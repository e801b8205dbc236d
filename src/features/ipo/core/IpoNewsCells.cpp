#include "features/ipo/core/IpoNewsCells.h"

#include "features/ipo/core/IpoJsonFields.h"
#include "http/Request.h"

#include <algorithm>
#include <cmath>

namespace kq {
namespace {

std::string ipoNewsTextOf(const std::optional<nlohmann::json>& value) {
    if (!value) return std::string();
    if (value->is_string()) return value->get<std::string>();
    if (value->is_number_integer()) return value->dump();
    if (value->is_number_float()) return IpoJsonFields::numberText(value->get<double>());
    return std::string();
}

}  // namespace

std::string IpoNewsCells::titleText(const NewNoticeListModel& item) {
    return ipoNewsTextOf(item.title);
}

std::string IpoNewsCells::timeText(const NewNoticeListModel& item) {
    return ipoNewsTextOf(item.time);
}

std::string IpoNewsCells::nidText(const NewNoticeListModel& item) {
    return ipoNewsTextOf(item.nid);
}

std::string IpoNewsCells::attachmentText(const NewNoticeListModel& item) {
    return ipoNewsTextOf(item.atta_url);
}

std::string IpoNewsCells::viewsText(const NewNoticeListModel& item) {
    if (!item.views) return "0";
    std::optional<double> count;
    if (item.views->is_number()) count = item.views->get<double>();
    if (item.views->is_string())
        count = IpoJsonFields::parseNumber(item.views->get_ref<const std::string&>());
    if (!count || !std::isfinite(*count) || *count < 1 || *count >= 1e15) return "0";
    return std::to_string(static_cast<int64_t>(*count));
}

std::string IpoNewsCells::articleAddress(const Request& common, std::string_view h5Page, std::string_view nid,
                                         int64_t skinType) {
    return common.getRequestURL(h5Page) + "&id=" + std::string(nid) + "&fontsize=" + std::string(kFontSize) +
           "&theme=" + (skinType == 0 ? "white" : "dark");
}

IpoNewsCells::Size IpoNewsCells::articlePanelSize(Size screen) {
    return {std::min(983, screen.width), std::max(0, std::min(662, screen.height - 100))};
}

std::string IpoNewsCells::withoutSession(std::string_view url) {
    const size_t query = url.find('?');
    if (query == std::string_view::npos) return std::string(url);
    std::string out(url.substr(0, query));
    std::string_view rest = url.substr(query + 1);
    char separator = '?';
    while (!rest.empty()) {
        const size_t end = rest.find('&');
        const std::string_view pair = rest.substr(0, end);
        if (!pair.starts_with("session=") && pair != "session") {
            out += separator;
            out += pair;
            separator = '&';
        }
        if (end == std::string_view::npos) break;
        rest = rest.substr(end + 1);
    }
    return out;
}

}  // namespace kq
