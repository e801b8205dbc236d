#include "marketdata/messages/quote/VEZ_VAZFrame_PushItemData.h"

#include "marketdata/transport/TransportConstants.h"
#include "platform/ByteReader.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cstring>

namespace kq {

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

    // Wire order of the optional values; the record keeps turnover before last quantity.
    ByteReader reader(frame.subspan(flagsOffset + RecFrame::kSize));
    Item item;
    if (recFrame.sAsk()) {
        item.fAsk = reader.readFloat();
    }
    if (recFrame.sBid()) {
        item.fBid = reader.readFloat();
    }
    if (recFrame.sAskQty()) {
        item.lAskQty = reader.readInt32();
    }
    if (recFrame.sBidQty()) {
        item.lBidQty = reader.readInt32();
    }
    if (recFrame.sOpen()) {
        item.fOpen = reader.readFloat();
    }
    if (recFrame.sHigh()) {
        item.fHigh = reader.readFloat();
    }
    if (recFrame.sLow()) {
        item.fLow = reader.readFloat();
    }
    if (recFrame.sLast()) {
        item.fLast = reader.readFloat();
    }
    if (recFrame.sLastQty()) {
        item.lLastQty = reader.readInt32();
    }
    if (recFrame.sTurnover()) {
        item.lTurnover = reader.readInt32();
    }
    if (reader.failed()) {
        return nullptr;
    }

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
