#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "marketdata/transport/VEZBaseResponse.h"

namespace kq {

// One 34-byte row of the developer console's per-security money-flow list (RDSMF_QueryMarketOL_EXTResponse).
// The program keeps nothing of the row.
class VEZMarketMF_OL_EXT : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZMarketMF_OL_EXT";
    static constexpr size_t kRowSize = 34;

    // A new, empty row object; null when `row` holds fewer than 34 bytes.
    static std::shared_ptr<VEZMarketMF_OL_EXT> objectWithData(ByteView row);
};

}  // namespace kq
