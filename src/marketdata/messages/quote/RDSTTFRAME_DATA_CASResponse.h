#pragma once

#include "marketdata/messages/quote/RDSTTFRAME_DATA_SessionResponse.h"
#include "platform/Bytes.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace kq {

// The closing auction session of one security, type 11048: a push, and the items-data reply of data type 18.
// `cFlag` is the report's CAS mark.
class RDSTTFRAME_DATA_CASResponse : public RDSTTFRAME_DATA_SessionResponse {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_CASResponse";
    static constexpr int16_t kType = 11048;

    // Null for a frame under 46 bytes; the head's type is not tested. Bytes past 46 are not read.
    static std::shared_ptr<RDSTTFRAME_DATA_CASResponse> objectWithData(ByteView frame);
};

}  // namespace kq
