#pragma once

#include "marketdata/model/records/MinuteBarFields.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kq {

// One N-minute bar of the minute and fifteen-minute sections of the history reply (10010, 10011).
class MinuteBarData : public MinuteBarFields {
public:
    static constexpr size_t kRecordSize = 32;

    MinuteBarData() = default;

    // Up to 32 bytes read into a zeroed record: int32 date at 0, int32 time at 4, then floats open 8, high
    // 12, low 16, close 20, share 24, turnover 28.
    static std::shared_ptr<MinuteBarData> objectWithData(ByteView data);

    int32_t date() const { return m_date; }
    void setDate(int32_t value) { m_date = value; }

private:
    int32_t m_date = 0;
};

}  // namespace kq
