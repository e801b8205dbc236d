#pragma once

#include "marketdata/model/records/BidAskLadder.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace kq {

class CStock;

// The live quote of one security: prices, volume and turnover, the order-book ladder, valuation figures,
// market-state flags and a few texts. Exactly one belongs to each stock, which makes it on first use; the
// stock's handlers apply replies and pushed frames to it, and screens read it through the accessors and copy
// the ladder with copyBid_Ask().
//
// Numbers are as the service sends them; the report converts no unit. Every field starts at 0, false or
// the empty text.
//
// Locking: the report's own lock guards the ladder only. Scalar fields are written by the stock's handlers,
// which the stock's lock serialises, and read by screens without a lock; the setters store and do nothing
// else. Lock order is the stock's lock, then the report's; the report never takes the stock's lock.
class ItemReport {
public:
    ItemReport() = default;
    ItemReport(const ItemReport&) = delete;
    ItemReport& operator=(const ItemReport&) = delete;

    // The report's lock (guards the ladder). Also BasicLockable, for std::lock_guard<ItemReport>.
    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }

    // A copy of the whole ladder into `ladder`, taken under the report's lock; a null pointer does nothing.
    void copyBid_Ask(BidAskLadder* ladder) const;
    // Replaces the whole ladder under the report's lock, as the ten-level replies do.
    void setBid_Ask(const BidAskLadder& ladder);

    // The owning stock, held weakly so that the two never keep each other alive.
    std::shared_ptr<CStock> stock() const { return m_stock.lock(); }
    void setStock(std::weak_ptr<CStock> stock) { m_stock = std::move(stock); }

    // The name in the owning stock's base information; nothing when the stock has gone away or the base
    // information has no name.
    std::optional<std::string> stockName() const;
    // Shares per lot from the owning stock's base information, read at every call; 0 without a stock.
    int32_t lot() const;

    // Multi-line text for logs: previous close, open, high, low, last, amplitude, volume, turnover, change,
    // change per cent, inner and outer volume, volume ratio, turnover rate, market value, net assets.
    std::string description() const;

    // Market-state letter of the security; 'T' while it trades.
    char cMarketStates() const { return m_cMarketStates; }
    void setCMarketStates(char value) { m_cMarketStates = value; }
    // Eligible for margin trading and for short selling.
    bool rzrq() const { return m_rzrqValue; }
    void setRzrq(bool value) { m_rzrqValue = value; }
    bool gk() const { return m_gkValue; }
    void setGk(bool value) { m_gkValue = value; }
    // A volatility-control cooling period, the closing auction and the pre-opening session.
    bool isVCM() const { return m_isVCM; }
    void setIsVCM(bool value) { m_isVCM = value; }
    bool isCAS() const { return m_isCAS; }
    void setIsCAS(bool value) { m_isCAS = value; }
    bool isPOS() const { return m_isPOS; }
    void setIsPOS(bool value) { m_isPOS = value; }
    // Offer price of a new listing, from a teletext message.
    float offerPrice() const { return m_offerPrice; }
    void setOfferPrice(float value) { m_offerPrice = value; }
    // Date and time of the last applied frame, in whatever form the frames carry them.
    int32_t date() const { return m_dateValue; }
    void setDate(int32_t value) { m_dateValue = value; }
    int32_t time() const { return m_timeValue; }
    void setTime(int32_t value) { m_timeValue = value; }
    float prevclose() const { return m_prevcloseValue; }
    void setPrevclose(float value) { m_prevcloseValue = value; }
    // Last (nominal) price.
    float nominal() const { return m_nominalValue; }
    void setNominal(float value) { m_nominalValue = value; }
    // Change and change per cent from the previous close.
    float chg() const { return m_chgValue; }
    void setChg(float value) { m_chgValue = value; }
    float chgPer() const { return m_chgPerValue; }
    void setChgPer(float value) { m_chgPerValue = value; }
    float open() const { return m_openValue; }
    void setOpen(float value) { m_openValue = value; }
    float high() const { return m_highValue; }
    void setHigh(float value) { m_highValue = value; }
    float low() const { return m_lowValue; }
    void setLow(float value) { m_lowValue = value; }
    // Turnover rate in per cent.
    float hsl() const { return m_hslValue; }
    void setHsl(float value) { m_hslValue = value; }
    // Price/earnings ratio.
    float ssl() const { return m_sslValue; }
    void setSsl(float value) { m_sslValue = value; }
    // Amplitude: the day's range in per cent of the previous close.
    float shakePer() const { return m_shakePerValue; }
    void setShakePer(float value) { m_shakePerValue = value; }
    // Earnings per share.
    float mgsy() const { return m_mgsyValue; }
    void setMgsy(float value) { m_mgsyValue = value; }
    // Volume ratio.
    float lb() const { return m_lbValue; }
    void setLb(float value) { m_lbValue = value; }
    // The 52-week high and low.
    float h52() const { return m_h52Value; }
    void setH52(float value) { m_h52Value = value; }
    float l52() const { return m_l52Value; }
    void setL52(float value) { m_l52Value = value; }
    // Rising, falling and unchanged members of an index.
    int32_t csz() const { return m_cszValue; }
    void setCsz(int32_t value) { m_cszValue = value; }
    int32_t cxd() const { return m_cxdValue; }
    void setCxd(int32_t value) { m_cxdValue = value; }
    int32_t cpp() const { return m_cppValue; }
    void setCpp(int32_t value) { m_cppValue = value; }
    float avgPrice() const { return m_avgPriceValue; }
    void setAvgPrice(float value) { m_avgPriceValue = value; }
    // Number of trades of the day.
    int32_t tickCount() const { return m_tickCount; }
    void setTickCount(int32_t value) { m_tickCount = value; }
    // Net assets per share.
    float jzc() const { return m_jzcValue; }
    void setJzc(float value) { m_jzcValue = value; }
    // Limit-up and limit-down prices.
    float fZtjg() const { return m_fZtjg; }
    void setFZtjg(float value) { m_fZtjg = value; }
    float fDtjg() const { return m_fDtjg; }
    void setFDtjg(float value) { m_fDtjg = value; }
    // Stock-connect membership: 0 none, 1 Shanghai, 2 Shenzhen, 3 both.
    int32_t hgt() const { return m_hgtValue; }
    void setHgt(int32_t value) { m_hgtValue = value; }
    // Price/book ratio, total trades and member count of an index.
    float fshijinglv() const { return m_fshijinglv; }
    void setFshijinglv(float value) { m_fshijinglv = value; }
    int32_t nzongbi() const { return m_nzongbi; }
    void setNzongbi(int32_t value) { m_nzongbi = value; }
    int32_t nmembernum() const { return m_nmembernum; }
    void setNmembernum(int32_t value) { m_nmembernum = value; }
    // Rising, falling and unchanged counts of the Hong Kong main index ("EHSI").
    int32_t hk_csz() const { return m_hk_csz; }
    void setHk_csz(int32_t value) { m_hk_csz = value; }
    int32_t hk_cxd() const { return m_hk_cxd; }
    void setHk_cxd(int32_t value) { m_hk_cxd = value; }
    int32_t hk_cpp() const { return m_hk_cpp; }
    void setHk_cpp(int32_t value) { m_hk_cpp = value; }
    // Float shares and total shares used for the market values.
    float ltgb() const { return m_ltgb; }
    void setLtgb(float value) { m_ltgb = value; }
    float zgb() const { return m_zgb; }
    void setZgb(float value) { m_zgb = value; }

    // Security code, market letter first.
    const std::string& stockCode() const { return m_stockCode; }
    void setStockCode(std::string value) { m_stockCode = std::move(value); }
    // The latest teletext message, translated for the interface language.
    const std::string& freeText() const { return m_freeTextValue; }
    void setFreeText(std::string value) { m_freeTextValue = std::move(value); }

    // Volume, turnover, total market value and market value of the float.
    double shares() const { return m_sharesValue; }
    void setShares(double value) { m_sharesValue = value; }
    double turnover() const { return m_turnoverValue; }
    void setTurnover(double value) { m_turnoverValue = value; }
    double totalValue() const { return m_totalValueValue; }
    void setTotalValue(double value) { m_totalValueValue = value; }
    double ltTotalValue() const { return m_ltTotalValueValue; }
    void setLtTotalValue(double value) { m_ltTotalValueValue = value; }
    // Inner volume (traded at the bid) and outer volume (traded at the ask).
    int64_t lp() const { return m_lpValue; }
    void setLp(int64_t value) { m_lpValue = value; }
    int64_t wp() const { return m_wpValue; }
    void setWp(int64_t value) { m_wpValue = value; }

    // Display text of the market state.
    const std::string& marketStates() const { return m_marketStates; }
    void setMarketStates(std::string value) { m_marketStates = std::move(value); }
    // Trading currency code.
    const std::string& currencyCode() const { return m_currencyCode; }
    void setCurrencyCode(std::string value) { m_currencyCode = std::move(value); }
    // Grey-market flag, "1" or "0"; empty until known.
    const std::string& anpan() const { return m_anpan; }
    void setAnpan(std::string value) { m_anpan = std::move(value); }
    // "YES" once m_rzrq, m_gk and m_hgt have been worked out.
    const std::string& strRong() const { return m_strRongValue; }
    void setStrRong(std::string value) { m_strRongValue = std::move(value); }
    const std::string& strGu() const { return m_strGuValue; }
    void setStrGu(std::string value) { m_strGuValue = std::move(value); }
    const std::string& strTong() const { return m_StrTongValue; }
    void setStrTong(std::string value) { m_StrTongValue = std::move(value); }

