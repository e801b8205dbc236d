#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/history/BrokerRec.h"

namespace kq {

// The queue positions of one broker seat (reply 19012): the seat number, a more-records flag, an int32
// count, then that many 18-byte BrokerRec records.
class VEZQueryBrokerSearchResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZQueryBrokerSearchResponse";
    static constexpr int16_t kReplyType = 19012;
    static constexpr size_t kHeadSize = 17;

    using Records = std::vector<std::shared_ptr<BrokerRec>>;

    // Null for another type, under 17 bytes, or when the frame is shorter than its count requires. A count
    // of 0 or less stands for no records.
    static std::shared_ptr<VEZQueryBrokerSearchResponse> objectWithData(ByteView frame);

    int16_t BrokerNo() const { return m_brokerNo; }
    void setBrokerNo(int16_t brokerNo) { m_brokerNo = brokerNo; }
    // The flag byte as received; non-zero means the server holds more records.
    int8_t isMore() const { return m_isMore; }
    void setIsMore(int8_t isMore) { m_isMore = isMore; }
    const Records& brokerRecs() const { return m_brokerRecs; }
    void setBrokerRecs(Records records) { m_brokerRecs = std::move(records); }

    std::string description() const;

private:
    int16_t m_brokerNo = 0;
    int8_t m_isMore = 0;
    Records m_brokerRecs;
};

}  // namespace kq
