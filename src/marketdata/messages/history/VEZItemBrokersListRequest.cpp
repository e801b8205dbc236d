#include "marketdata/messages/history/VEZItemBrokersListRequest.h"
#include "marketdata/messages/history/HistoryWire.h"

#include "net/MarketDataFrame.h"
#include "platform/ByteWriter.h"

namespace kq {
namespace {

constexpr size_t kLeadingZeros = 33;

}  // namespace

VEZItemBrokersListRequest::VEZItemBrokersListRequest() {
    setType(kMessageType);
    setResponseType(kReplyType);
}

Bytes VEZItemBrokersListRequest::toData() const {
    ByteWriter body(kFrameSize);
    body.writeZeros(kLeadingZeros);
    body.writeInt16(lang());
    body.writeFixedText(m_itemCode, HistoryWire::kItemCodeSize, TextEncoding::UTF8);
    return MarketDataFrame::make(type(), body.data());
}

}  // namespace kq
