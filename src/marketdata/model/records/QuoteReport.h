#pragma once

#include "marketdata/model/records/BidAskLadder.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace kq {

class ItemBaseInfo;
class VQWarrantInfo;

// One security's quote record as it stood when the copy was taken: prices, volume and turnover, the
// order-book ladder, valuation figures, market-state flags and texts, with the name and lot of its base
// information and warrant terms. A value: nothing changes it after it is made, so a screen that holds one
// reads figures that belong together whatever arrives meanwhile. The readers are named as the service's own
// record names them.
class QuoteReport {
public:
    // Every field, 0, false or empty unless set.
    struct Fields {
        // Market-state letter of the security; 'T' while it trades.
        char cMarketStates = 0;
        // Eligible for margin trading and for short selling.
        bool rzrq = false;
        bool gk = false;
        // A volatility-control cooling period, the closing auction and the pre-opening session.
        bool isVCM = false;
        bool isCAS = false;
        bool isPOS = false;
        // Offer price of a new listing.
        float offerPrice = 0;
        // Date and time of the last applied frame.
        int32_t date = 0;
        int32_t time = 0;
        float prevclose = 0;
        // Last (nominal) price.
        float nominal = 0;
        // Change and change per cent from the previous close.
        float chg = 0;
        float chgPer = 0;
        float open = 0;
        float high = 0;
        float low = 0;
        // Turnover rate in per cent.
        float hsl = 0;
        // Price/earnings ratio.
        float ssl = 0;
        // Amplitude: the day's range in per cent of the previous close.
        float shakePer = 0;
        // Earnings per share.
        float mgsy = 0;
        // Volume ratio, and whether any snapshot or push has carried one yet.
        float lb = 0;
        bool lbKnown = false;
        // The 52-week high and low.
        float h52 = 0;
        float l52 = 0;
        // Rising, falling and unchanged members of an index.
        int32_t csz = 0;
        int32_t cxd = 0;
        int32_t cpp = 0;
        float avgPrice = 0;
        // Number of trades of the day.
        int32_t tickCount = 0;
        // Net assets per share.
        float jzc = 0;
        // Limit-up and limit-down prices.
        float fZtjg = 0;
        float fDtjg = 0;
        // Stock-connect membership: 0 none, 1 Shanghai, 2 Shenzhen, 3 both.
        int32_t hgt = 0;
        // Price/book ratio, total trades and member count of an index.
        float fshijinglv = 0;
        int32_t nzongbi = 0;
        int32_t nmembernum = 0;
        // Rising, falling and unchanged counts of the Hong Kong main index.
        int32_t hk_csz = 0;
        int32_t hk_cxd = 0;
        int32_t hk_cpp = 0;
        // Float shares and total shares used for the market values.
        float ltgb = 0;
        float zgb = 0;
        // Volume, turnover, total market value and market value of the float.
        double shares = 0;
        double turnover = 0;
        double totalValue = 0;
        double ltTotalValue = 0;
        // Inner volume (traded at the bid) and outer volume (traded at the ask).
        int64_t lp = 0;
        int64_t wp = 0;
        // Security code, market letter first.
        std::string stockCode{};
        // The latest teletext message, translated for the interface language.
        std::string freeText{};
        // Display text of the market state.
        std::string marketStates{};
        // Trading currency code.
        std::string currencyCode{};
        // Grey-market flag, "1" or "0"; empty until known.
        std::string anpan{};
        // "YES" once the margin, short-selling and stock-connect flags have been worked out.
        std::string strRong{};
        std::string strGu{};
        std::string strTong{};
        // The name and the shares per lot in the security's base information when the copy was taken.
        std::optional<std::string> stockName{};
        int32_t lot = 0;
        // The whole order-book ladder.
        BidAskLadder bid_ask{};
        // A copy of the security's base information, and its warrant terms (read-only), when taken.
        std::shared_ptr<const ItemBaseInfo> baseInfo;
        std::shared_ptr<const VQWarrantInfo> warrantInfo;
    };

