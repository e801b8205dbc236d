#include "marketdata/messages/history/VEZBrokerTradeTodayRequest.h"
#include "marketdata/messages/history/HistoryWire.h"

#include "net/MarketDataFrame.h"
#include "platform/ByteWriter.h"

#include <iterator>

namespace kq {
namespace {


struct TradeTodayForm {
    int16_t type;
    int16_t responseType;
};
constexpr TradeTodayForm kTradeTodayForms[] = {{12108, 12109}, {12112, 12113}, {12116, 12117}};

}  // namespace

VEZBrokerTradeTodayRequest::VEZBrokerTradeTodayRequest(int16_t reqType, std::string brokerCode)
    : m_reqType(reqType), m_brokerCode(std::move(brokerCode)) {
    if (reqType >= 0 && reqType < static_cast<int16_t>(std::size(kTradeTodayForms))) {
        setType(kTradeTodayForms[static_cast<size_t>(reqType)].type);
        setResponseType(kTradeTodayForms[static_cast<size_t>(reqType)].responseType);
    }
}

Bytes VEZBrokerTradeTodayRequest::toData() const {
    ByteWriter body(kFrameSize);
    body.writeFixedText(m_brokerCode, HistoryWire::kBrokerCodeSize, TextEncoding::GB18030);
    return MarketDataFrame::make(type(), body.data());
}

}  // namespace kq
