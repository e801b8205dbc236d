#pragma once

#include <string>

#include "marketdata/transport/MarketDataFrame.h"
#include "marketdata/transport/VEZBaseRequest.h"

namespace kq {

// Item properties of one security, 11032, answered by 11033. The record belongs to the quote messages;
// until they pack it, the frame carries the head only.
class VEZ_ITEM_PROPS_Request : public VEZBaseRequest {
public:
    VEZ_ITEM_PROPS_Request() {
        setType(11032);
        setResponseType(11033);
    }

    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string code) { m_itemCode = std::move(code); }

    Bytes toData() const override { return MarketDataFrame::make(type()); }

private:
    std::string m_itemCode;
};

}  // namespace kq
