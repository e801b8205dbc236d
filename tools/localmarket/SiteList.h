#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Bytes.h"

namespace kq::localmarket {

// The market-data site list "VUV_Internet.ini" (GB 18030): one real-time site, the local market-data server,
// for both the real-time and the history address.
class SiteList {
public:
    static constexpr std::string_view kFileName = "VUV_Internet.ini";
    static constexpr std::string_view kSiteKey = "local";
    static constexpr std::string_view kDelayedSiteKey = "local-delayed";

    static Bytes bytes(std::string_view host, uint16_t port);
};

}  // namespace kq::localmarket
