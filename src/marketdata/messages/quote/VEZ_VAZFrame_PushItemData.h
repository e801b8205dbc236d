#pragma once

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "platform/Bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The live change of a combo-series item, type 19034: a code of variable length, five bytes of presence
// flags, and only the quote values whose flags are set. The service layer applies the flagged values to the
// security's report; values whose flag is clear are 0 here and must not be applied.
class VEZ_VAZFrame_PushItemData : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_VAZFrame_PushItemData";
    static constexpr int16_t kType = 19034;
    // The head and 40 bytes, whatever the code's length: shorter frames are refused outright.
    static constexpr size_t kMinFrameSize = 46;
    static constexpr int kMaxCodeLength = 40;
    // One of the busiest pushes: taken from the parsing thread's reused replies (see ReusedReplies).
    static constexpr bool kReusedBetweenFrames = true;

    // Out of line, so that make_shared runs the member initialisers alone instead of zero-filling the whole
    // object first, as it does for a class whose constructor is implicit: one is made for every push.
    VEZ_VAZFrame_PushItemData();

    // The quote values (40 bytes in the sender's record, turnover before last quantity).
    struct Item {
        float fAsk = 0;
        float fBid = 0;
        float fOpen = 0;
        float fHigh = 0;
        float fLow = 0;
        float fLast = 0;
        int32_t lAskQty = 0;
        int32_t lBidQty = 0;
        int32_t lTurnover = 0;
        int32_t lLastQty = 0;

        bool operator==(const Item&) const = default;
    };

    // The five flag bytes as received; bits are numbered from the least significant bit of each byte.
    struct RecFrame {
        static constexpr size_t kSize = 5;
        std::array<uint8_t, kSize> bytes{};

        uint8_t ucFlag1() const { return bits(0, 0, 1); }
        uint8_t ucDecimal() const { return bits(0, 1, 2); }
        uint8_t ucRsv1() const { return bits(0, 3, 5); }
        bool sNewCombo() const { return bits(1, 0, 1) != 0; }
        bool sAsk() const { return bits(1, 1, 1) != 0; }
        bool sBid() const { return bits(1, 2, 1) != 0; }
        bool sAskQty() const { return bits(1, 3, 1) != 0; }
        bool sBidQty() const { return bits(1, 4, 1) != 0; }
        bool sOpen() const { return bits(1, 5, 1) != 0; }
        bool sHigh() const { return bits(1, 6, 1) != 0; }
        bool sLow() const { return bits(1, 7, 1) != 0; }
        bool sLast() const { return bits(2, 0, 1) != 0; }
        bool sLastQty() const { return bits(2, 1, 1) != 0; }
        bool sTurnover() const { return bits(2, 2, 1) != 0; }
        uint8_t ucRsv2() const { return bits(2, 3, 5); }
        uint16_t sDataLen() const { return static_cast<uint16_t>(bytes[3] | (bytes[4] << 8)); }

        bool operator==(const RecFrame&) const = default;

    private:
        uint8_t bits(size_t byte, unsigned first, unsigned count) const {
            return static_cast<uint8_t>((bytes[byte] >> first) & ((1u << count) - 1u));
        }
    };

    // Null for a frame under 46 bytes, a code length outside 1 to 40, a code or flag block that runs past
    // the end, and flagged values that run past the end (a half-applied change would look complete).
    static std::shared_ptr<VEZ_VAZFrame_PushItemData> objectWithData(ByteView frame);

    // Absent when the code bytes are not UTF-8.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> itemCode) { m_itemCode = std::move(itemCode); }
    const Item& getItem() const { return m_item; }
    void setItem(const Item& item) { m_item = item; }
    const RecFrame& getRecFrame() const { return m_recFrame; }
    void setRecFrame(const RecFrame& recFrame) { m_recFrame = recFrame; }

private:
    std::optional<std::string> m_itemCode;
    Item m_item;
    RecFrame m_recFrame;
};

}  // namespace kq
