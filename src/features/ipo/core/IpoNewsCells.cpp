/*
 * Turns the loosely typed JSON fields of a news row into display text, and works out where the row
 * leads and how large its window is. The title, time, id and attachment share one converter, so
 * they read alike whether sent as text or as a number; the view count takes a stricter path of its
 * own.
 */
#include "features/ipo/core/IpoNewsCells.h"
#include "foundation/JsonNumber.h"

#include "features/ipo/core/IpoJsonFields.h"
#include "http/Request.h"

#include <algorithm>
#include <cmath>

namespace kq {
namespace {

std::string ipoNewsTextOf(const std::optional<nlohmann::json>& value) {
    if (!value) return std::string();
    if (value->is_string()) return value->get<std::string>();
    // Dumping keeps every digit of a large id, which a detour through double could lose past 2^53.
    if (value->is_number_integer()) return value->dump();
    if (value->is_number_float())
        return IpoJsonFields::numberText(JsonNumber::of<double>(*value).value_or(0));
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
    if (item.views->is_number()) count = JsonNumber::of<double>(*item.views);
    if (item.views->is_string())
        count = IpoJsonFields::parseNumber(item.views->get_ref<const std::string&>());
    // The upper bound keeps the cast to int64_t defined; the cast then truncates, so 12.9 shows
    // "12" while 0.9 shows "0".
    if (!count || !std::isfinite(*count) || *count < 1 || *count >= 1e15) return "0";
    return std::to_string(static_cast<int64_t>(*count));
}

std::string IpoNewsCells::articleAddress(const Request& common, std::string_view h5Page, std::string_view nid,
                                         int64_t skinType) {
    return common.getRequestURL(h5Page) + "&id=" + std::string(nid) + "&fontsize=" + std::string(kFontSize) +
           "&theme=" + (skinType == 0 ? "white" : "dark");
}

IpoNewsCells::Size IpoNewsCells::articlePanelSize(Size screen) {
    // A screen 700 high gives 600, and one under 100 gives 0 instead of a negative height.
    return {std::min(983, screen.width), std::max(0, std::min(662, screen.height - 100))};
}

}  // namespace kq
