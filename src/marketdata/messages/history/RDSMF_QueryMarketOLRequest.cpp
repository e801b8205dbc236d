/*
 * Frames a request whose body is one group code in a fixed-width field.
 */
#include "marketdata/messages/history/RDSMF_QueryMarketOLRequest.h"

#include "net/MarketDataFrame.h"
#include "platform/ByteWriter.h"

namespace kq {

Bytes RDSMF_QueryMarketOLRequest::toData() const {
    ByteWriter body(kGroupCodeWidth);
    // The field takes 8 bytes whatever the code's length, which keeps the frame at 14.
    body.writeFixedText(m_groupCode, kGroupCodeWidth, TextEncoding::UTF8);
    return MarketDataFrame::make(type(), body.data());
}

}  // namespace kq
