#include "marketdata/messages/quote/VEZ_VAZFrame_PushItemData.h"

#include "marketdata/messages/base/TransportConstants.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace kq {
namespace {

// Ask, bid, ask and bid quantity, open, high, low, last, last quantity, turnover.
constexpr size_t kValueCount = 10;

// std::popcount without a popcnt instruction to compile to is a library call; the flags are ten bits.
constexpr uint32_t bitCount(uint32_t bits) {
    bits = bits - ((bits >> 1) & 0x55555555u);
    bits = (bits & 0x33333333u) + ((bits >> 2) & 0x33333333u);
    return (((bits + (bits >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24;
}
static_assert(bitCount(0x3FF) == kValueCount && bitCount(0) == 0 && bitCount(0x205) == 3);

}  // namespace

VEZ_VAZFrame_PushItemData::VEZ_VAZFrame_PushItemData() = default;

std::shared_ptr<VEZ_VAZFrame_PushItemData> VEZ_VAZFrame_PushItemData::objectWithData(ByteView frame) {
    if (frame.size() < kMinFrameSize) {
        return nullptr;
    }
    const auto codeLength = static_cast<int8_t>(frame[kFrameHeadSize]);
    if (codeLength <= 0 || codeLength > kMaxCodeLength) {
        return nullptr;
    }
    // The sender always ends the code field with a terminator, so its last byte is dropped whatever it holds.
    constexpr size_t kCodeOffset = kFrameHeadSize + 1;
    const size_t flagsOffset = kCodeOffset + static_cast<size_t>(codeLength);
    if (frame.size() < flagsOffset + RecFrame::kSize) {
        return nullptr;
    }
    RecFrame recFrame;
    std::memcpy(recFrame.bytes.data(), frame.data() + flagsOffset, RecFrame::kSize);

    // The flagged values are all 4 bytes, so one length check covers them. They are then read in place
    // without a branch per flag (flags are as random as the market, so branches would mispredict): an absent
    // value reads the first present one, or zeros when none is, and is masked off. A copy of the values
    // first would cost more than reading them, its length changing with every frame. Wire order of the
    // optional values follows the flag bits; the record keeps turnover before last quantity.
    const size_t valuesOffset = flagsOffset + RecFrame::kSize;
    const uint32_t present = static_cast<uint32_t>(recFrame.bytes[1] >> 1) | (recFrame.bytes[2] & 0x07u) << 7;
    const size_t needed = 4 * static_cast<size_t>(bitCount(present));
    if (frame.size() - valuesOffset < needed) {
        return nullptr;
    }
    static constexpr std::array<uint8_t, 4> kNoValues{};
    const uint8_t* values = needed ? frame.data() + valuesOffset : kNoValues.data();
    size_t at = 0;
    const auto next = [&](unsigned bit) {
        const uint32_t on = present >> bit & 1u;
        const uint8_t* p = values + at * on;  // within the `needed` bytes whenever the value is present
        const uint32_t word =
            uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
        at += on * 4;
        return word & (0u - on);
    };
    Item item;
    item.fAsk = std::bit_cast<float>(next(0));
    item.fBid = std::bit_cast<float>(next(1));
    item.lAskQty = static_cast<int32_t>(next(2));
    item.lBidQty = static_cast<int32_t>(next(3));
    item.fOpen = std::bit_cast<float>(next(4));
    item.fHigh = std::bit_cast<float>(next(5));
    item.fLow = std::bit_cast<float>(next(6));
    item.fLast = std::bit_cast<float>(next(7));
    item.lLastQty = static_cast<int32_t>(next(8));
    item.lTurnover = static_cast<int32_t>(next(9));

    auto push = VEZBaseResponse::objectWithData<VEZ_VAZFrame_PushItemData>(frame);
    if (!push) {
        return nullptr;
    }
    // The code is decoded last, once the push is known to be whole, straight into the reply. Codes are ASCII,
    // which is UTF-8 as it stands, so they are built in place; anything else is checked by the codec.
    const ByteView codeField = frame.subspan(kCodeOffset, static_cast<size_t>(codeLength) - 1);
    const auto codeEnd = std::find(codeField.begin(), codeField.end(), uint8_t{0});
    const ByteView code = codeField.first(static_cast<size_t>(codeEnd - codeField.begin()));
    if (std::all_of(code.begin(), code.end(), [](uint8_t byte) { return byte < 0x80; })) {
        push->m_itemCode.emplace(asText(code));
    } else {
        push->m_itemCode = TextCodec::decode(code, TextEncoding::UTF8);
    }
    push->m_item = item;
    push->m_recFrame = recFrame;
    return push;
}

}  // namespace kq
