#pragma once

#include "marketdata/model/records/MinuteBarFields.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kq {

// One one-minute bar of reply 11031.
class MinuteRec : public MinuteBarFields {
public:
    static constexpr size_t kRecordSize = 34;

    MinuteRec() = default;

    // Up to 34 bytes read into a zeroed record: uint16 time at 0, floats open 2, high 6, low 10, close 14,
    // then doubles share 18 and turnover 26, each rounded to float. The time is carried unchanged.
    static std::shared_ptr<MinuteRec> objectWithData(ByteView data);
};

}  // namespace kq
