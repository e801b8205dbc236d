#pragma once

#include <cstdint>
#include <string>

#include "marketdata/transport/MarketDataFrame.h"
#include "marketdata/transport/VEZBaseRequest.h"

namespace kq {

// The extended index-data request: index type 0 sends 13001 (reply 13002), 1 sends 13004 (reply 13005);
// 1 is the kind "EHSI" asks for as well. The record belongs to the quote messages; until they pack it, the
// frame carries the head only.
class REQUESTIndexDataEx : public VEZBaseRequest {
public:
    explicit REQUESTIndexDataEx(int32_t indexType = 0) : m_indexType(indexType) {
        setType(indexType == 1 ? 13004 : 13001);
        setResponseType(indexType == 1 ? 13005 : 13002);
    }

    int32_t indexType() const { return m_indexType; }
    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string code) { m_itemCode = std::move(code); }

    Bytes toData() const override { return MarketDataFrame::make(type()); }

private:
    int32_t m_indexType;
    std::string m_itemCode;
};

}  // namespace kq
