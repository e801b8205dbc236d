#include "marketdata/messages/history/VEZQueryBrokerSearchRequest.h"

#include "net/MarketDataFrame.h"
#include "platform/ByteWriter.h"

namespace kq {

VEZQueryBrokerSearchRequest::VEZQueryBrokerSearchRequest(int16_t brokerNo) : m_brokerNo(brokerNo) {
    setType(kMessageType);
    setResponseType(kReplyType);
}

std::shared_ptr<VEZQueryBrokerSearchRequest> VEZQueryBrokerSearchRequest::objectWithBrokerNo(
    int16_t brokerNo) {
    return std::make_shared<VEZQueryBrokerSearchRequest>(brokerNo);
}

Bytes VEZQueryBrokerSearchRequest::toData() const {
    ByteWriter body(kFrameSize);
    body.writeInt16(m_brokerNo);
    body.writeInt32(m_maxResultSize);
    return MarketDataFrame::make(type(), body.data());
}

}  // namespace kq
