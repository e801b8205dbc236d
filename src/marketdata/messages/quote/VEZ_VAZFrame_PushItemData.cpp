#include "marketdata/messages/quote/VEZ_VAZFrame_PushItemData.h"

#include "marketdata/transport/TransportConstants.h"
#include "platform/ByteReader.h"

#include <span>

namespace kq {

VEZ_VAZFrame_PushItemData::VEZ_VAZFrame_PushItemData() = default;

std::shared_ptr<VEZ_VAZFrame_PushItemData> VEZ_VAZFrame_PushItemData::objectWithData(ByteView frame) {
    if (frame.size() < kMinFrameSize) {
        return nullptr;
    }
    ByteReader reader(frame);
    reader.skip(kFrameHeadSize);
    const int8_t codeLength = reader.readInt8();
    if (codeLength <= 0 || codeLength > kMaxCodeLength) {
        return nullptr;
    }
    // The sender always ends the code field with a terminator, so its last byte is dropped whatever it holds.
    auto itemCode = reader.readOptionalFixedText(static_cast<size_t>(codeLength) - 1, TextEncoding::UTF8);
    reader.skip(1);
    RecFrame recFrame;
    reader.readArray(std::span(recFrame.bytes));
    if (reader.failed()) {
        return nullptr;
    }

    // Wire order of the optional values; the record keeps turnover before last quantity.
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
    push->m_itemCode = std::move(itemCode);
    push->m_item = item;
    push->m_recFrame = recFrame;
    return push;
}

}  // namespace kq
