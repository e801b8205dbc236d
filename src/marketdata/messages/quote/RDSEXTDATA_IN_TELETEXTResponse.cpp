/*
 * Unpacks a fixed-layout frame by reading its fields strictly in wire order, so the order of the
 * statements is the format. The base class builds the reply first, and its type then decides
 * whether the body is read. The body is an 11-byte code and 18 floats, 11 + 18 * 4 = 83 bytes,
 * which leaves 6 of the 89 for the frame head.
 */
#include "marketdata/messages/quote/RDSEXTDATA_IN_TELETEXTResponse.h"

#include "marketdata/messages/base/TransportConstants.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<RDSEXTDATA_IN_TELETEXTResponse> RDSEXTDATA_IN_TELETEXTResponse::objectWithData(
    ByteView frame) {
    auto reply = VEZBaseResponse::objectWithData<RDSEXTDATA_IN_TELETEXTResponse>(frame);
    // The null test comes first because type() is called through the pointer.
    if (!reply || reply->type() != kType || frame.size() < kFrameSize) {
        return nullptr;
    }
    ByteReader reader(frame.subspan(kFrameHeadSize));
    // A code that does not decode leaves only this field absent; the numbers after it are still
    // read.
    reply->m_itemCode = reader.readOptionalFixedText(kCodeSize, TextEncoding::UTF8);
    reply->m_avg_10 = reader.readFloat();
    reply->m_avg_20 = reader.readFloat();
    reply->m_avg_50 = reader.readFloat();
    reply->m_avg_100 = reader.readFloat();
    reply->m_avg_250 = reader.readFloat();
    reply->m_rsi_10 = reader.readFloat();
    reply->m_rsi_14 = reader.readFloat();
    reply->m_rsi_20 = reader.readFloat();
    reply->m_macd_8_17 = reader.readFloat();
    reply->m_macd_12_25 = reader.readFloat();
    // Lows and highs alternate month by month.
    reply->m_month1_Low = reader.readFloat();
    reply->m_month1_High = reader.readFloat();
    reply->m_month2_Low = reader.readFloat();
    reply->m_month2_High = reader.readFloat();
    reply->m_month3_Low = reader.readFloat();
    reply->m_month3_High = reader.readFloat();
    reply->m_week52_Low = reader.readFloat();
    reply->m_week52_High = reader.readFloat();
    if (!reader.ok()) {
        return nullptr;
    }
    return reply;
}

}  // namespace kq
