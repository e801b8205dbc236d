#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// One 10-byte row of the developer console's market money-flow list (RDSMF_QueryMarketOLResponse). The
// program keeps nothing of the row.
class VEZMarketMF_OL : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZMarketMF_OL";
    static constexpr size_t kRowSize = 10;

    // A new, empty row object; null when `row` holds fewer than 10 bytes.
    static std::shared_ptr<VEZMarketMF_OL> objectWithData(ByteView row);
};

}  // namespace kq
