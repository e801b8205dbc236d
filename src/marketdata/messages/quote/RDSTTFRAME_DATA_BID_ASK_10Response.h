#pragma once

#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/transport/VEZBaseResponse.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// Ten levels a side with quantities and broker counts, type 11041 (225 bytes). The body is the quote
// report's 219-byte ladder record, kept whole so the model copies it as one block.
class RDSTTFRAME_DATA_BID_ASK_10Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_BID_ASK_10Response";
    static constexpr int16_t kType = 11041;
    static constexpr size_t kFrameSize = 225;

    // Null for a frame shorter than 225 bytes; the type is not tested. Bytes past the form are ignored.
    static std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_10Response> objectWithData(ByteView frame);

    // The packed body as received; lives as long as the object.
    const BidAskLadder& getItem() const { return m_item; }
    // "日期%i 时间%i 代码%@" of date, time and code.
    std::string description() const;

    int32_t date() const { return m_date; }
    void setDate(int32_t date) { m_date = date; }
    int32_t time() const { return m_time; }
    void setTime(int32_t time) { m_time = time; }
    // Absent when the field's bytes are not UTF-8.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> itemCode) { m_itemCode = std::move(itemCode); }

private:
    BidAskLadder m_item;
    int32_t m_date = 0;
    int32_t m_time = 0;
    std::optional<std::string> m_itemCode;
};

}  // namespace kq
