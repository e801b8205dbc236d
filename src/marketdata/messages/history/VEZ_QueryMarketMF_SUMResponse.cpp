#include "marketdata/messages/history/VEZ_QueryMarketMF_SUMResponse.h"

#include "marketdata/messages/history/MONEYFLOW_ITEM_HISTORYObject.h"
#include "marketdata/transport/TransportConstants.h"
#include "platform/ByteReader.h"

namespace kq {
namespace {

constexpr size_t kCodeWidth = 11;

}  // namespace

std::shared_ptr<VEZ_QueryMarketMF_SUMResponse> VEZ_QueryMarketMF_SUMResponse::objectWithData(ByteView frame) {
    if (frame.size() < kFrameSize) {
        return nullptr;
    }
    ByteReader reader(frame);
    reader.skip(kFrameHeadSize);
    auto itemCode = reader.readOptionalFixedText(kCodeWidth, TextEncoding::UTF8);
    const MONEYFLOW_ITEM_HISTORYObject row = MONEYFLOW_ITEM_HISTORYObject::readRow(reader);
    if (!reader.ok()) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<VEZ_QueryMarketMF_SUMResponse>(frame);
    reply->m_itemCode = std::move(itemCode);
    reply->m_TradeTime = row.TradeTime();
    reply->m_inflow1 = row.inflow1();
    reply->m_inflow2 = row.inflow2();
    reply->m_inflow3 = row.inflow3();
    reply->m_inflow4 = row.inflow4();
    reply->m_outflow1 = row.outflow1();
    reply->m_outflow2 = row.outflow2();
    reply->m_outflow3 = row.outflow3();
    reply->m_outflow4 = row.outflow4();
    return reply;
}

}  // namespace kq
