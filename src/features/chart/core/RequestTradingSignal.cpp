/*
 * Supplies the address and body of the trading-signal query. The address is put together on each
 * call, so it follows the main server that ResponseServersDomain names at that moment.
 */
#include "features/chart/core/RequestTradingSignal.h"

#include "http/ResponseServersDomain.h"

namespace kq {

RequestTradingSignal::RequestTradingSignal(std::string code, std::string begin, std::string end)
    : m_code(std::move(code)), m_begin(std::move(begin)), m_end(std::move(end)) {}

std::string RequestTradingSignal::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestTradingSignal::requestParamsDic() const {
    return nlohmann::json{{"code", m_code}, {"begin", m_begin}, {"end", m_end}};
}

}  // namespace kq
