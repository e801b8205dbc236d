#pragma once

#include "http/Response.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// One trading signal: the day the trend turned, its direction ("S" short, anything else long), the entry
// price as text and a number of days.
struct TradingSignalInList {
    int64_t m_date = 0;
    std::string m_type;
    std::string m_price;
    int32_t m_num = 0;

    // A row [date, direction, price, days]; none for a row that is not an array of four readable items.
    static std::optional<TradingSignalInList> initWithArray(const nlohmann::json& row);
};

// The reply to the trading-signal query: the signals in reply order. Rows that cannot be read are left out
// rather than turned into signals on day 0.
class ResponseTradingSignal : public Response {
public:
    void initWithDic(const nlohmann::json& dic) override;
    const std::vector<TradingSignalInList>& m_list() const { return m_signals; }

private:
    std::vector<TradingSignalInList> m_signals;
};

}  // namespace kq
