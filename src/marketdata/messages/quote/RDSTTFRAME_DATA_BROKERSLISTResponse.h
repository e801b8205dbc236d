#pragma once

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "platform/Bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// One side of a security's broker queue, type 11018 (104 bytes), as the items-data reply holder reads it
// for data types 4 and 5. The parser's own route for 11018 goes to the broker-queue reply of the history
// messages, never here.
class RDSTTFRAME_DATA_BROKERSLISTResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_BROKERSLISTResponse";
    static constexpr int16_t kType = 11018;
    static constexpr size_t kFrameSize = 104;
    static constexpr size_t kCodeSize = 11;
    static constexpr size_t kBrokerCount = 40;
    // The side byte's value for the bid side; any other value is the ask side.
    static constexpr int8_t kBrokerTypeBid = 1;

    using BrokerNumbers = std::array<int16_t, kBrokerCount>;

    // Null for a frame shorter than 104 bytes; the type is not tested.
    static std::shared_ptr<RDSTTFRAME_DATA_BROKERSLISTResponse> objectWithData(ByteView frame);

    int32_t date() const { return m_date; }
    void setDate(int32_t date) { m_date = date; }
    // The frame's 16-bit time, widened; nothing interprets its form.
    int32_t time() const { return m_time; }
    void setTime(int32_t time) { m_time = time; }
    // Absent when the field's bytes are not UTF-8.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> itemCode) { m_itemCode = std::move(itemCode); }
    int8_t brokerType() const { return m_brokerType; }
    void setBrokerType(int8_t brokerType) { m_brokerType = brokerType; }
    // Broker numbers in queue order: positive a broker, negative a price-level mark, 0 an empty slot.
    const BrokerNumbers& brokersNo() const { return m_brokersNo; }
    BrokerNumbers& brokersNo() { return m_brokersNo; }
    void setBrokersNo(const BrokerNumbers& brokersNo) { m_brokersNo = brokersNo; }

private:
    int32_t m_date = 0;
    int32_t m_time = 0;
    std::optional<std::string> m_itemCode;
    int8_t m_brokerType = 0;
    BrokerNumbers m_brokersNo{};
};

}  // namespace kq
