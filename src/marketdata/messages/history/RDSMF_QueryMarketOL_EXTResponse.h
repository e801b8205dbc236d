#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

class RDSMF_QueryMarketOLResponse;

// Several securities' money flow as the developer console reads it (15070). Its own parse is the base one
// (the type only); objectWithData(frame, num) reads the frame of a request for `num` codes.
class RDSMF_QueryMarketOL_EXTResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSMF_QueryMarketOL_EXTResponse";
    static constexpr int16_t kType = 15070;

    // The base parse: null under 6 bytes, else a reply with its type and nothing else.
    static std::shared_ptr<RDSMF_QueryMarketOL_EXTResponse> objectWithData(ByteView frame);
    // 14 + 38 × num bytes: head, num 4-byte code fields (skipped), an int32 not read, num 34-byte
    // VEZMarketMF_OL_EXT rows, a 4-byte trailer. The result is a fresh RDSMF_QueryMarketOLResponse whose
    // type is not taken from the frame. Null for another type or a shorter frame.
    static std::shared_ptr<RDSMF_QueryMarketOLResponse> objectWithData(ByteView frame, int32_t num);

    std::string description() const { return {}; }
};

}  // namespace kq
