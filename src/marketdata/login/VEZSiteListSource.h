#pragma once

#include <optional>

#include "platform/Bytes.h"

namespace kq {

// Where a fresh site list comes from: the configuration host serves "VUV_Internet.ini" over HTTPS, which the
// HTTP side above the market-data layers fetches. The site chooser only takes the bytes.
class VEZSiteListSource {
public:
    virtual ~VEZSiteListSource() = default;
    // The file's bytes as served; nothing when the fetch failed. Blocks; never called on the main queue.
    virtual std::optional<Bytes> fetchSiteList() = 0;
};

}  // namespace kq
