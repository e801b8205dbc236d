#pragma once

#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace kq {

// Best bid and ask of one security in three pushed forms, told apart by the frame's type: 11009 (33 bytes,
// prices only), 11012 (41 bytes, with quantities) and 11021 (45 bytes, with broker counts as well). Fields a
// form does not carry stay 0.
class RDSTTFRAME_DATA_BID_ASK_1Response : public VEZ_TTFRAME_DATA_ItemResponse {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_BID_ASK_1Response";
    static constexpr int16_t kTypePrices = 11009;
    static constexpr int16_t kTypeQuantities = 11012;
    static constexpr int16_t kTypeBrokers = 11021;

    // Body bytes read for a frame of `type`: 27 for 11009, 35 for 11012, 39 for any other type.
    static size_t bodySizeOfType(int16_t type);

    // Null for a frame shorter than its type's form; bytes past the form are ignored.
    static std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_1Response> objectWithData(ByteView frame);

    float bid() const { return m_bid; }
    void setBid(float bid) { m_bid = bid; }
    float bidQunlity() const { return m_bidQunlity; }
    void setBidQunlity(float quantity) { m_bidQunlity = quantity; }
    float ask() const { return m_ask; }
    void setAsk(float ask) { m_ask = ask; }
    float askQunlity() const { return m_askQunlity; }
    void setAskQunlity(float quantity) { m_askQunlity = quantity; }
    int16_t bidBrokerSize() const { return m_bidBrokerSize; }
    void setBidBrokerSize(int16_t count) { m_bidBrokerSize = count; }
    int16_t askBrokerSize() const { return m_askBrokerSize; }
    void setAskBrokerSize(int16_t count) { m_askBrokerSize = count; }

private:
    float m_bid = 0;
    float m_bidQunlity = 0;
    float m_ask = 0;
    float m_askQunlity = 0;
    int16_t m_bidBrokerSize = 0;
    int16_t m_askBrokerSize = 0;
};

}  // namespace kq
