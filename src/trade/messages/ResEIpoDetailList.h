#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "trade/messages/BaseRes.h"
#include "trade/messages/TradeEIPOData.h"

namespace kq {

// The application terms of one IPO: its share texts and three tier lists (quantities with their amounts,
// financing by amount, financing by percentage). Only a row of the stock asked for is read: the session
// writes that stock into stock_code before each request, so a reply about another stock leaves the tiers
// of the one on screen alone.
class ResEIpoDetailList : public BaseResOf<ResEIpoDetailList> {
public:
    static constexpr std::string_view kRoot = "ipolist_detail_response";
    using Tiers = std::vector<std::shared_ptr<TradeEIPOData>>;

    KQ_TRADE_TEXT(market_code, setMarket_code)
    KQ_TRADE_TEXT(stock_code, setStock_code)
    KQ_TRADE_TEXT(share, setShare)
    KQ_TRADE_TEXT(max_share, setMax_share)
    KQ_TRADE_TEXT(share_there_after, setShare_there_after)

public:
    const std::optional<Tiers>& recordsqty() const { return m_recordsqty; }
    const std::optional<Tiers>& recordsrate() const { return m_recordsrate; }
    const std::optional<Tiers>& recordspercentage() const { return m_recordspercentage; }
    void setRecordsqty(std::optional<Tiers> tiers) { m_recordsqty = std::move(tiers); }
    void setRecordsrate(std::optional<Tiers> tiers) { m_recordsrate = std::move(tiers); }
    void setRecordspercentage(std::optional<Tiers> tiers) { m_recordspercentage = std::move(tiers); }

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override;

    // A financing tier's interest as shown: "Rate 3.5%" becomes the interface's word for the rate followed by
    // "3.5%", "FLAT AMOUNT 100" its word for a flat fee in Hong Kong dollars followed by "100";
    // case-sensitive prefixes only, anything else as received.
    static std::string interestText(std::string text);

private:
    std::optional<Tiers> m_recordsqty;
    std::optional<Tiers> m_recordsrate;
    std::optional<Tiers> m_recordspercentage;
};

}  // namespace kq
