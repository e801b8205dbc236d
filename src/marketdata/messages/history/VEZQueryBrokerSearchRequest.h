#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Asks in which securities' broker queues one broker seat stands now; answered by
// VEZQueryBrokerSearchResponse (19012).
class VEZQueryBrokerSearchRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kMessageType = 19011;
    static constexpr int16_t kReplyType = 19012;
    static constexpr int32_t kDefaultMaxResultSize = 200;
    static constexpr size_t kFrameSize = 12;

    VEZQueryBrokerSearchRequest() : VEZQueryBrokerSearchRequest(0) {}
    explicit VEZQueryBrokerSearchRequest(int16_t brokerNo);
    static std::shared_ptr<VEZQueryBrokerSearchRequest> objectWithBrokerNo(int16_t brokerNo);

    int16_t brokerNo() const { return m_brokerNo; }
    void setBrokerNo(int16_t brokerNo) { m_brokerNo = brokerNo; }
    // The most records the server is asked to return.
    int32_t maxResultSize() const { return m_maxResultSize; }
    void setMaxResultSize(int32_t size) { m_maxResultSize = size; }

    // 12 bytes: head, int16 seat number, int32 result limit.
    Bytes toData() const override;

private:
    int16_t m_brokerNo = 0;
    int32_t m_maxResultSize = kDefaultMaxResultSize;
};

}  // namespace kq