private:
    mutable std::mutex m_mutex;
    BidAskLadder m_bid_ask;  // guarded by m_mutex

    char m_cMarketStates = 0;
    bool m_rzrqValue = false;
    bool m_gkValue = false;
    bool m_isVCM = false;
    bool m_isCAS = false;
    bool m_isPOS = false;
    float m_offerPrice = 0;
    int32_t m_dateValue = 0;
    int32_t m_timeValue = 0;
    float m_prevcloseValue = 0;
    float m_nominalValue = 0;
    float m_chgValue = 0;
    float m_chgPerValue = 0;
    float m_openValue = 0;
    float m_highValue = 0;
    float m_lowValue = 0;
    float m_hslValue = 0;
    float m_sslValue = 0;
    float m_shakePerValue = 0;
    float m_mgsyValue = 0;
    float m_lbValue = 0;
    float m_h52Value = 0;
    float m_l52Value = 0;
    int32_t m_cszValue = 0;
    int32_t m_cxdValue = 0;
    int32_t m_cppValue = 0;
    float m_avgPriceValue = 0;
    int32_t m_tickCount = 0;
    float m_jzcValue = 0;
    float m_fZtjg = 0;
    float m_fDtjg = 0;
    int32_t m_hgtValue = 0;
    float m_fshijinglv = 0;
    int32_t m_nzongbi = 0;
    int32_t m_nmembernum = 0;
    int32_t m_hk_csz = 0;
    int32_t m_hk_cxd = 0;
    int32_t m_hk_cpp = 0;
    float m_ltgb = 0;
    float m_zgb = 0;
    std::weak_ptr<CStock> m_stock;
    std::string m_stockCode;
    std::string m_freeTextValue;
    double m_sharesValue = 0;
    double m_turnoverValue = 0;
    double m_totalValueValue = 0;
    double m_ltTotalValueValue = 0;
    int64_t m_lpValue = 0;
    int64_t m_wpValue = 0;
    std::string m_marketStates;
    std::string m_currencyCode;
    std::string m_anpan;
    std::string m_strRongValue;
    std::string m_strGuValue;
    std::string m_StrTongValue;
};

}  // namespace kq
