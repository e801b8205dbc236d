/*
 * Frames a request whose body is a run of fixed-width security codes.
 */
#include "marketdata/messages/history/RDSMF_QueryMarketOL_EXTRequest.h"

#include "net/MarketDataFrame.h"
#include "platform/ByteWriter.h"

namespace kq {

Bytes RDSMF_QueryMarketOL_EXTRequest::toData() const {
    ByteWriter body(kCodeWidth * m_ItemCodes.size());
    // No count is written, so an empty list gives a bare head and the reader of the reply must
    // know how many codes were sent.
    for (const auto& code : m_ItemCodes) {
        body.writeFixedText(code, kCodeWidth, TextEncoding::UTF8);
    }
    return MarketDataFrame::make(type(), body.data());
}

}  // namespace kq