    QuoteReport() = default;
    explicit QuoteReport(Fields fields) : m_fields(std::move(fields)) {}

    const Fields& fields() const { return m_fields; }
    // A copy of the whole ladder into `ladder`; a null pointer does nothing.
    void copyBid_Ask(BidAskLadder* ladder) const {
        if (ladder) {
            *ladder = m_fields.bid_ask;
        }
    }

    char cMarketStates() const { return m_fields.cMarketStates; }
    bool rzrq() const { return m_fields.rzrq; }
    bool gk() const { return m_fields.gk; }
    bool isVCM() const { return m_fields.isVCM; }
    bool isCAS() const { return m_fields.isCAS; }
    bool isPOS() const { return m_fields.isPOS; }
    float offerPrice() const { return m_fields.offerPrice; }
    int32_t date() const { return m_fields.date; }
    int32_t time() const { return m_fields.time; }
    float prevclose() const { return m_fields.prevclose; }
    float nominal() const { return m_fields.nominal; }
    float chg() const { return m_fields.chg; }
    float chgPer() const { return m_fields.chgPer; }
    float open() const { return m_fields.open; }
    float high() const { return m_fields.high; }
    float low() const { return m_fields.low; }
    float hsl() const { return m_fields.hsl; }
    float ssl() const { return m_fields.ssl; }
    float shakePer() const { return m_fields.shakePer; }
    float mgsy() const { return m_fields.mgsy; }
    float lb() const { return m_fields.lb; }
    bool lbKnown() const { return m_fields.lbKnown; }
    float h52() const { return m_fields.h52; }
    float l52() const { return m_fields.l52; }
    int32_t csz() const { return m_fields.csz; }
    int32_t cxd() const { return m_fields.cxd; }
    int32_t cpp() const { return m_fields.cpp; }
    float avgPrice() const { return m_fields.avgPrice; }
    int32_t tickCount() const { return m_fields.tickCount; }
    float jzc() const { return m_fields.jzc; }
    float fZtjg() const { return m_fields.fZtjg; }
    float fDtjg() const { return m_fields.fDtjg; }
    int32_t hgt() const { return m_fields.hgt; }
    float fshijinglv() const { return m_fields.fshijinglv; }
    int32_t nzongbi() const { return m_fields.nzongbi; }
    int32_t nmembernum() const { return m_fields.nmembernum; }
    int32_t hk_csz() const { return m_fields.hk_csz; }
    int32_t hk_cxd() const { return m_fields.hk_cxd; }
    int32_t hk_cpp() const { return m_fields.hk_cpp; }
    float ltgb() const { return m_fields.ltgb; }
    float zgb() const { return m_fields.zgb; }
    double shares() const { return m_fields.shares; }
    double turnover() const { return m_fields.turnover; }
    double totalValue() const { return m_fields.totalValue; }
    double ltTotalValue() const { return m_fields.ltTotalValue; }
    int64_t lp() const { return m_fields.lp; }
    int64_t wp() const { return m_fields.wp; }
    const std::string& stockCode() const { return m_fields.stockCode; }
    const std::string& freeText() const { return m_fields.freeText; }
    const std::string& marketStates() const { return m_fields.marketStates; }
    const std::string& currencyCode() const { return m_fields.currencyCode; }
    const std::string& anpan() const { return m_fields.anpan; }
    const std::string& strRong() const { return m_fields.strRong; }
    const std::string& strGu() const { return m_fields.strGu; }
    const std::string& strTong() const { return m_fields.strTong; }
    const std::optional<std::string>& stockName() const { return m_fields.stockName; }
    int32_t lot() const { return m_fields.lot; }
    const BidAskLadder& bid_ask() const { return m_fields.bid_ask; }
    // Null when the record had no security behind it.
    const std::shared_ptr<const ItemBaseInfo>& baseInfo() const { return m_fields.baseInfo; }
    const std::shared_ptr<const VQWarrantInfo>& warrantInfo() const { return m_fields.warrantInfo; }

private:
    Fields m_fields;
};

}  // namespace kq
