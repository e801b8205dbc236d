#pragma once

#include "marketdata/model/records/VQMinutesTime.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kq {

// One row of the security master: a security's full code, its name in the interface language, pinyin
// initials, type, and where the source gives them its venue, lot size, sessions and Hong Kong price-step
// table. Copyable; a copy shares the session list and the sector names.
struct StockBaseInfor {
    static constexpr size_t kMaxSessions = 10;
    using Session = std::pair<uint16_t, uint16_t>;

    // "01", "03", "04", "05" and zeros; all zero when the source has none.
    std::array<char, 4> m_szSpreadTableCode{};
    uint8_t cSecurityType = 0;
    int16_t sMarketType = 0;
    int16_t cSecuritySubType1 = 0;
    int16_t cSecuritySubType2 = 0;
    int32_t msgs = 0;
    int32_t WindowIndex = 0;
    std::string stockJP;
    std::string stockCode;
    std::string stockName;
    std::string SecurityType;
    uint64_t source = 0;
    std::shared_ptr<const std::vector<VQMinutesTime>> minuteTime;
    std::shared_ptr<const std::string> ClassName;
    std::shared_ptr<const std::string> GroupName;
    std::string name_cht;
    std::string name_en;
    std::string type;
    std::string decimal;
    std::string listing_date;
    std::string currency;
    std::string tss;

    // The spread-table code as text, up to its first zero byte.
    std::string spreadTableCode() const;
    // Sessions from pairs of two-second counts, up to the first pair with a zero (at most ten), as HHmmss.
    void setMinuteTimeWithSession(const std::vector<Session>& sessions);
    // US venue: "Nasdaq", "NYSE", "AMEX" or "US"; empty for other markets.
    std::string strMarketType() const;
    // The exchange's name through the string table; empty when the market has none.
    std::string strMarketTypeToolTips() const;
};

}  // namespace kq
