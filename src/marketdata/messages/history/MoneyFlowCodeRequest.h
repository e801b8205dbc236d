#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "net/MarketDataFrame.h"
#include "platform/ByteWriter.h"

namespace kq {

// Base of the money-flow requests that name one security, `Request` being the request itself. 17 bytes:
// head, then the security code as char[11] UTF-8, zero-filled.
template <class Request, int16_t Type, int16_t ResponseType>
class MoneyFlowCodeRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = Type;
    static constexpr int16_t kResponseType = ResponseType;
    static constexpr size_t kCodeWidth = 11;

    MoneyFlowCodeRequest() {
        setType(kType);
        setResponseType(kResponseType);
    }

    static std::shared_ptr<Request> requestWithStockCode(std::string code) {
        auto request = std::make_shared<Request>();
        request->setItemCode(std::move(code));
        return request;
    }

    // A missing code packs as eleven zero bytes; a longer one is cut to the field.
    Bytes toData() const override {
        ByteWriter body(kCodeWidth);
        body.writeFixedText(m_itemCode, kCodeWidth, TextEncoding::UTF8);
        return MarketDataFrame::make(type(), body.data());
    }

    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }

private:
    std::string m_itemCode;
};

}  // namespace kq
