#pragma once

#include "marketdata/transport/VEZBaseResponse.h"
#include "platform/ByteReader.h"
#include "platform/Bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// The five-level order book as the 11022 push carries it: a packed record of 119 bytes laid out like the
// ten-level ladder with five entries per array. Level 1, the best price, is index 0.
struct BidAskLadder5 {
    static constexpr size_t kSize = 119;
    static constexpr size_t kLevels = 5;
    static constexpr size_t kCodeSize = 11;

    int32_t date = 0;
    int32_t time = 0;
    std::array<uint8_t, kCodeSize> ItemCode{};
    std::array<float, kLevels> bid{};
    std::array<float, kLevels> BidQunlity{};
    std::array<float, kLevels> ask{};
    std::array<float, kLevels> AskQunlity{};
    std::array<int16_t, kLevels> BidBrokerSize{};
    std::array<int16_t, kLevels> AskBrokerSize{};

    // One record from the reader's position; a short record fails the reader (sticky) and gives all zeros.
    static BidAskLadder5 readFrom(ByteReader& reader);

    bool operator==(const BidAskLadder5&) const = default;
};

// Five levels a side with quantities and broker counts, type 11022 (125 bytes). The body is kept whole as
// one record for the quote model to copy into its ladder.
class RDSTTFRAME_DATA_BID_ASK_5_EXTResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_BID_ASK_5_EXTResponse";
    static constexpr int16_t kType = 11022;
    static constexpr size_t kFrameSize = 125;

    // Null for a frame shorter than 125 bytes; the type is not tested. Bytes past the form are ignored.
    static std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse> objectWithData(ByteView frame);

    // The packed body as received; lives as long as the object.
    const BidAskLadder5& getItem() const { return m_item; }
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
    BidAskLadder5 m_item;
    int32_t m_date = 0;
    int32_t m_time = 0;
    std::optional<std::string> m_itemCode;
};

}  // namespace kq
