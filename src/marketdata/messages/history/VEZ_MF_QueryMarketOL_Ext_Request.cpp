/*
 * Builds the frame that asks for one security's money flow: the code set on the request becomes
 * the fixed-width body, and the shared frame maker puts the type in front.
 */
#include "marketdata/messages/history/VEZ_MF_QueryMarketOL_Ext_Request.h"

#include "marketdata/transport/MarketDataFrame.h"
#include "platform/ByteWriter.h"

namespace kq {

VEZ_MF_QueryMarketOL_Ext_Request::VEZ_MF_QueryMarketOL_Ext_Request() {
    // toData() takes the type back from the base, so it must be set here.
    setType(kType);
    setResponseType(kResponseType);
}

std::shared_ptr<VEZ_MF_QueryMarketOL_Ext_Request> VEZ_MF_QueryMarketOL_Ext_Request::requestWithStockCode(
    std::string code) {
    auto request = std::make_shared<VEZ_MF_QueryMarketOL_Ext_Request>();
    request->setItemCode(std::move(code));
    return request;
}

Bytes VEZ_MF_QueryMarketOL_Ext_Request::toData() const {
    ByteWriter body(kCodeWidth);
    body.writeFixedText(m_itemCode, kCodeWidth, TextEncoding::UTF8);
    return MarketDataFrame::make(type(), body.data());
}

}  // namespace kq
