#include "marketdata/messages/history/RDSSD_QueryBrokerRequest.h"
#include "marketdata/messages/history/HistoryWire.h"

#include "marketdata/messages/history/CustomBlkFrame.h"
#include "net/MarketDataFrame.h"
#include "platform/ByteWriter.h"

#include <iterator>
#include <mutex>

namespace kq {
namespace {

// The server reads no more than 8 bytes of the code.
constexpr size_t kItemCodeBytesSent = 8;

struct BrokerQueryForm {
    int16_t type;
    int16_t responseType;
};
constexpr BrokerQueryForm kBrokerQueryForms[] = {{12102, 12103}, {12104, 12105}, {12106, 12107}, {12118, 12119}};

std::mutex g_sessionMutex;
std::string g_fixedSessionID(RDSSD_QueryBrokerRequest::kDefaultFixedSessionID);  // guarded by g_sessionMutex

}  // namespace

RDSSD_QueryBrokerRequest::RDSSD_QueryBrokerRequest(int64_t reqType) {
    setSessionID(fixedSessionID());
    setReqType(reqType);
}

std::shared_ptr<RDSSD_QueryBrokerRequest> RDSSD_QueryBrokerRequest::requestWithType(int64_t reqType) {
    return std::make_shared<RDSSD_QueryBrokerRequest>(reqType);
}

std::string RDSSD_QueryBrokerRequest::fixedSessionID() {
    std::lock_guard lock(g_sessionMutex);
    return g_fixedSessionID;
}

void RDSSD_QueryBrokerRequest::setFixedSessionID(std::string sessionID) {
    std::lock_guard lock(g_sessionMutex);
    g_fixedSessionID = std::move(sessionID);
}

void RDSSD_QueryBrokerRequest::setReqType(int64_t reqType) {
    m_reqType = reqType;
    initRequestType();
}

void RDSSD_QueryBrokerRequest::initRequestType() {
    if (m_reqType < 0 || m_reqType >= static_cast<int64_t>(std::size(kBrokerQueryForms))) {
        return;
    }
    const BrokerQueryForm& form = kBrokerQueryForms[static_cast<size_t>(m_reqType)];
    setType(form.type);
    setResponseType(form.responseType);
}

Bytes RDSSD_QueryBrokerRequest::toData() const {
    ByteWriter body(kFrameSize);
    body.writeInt32(VEZBaseRequest::sessionNumber(sessionID()));
    body.writeFixedText(m_itemCode, kItemCodeBytesSent, TextEncoding::UTF8);
    body.writeZeros(HistoryWire::kItemCodeSize - kItemCodeBytesSent);
    body.writeFixedText(m_brokerCode, HistoryWire::kBrokerCodeSize, TextEncoding::GB18030);
    return MarketDataFrame::make(type(), body.data());
}

}  // namespace kq
