/*
 * Builds the frame that asks for one security's money-flow totals, with the code as its whole body
 * and the type taken from the base.
 */
#include "marketdata/messages/history/VEZ_QueryMarketMF_SUMRequest.h"

#include "marketdata/transport/MarketDataFrame.h"
#include "platform/ByteWriter.h"

namespace kq {

VEZ_QueryMarketMF_SUMRequest::VEZ_QueryMarketMF_SUMRequest() {
    setType(kType);
    setResponseType(kResponseType);
}

std::shared_ptr<VEZ_QueryMarketMF_SUMRequest> VEZ_QueryMarketMF_SUMRequest::requestWithStockCode(
    std::string code) {
    auto request = std::make_shared<VEZ_QueryMarketMF_SUMRequest>();
    request->setItemCode(std::move(code));
    return request;
}

Bytes VEZ_QueryMarketMF_SUMRequest::toData() const {
    ByteWriter body(kCodeWidth);
    // The fixed width keeps the body the same size whatever the length of the code.
    body.writeFixedText(m_itemCode, kCodeWidth, TextEncoding::UTF8);
    return MarketDataFrame::make(type(), body.data());
}

}  // namespace kq
