/*
 * Builds the frame that asks for an index's contributions, its body being the index code alone.
 */
#include "marketdata/messages/history/VEZ_QueryIndexContribution_Ext_Request.h"

#include "net/MarketDataFrame.h"
#include "platform/ByteWriter.h"

namespace kq {

VEZ_QueryIndexContribution_Ext_Request::VEZ_QueryIndexContribution_Ext_Request() {
    setType(kType);
    setResponseType(kResponseType);
}

Bytes VEZ_QueryIndexContribution_Ext_Request::toData() const {
    // Only an unset code stops the frame; one set to an empty string is still written.
    if (!m_stockCode) {
        return {};
    }
    ByteWriter body(kCodeWidth);
    body.writeFixedText(*m_stockCode, kCodeWidth, TextEncoding::UTF8);
    return MarketDataFrame::make(type(), body.data());
}

}  // namespace kq
