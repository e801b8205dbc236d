#pragma once

#include "features/news/core/KQStockNewsAndNoticeBaseObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class Request;

// Where the reader shows a list item: a news item's article on the H5 news host, an announcement's
// attachment as the list gave it. Only http and https addresses are answered.
class StockNewsAddress {
public:
    static constexpr std::string_view kFontSize = "16";

    // `h5Page` the H5 news page of the environment; `common` the request whose common pairs go with it.
    static std::string newsPage(const Request& common, std::string_view h5Page, std::string_view nid,
                                int64_t skinType);
    // The address of an item of that kind, or nothing when it has no web address.
    static std::optional<std::string> itemAddress(const StockListItem& item, int64_t skinType);
    static bool isWebAddress(std::string_view url);
};

}  // namespace kq
