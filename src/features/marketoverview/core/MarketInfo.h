#pragma once

#include "features/marketoverview/core/MarketLetterTexts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

// The trading state of each market, one status per market letter, as the head page reports it; hands out the
// status that applies to a security. A status is a marker ("o_" open, "c_" closed) and the server's text.
class MarketInfo : public MarketLetterTexts {
public:
    using KeyMap = std::vector<std::pair<std::string, std::string>>;

    // The quote model's category of Hong Kong futures: their status is that of "EQ".
    static constexpr int32_t kHongKongFuturesCategory = 9;

    static MarketInfo initWithDic(const nlohmann::json& dic);
    static MarketInfo initWithMarket(HeadPageText market, HeadPageText status);
    static KeyMap replacedKeyFromPropertyName();

    // The field named "m_" + a letter (or "m_EQ"); nothing for any other name.
    HeadPageText valueForKey(std::string_view fieldName) const;
    // The status text of the market of `code`; "" when the market has none or the code names no market.
    std::string getStatusWithStockCode(std::string_view code, int32_t stockType) const;
    // The status without its marker; "" when it is absent or carries no marker.
    static std::string getRemovePrefixMarketStatus(const HeadPageText& status);

    const HeadPageText& m_martket() const { return m_f.m_martket; }
    void setM_martket(HeadPageText value) { m_f.m_martket = std::move(value); }
    const HeadPageText& m_status() const { return m_f.m_status; }
    void setM_status(HeadPageText value) { m_f.m_status = std::move(value); }
    const HeadPageText& m_F() const { return m_f.m_F; }
    void setM_F(HeadPageText value) { m_f.m_F = std::move(value); }
    const HeadPageText& m_X() const { return m_f.m_X; }
    void setM_X(HeadPageText value) { m_f.m_X = std::move(value); }

private:
    struct Fields {
        HeadPageText m_martket;
        HeadPageText m_status;
        HeadPageText m_F;
        HeadPageText m_X;
    };
    Fields m_f;
};

}  // namespace kq
