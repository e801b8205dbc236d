#pragma once

#include "http/ResponseNewNoticeList.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kq {

class Request;

// What a row of the new stock's news tab shows and where it leads: the view count as a positive whole
// number or "0", the title and time as sent, an article's H5 page and a notice's attachment.
struct IpoNewsCells {
    static constexpr std::string_view kFontSize = "16";

    static std::string titleText(const NewNoticeListModel& item);
    static std::string timeText(const NewNoticeListModel& item);
    // The count when its whole-number value is above 0 (a number or numeric text), else "0".
    static std::string viewsText(const NewNoticeListModel& item);
    static std::string nidText(const NewNoticeListModel& item);
    static std::string attachmentText(const NewNoticeListModel& item);

    // The article page: `h5Page` with the common pairs of `common`, the id, font size 16 and the theme word
    // ("white" for the white skin, "dark" for every other).
    static std::string articleAddress(const Request& common, std::string_view h5Page, std::string_view nid,
                                      int64_t skinType);
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };
    // The article window on a screen whose visible frame is `screen`: at most 983 by 662, and 100 less
    // high than the screen.
    static Size articlePanelSize(Size screen);
    // The address without its "session" pair: what leaves the process carries no session.
    static std::string withoutSession(std::string_view url);
};

}  // namespace kq
