/*
 * Decodes the fixed-size market-wide reply by reading its five groups in sequence after checking
 * type and length.
 */
#include "marketdata/messages/history/RDSMF_QueryMarketResponse.h"

#include "marketdata/messages/base/TransportConstants.h"
#include "net/MarketDataFrame.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<RDSMF_QueryMarketResponse> RDSMF_QueryMarketResponse::objectWithData(ByteView frame) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head || head->type != kType || frame.size() < kFrameSize) {
        return nullptr;
    }
    // The reader moves forward with each call, so the statements below must keep the wire order:
    // swapping a count with an amount would shift everything between them.
    ByteReader reader(frame);
    reader.skip(kFrameHeadSize);
    // The base parse reads the type from the frame itself and does not move this reader.
    auto reply = VEZBaseResponse::objectWithData<RDSMF_QueryMarketResponse>(frame);
    reply->m_nStock_Inflow_Count = reader.readInt16();
    reply->m_fStock_Inflow_Amount = reader.readFloat();
    reply->m_nStock_Outflow_Count = reader.readInt16();
    reply->m_fStock_Outflow_Amount = reader.readFloat();
    // The groups start at bytes 6, 18, 30, 42 and 54; this is the second.
    reply->m_nCall_Inflow_Count = reader.readInt16();
    reply->m_fCall_Inflow_Amount = reader.readFloat();
    reply->m_nCall_Outflow_Count = reader.readInt16();
    reply->m_fCall_Outflow_Amount = reader.readFloat();
    reply->m_nPut_Inflow_Count = reader.readInt16();
    reply->m_fPut_Inflow_Amount = reader.readFloat();
    reply->m_nPut_Outflow_Count = reader.readInt16();
    reply->m_fPut_Outflow_Amount = reader.readFloat();
    reply->m_nBull_Inflow_Count = reader.readInt16();
    reply->m_fBull_Inflow_Amount = reader.readFloat();
    reply->m_nBull_Outflow_Count = reader.readInt16();
    reply->m_fBull_Outflow_Amount = reader.readFloat();
    reply->m_nBear_Inflow_Count = reader.readInt16();
    reply->m_fBear_Inflow_Amount = reader.readFloat();
    reply->m_nBear_Outflow_Count = reader.readInt16();
    reply->m_fBear_Outflow_Amount = reader.readFloat();
    // The length check already covers all 60 body bytes; this also turns any failed read into null
    // rather than a partly filled reply.
    return reader.ok() ? reply : nullptr;
}

}  // namespace kq
