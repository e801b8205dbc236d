#pragma once

#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/model/records/RelaxedAtomic.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace kq {

class CStock;
class QuoteReport;
class SnapShotInternet;
class VEZ_FinanceDY;

// The live quote of one security: prices, volume and turnover, the order-book ladder, valuation figures,
// market-state flags and a few texts. Exactly one belongs to each stock, which makes it on first use; the
// stock's handlers apply replies and pushed frames to it, and screens read it through the accessors and copy
// the ladder with copyBid_Ask().
//
// Numbers are as the service sends them; the report converts no unit. Every field starts at 0, false or
// the empty text.
//
// Locking: the report's own lock guards the ladder only. Scalar fields are written by the stock's handlers,
// which the stock's lock serialises (the combination-series snapshot alone comes without it), and read by
// screens without a lock: each is a relaxed atomic, and texts are handed out as copies under a small lock of
// their own, so a reader never sees a torn value. The setters store and count the change, nothing else.
// Lock order is the stock's lock, then the report's; the report never takes the stock's lock.
class ItemReport {
public:
    // Value types of the one-float push (FixBy_TTFRAME_DATA_FLOAT); 9 names the trade count, an integer.
    static constexpr int16_t kValuePrevClose = 0;
    static constexpr int16_t kValueOpen = 1;
    static constexpr int16_t kValueHigh = 2;
    static constexpr int16_t kValueLow = 3;
    static constexpr int16_t kValueLast = 4;
    static constexpr int16_t kValueVolume = 5;
    static constexpr int16_t kValueTurnover = 6;
    static constexpr int16_t kValueBestBid = 7;
    static constexpr int16_t kValueBestAsk = 8;
    static constexpr int16_t kValueTradeCount = 9;
    static constexpr int16_t kValueVolumeRatio = 10;
    // Prices at or below this count as not there yet for the amplitude.
    static constexpr float kPriceEpsilon = 0.001f;

    ItemReport() = default;
    ItemReport(const ItemReport&) = delete;
    ItemReport& operator=(const ItemReport&) = delete;

    // The report's lock (guards the ladder). Also BasicLockable, for std::lock_guard<ItemReport>. Whoever
    // held it may have edited the ladder in place (bid_askLocked()): its release counts as a change.
    void lock() { m_mutex.lock(); }
    void unlock() {
        m_mutex.unlock();
        noteChanged();
    }

    // A copy of the whole ladder into `ladder`, taken under the report's lock; a null pointer does nothing.
    void copyBid_Ask(BidAskLadder* ladder) const;
    // Replaces the whole ladder under the report's lock, as the ten-level replies do.
    void setBid_Ask(const BidAskLadder& ladder);
    // Runs `edit` on the ladder under the report's lock; `edit` only changes ladder fields.
    template <class Edit>
    void updateBid_Ask(Edit&& edit) {
        {
            std::lock_guard guard(m_mutex);
            edit(m_bid_ask);
        }
        noteChanged();
    }
    // The ladder itself, for a caller that holds the report's lock (lock()) across a larger update.
    BidAskLadder& bid_askLocked() { return m_bid_ask; }

    // --- Derived values.

    // What caculateValue() reads outside the report: the code's market, whether the security is an index,
    // and the owning stock's fundamentals. Read before the report's lock is taken, so that the stock's own
    // locks always come first.
    struct DerivedInputs {
        std::string stockCode;
        bool isIndex = false;
        std::shared_ptr<VEZ_FinanceDY> financeData;
    };
    DerivedInputs derivedInputs() const;
    // Recomputes change, change per cent, amplitude, average price and, with fundamentals and for anything
    // but an index, turnover rate, earnings per share, price/earnings ratio, net assets per share, share
    // counts and both market values. Every division is guarded: a zero divisor gives 0.
    void caculateValue();
    void caculateValue(const DerivedInputs& inputs);

    // --- Updates that take no message class (the others are the quote model's ItemReportUpdates).

    // One field by value type (0 previous close … 8 best ask, 10 volume ratio); true when it changed. A best
    // bid must stay below the best ask and a best ask above the best bid; type 9 and unknown types change
    // nothing.
    bool FixBy_TTFRAME_DATA_FLOAT(int16_t valType, float val);
    // A market-list row: date, time, prices, volume, turnover, inner and outer volume, then the derived
    // values. Writes the amplitude and the lot back into the row, and a non-zero outstanding percentage into
    // the stock's warrant information. The row's ladder is not used. A null row does nothing.
    void setReportDataWithSnapShotInternet(SnapShotInternet* row);

    // The grey-market flag against the market's grey-market calendar (its date and securities): "1" or "0"
    // once known, then kept for good; empty while the report has no date and the calendar is of another day.
    std::string anpanWithCalendar(int32_t calendarDate, const std::vector<std::string>& itemArray);
    // The same against the calendar of the stock's market; empty without a stock, a market or a calendar.
    std::string anpanOfMarket();

    // The owning stock, held weakly so that the two never keep each other alive.
    std::shared_ptr<CStock> stock() const { return m_stock.lock(); }
    void setStock(std::weak_ptr<CStock> stock) {
        m_stock = std::move(stock);
        noteChanged();
    }

    // The name in the owning stock's base information; nothing when the stock has gone away or the base
    // information has no name.
    std::optional<std::string> stockName() const;
    // Shares per lot from the owning stock's base information, read at every call; 0 without a stock.
    int32_t lot() const;

    // A copy of every field, the ladder and the stock's name and lot as they stand now, for a reader that
    // must not hold the live record.
    QuoteReport report() const;
    // The same copy, shared: made again only when the record changed since the last one was made, so readers
    // that ask on every push share one copy between changes.
    std::shared_ptr<const QuoteReport> snapshot() const;

    // Counts every change of the record: each setter and update bumps it once it has stored. The owning
    // stock bumps it too when the base information or warrant terms the copies carry change.
    uint64_t changes() const { return m_changes.load(std::memory_order_acquire); }
    void noteChanged() { m_changes.fetch_add(1, std::memory_order_release); }

    // Multi-line text for logs: previous close, open, high, low, last, amplitude, volume, turnover, change,
    // change per cent, inner and outer volume, volume ratio, turnover rate, market value, net assets.
    std::string description() const;

    // Market-state letter of the security; 'T' while it trades.
    char cMarketStates() const { return m_cMarketStates.load(); }
    void setCMarketStates(char value) { put(m_cMarketStates, value); }
    // Eligible for margin trading and for short selling.
    bool rzrq() const { return m_rzrqValue.load(); }
    void setRzrq(bool value) { put(m_rzrqValue, value); }
    bool gk() const { return m_gkValue.load(); }
    void setGk(bool value) { put(m_gkValue, value); }
    // A volatility-control cooling period, the closing auction and the pre-opening session.
    bool isVCM() const { return m_isVCM.load(); }
    void setIsVCM(bool value) { put(m_isVCM, value); }
    bool isCAS() const { return m_isCAS.load(); }
    void setIsCAS(bool value) { put(m_isCAS, value); }
    bool isPOS() const { return m_isPOS.load(); }
    void setIsPOS(bool value) { put(m_isPOS, value); }
    // Offer price of a new listing, from a teletext message.
    float offerPrice() const { return m_offerPrice.load(); }
    void setOfferPrice(float value) { put(m_offerPrice, value); }
    // Date and time of the last applied frame, in whatever form the frames carry them.
    int32_t date() const { return m_dateValue.load(); }
    void setDate(int32_t value) { put(m_dateValue, value); }
    int32_t time() const { return m_timeValue.load(); }
    void setTime(int32_t value) { put(m_timeValue, value); }
    float prevclose() const { return m_prevcloseValue.load(); }
    void setPrevclose(float value) { put(m_prevcloseValue, value); }
    // Last (nominal) price.
    float nominal() const { return m_nominalValue.load(); }
    void setNominal(float value) { put(m_nominalValue, value); }
    // Change and change per cent from the previous close.
    float chg() const { return m_chgValue.load(); }
    void setChg(float value) { put(m_chgValue, value); }
    float chgPer() const { return m_chgPerValue.load(); }
    void setChgPer(float value) { put(m_chgPerValue, value); }
    float open() const { return m_openValue.load(); }
    void setOpen(float value) { put(m_openValue, value); }
    float high() const { return m_highValue.load(); }
    void setHigh(float value) { put(m_highValue, value); }
    float low() const { return m_lowValue.load(); }
    void setLow(float value) { put(m_lowValue, value); }
    // Turnover rate in per cent.
    float hsl() const { return m_hslValue.load(); }
    void setHsl(float value) { put(m_hslValue, value); }
    // Price/earnings ratio.
    float ssl() const { return m_sslValue.load(); }
    void setSsl(float value) { put(m_sslValue, value); }
    // Amplitude: the day's range in per cent of the previous close.
    float shakePer() const { return m_shakePerValue.load(); }
    void setShakePer(float value) { put(m_shakePerValue, value); }
    // Earnings per share.
    float mgsy() const { return m_mgsyValue.load(); }
    void setMgsy(float value) { put(m_mgsyValue, value); }
    // Volume ratio. Known once a snapshot or a push has carried one: until then its 0 is no figure, and a
    // screen shows none rather than a ratio of 0.00.
    float lb() const { return m_lbValue.load(); }
    bool lbKnown() const { return m_lbKnown.load(); }
    void setLb(float value) {
        m_lbKnown.store(true);
        put(m_lbValue, value);
    }
    // The 52-week high and low.
    float h52() const { return m_h52Value.load(); }
    void setH52(float value) { put(m_h52Value, value); }
    float l52() const { return m_l52Value.load(); }
    void setL52(float value) { put(m_l52Value, value); }
    // Rising, falling and unchanged members of an index.
    int32_t csz() const { return m_cszValue.load(); }
    void setCsz(int32_t value) { put(m_cszValue, value); }
    int32_t cxd() const { return m_cxdValue.load(); }
    void setCxd(int32_t value) { put(m_cxdValue, value); }
    int32_t cpp() const { return m_cppValue.load(); }
    void setCpp(int32_t value) { put(m_cppValue, value); }
    float avgPrice() const { return m_avgPriceValue.load(); }
    void setAvgPrice(float value) { put(m_avgPriceValue, value); }
    // Number of trades of the day.
    int32_t tickCount() const { return m_tickCount.load(); }
    void setTickCount(int32_t value) { put(m_tickCount, value); }
    // Net assets per share.
    float jzc() const { return m_jzcValue.load(); }
    void setJzc(float value) { put(m_jzcValue, value); }
    // Limit-up and limit-down prices.
    float fZtjg() const { return m_fZtjg.load(); }
    void setFZtjg(float value) { put(m_fZtjg, value); }
    float fDtjg() const { return m_fDtjg.load(); }
    void setFDtjg(float value) { put(m_fDtjg, value); }
    // Stock-connect membership: 0 none, 1 Shanghai, 2 Shenzhen, 3 both.
    int32_t hgt() const { return m_hgtValue.load(); }
    void setHgt(int32_t value) { put(m_hgtValue, value); }
    // Price/book ratio, total trades and member count of an index.
    float fshijinglv() const { return m_fshijinglv.load(); }
    void setFshijinglv(float value) { put(m_fshijinglv, value); }
    int32_t nzongbi() const { return m_nzongbi.load(); }
    void setNzongbi(int32_t value) { put(m_nzongbi, value); }
    int32_t nmembernum() const { return m_nmembernum.load(); }
    void setNmembernum(int32_t value) { put(m_nmembernum, value); }
    // Rising, falling and unchanged counts of the Hong Kong main index ("EHSI").
    int32_t hk_csz() const { return m_hk_csz.load(); }
    void setHk_csz(int32_t value) { put(m_hk_csz, value); }
    int32_t hk_cxd() const { return m_hk_cxd.load(); }
    void setHk_cxd(int32_t value) { put(m_hk_cxd, value); }
    int32_t hk_cpp() const { return m_hk_cpp.load(); }
    void setHk_cpp(int32_t value) { put(m_hk_cpp, value); }
    // Float shares and total shares used for the market values.
    float ltgb() const { return m_ltgb.load(); }
    void setLtgb(float value) { put(m_ltgb, value); }
    float zgb() const { return m_zgb.load(); }
    void setZgb(float value) { put(m_zgb, value); }

    // Security code, market letter first.
    std::string stockCode() const { return text(m_stockCode); }
    void setStockCode(std::string value) { setText(m_stockCode, std::move(value)); }
    // The latest teletext message, translated for the interface language.
    std::string freeText() const { return text(m_freeTextValue); }
    void setFreeText(std::string value) { setText(m_freeTextValue, std::move(value)); }

    // Volume, turnover, total market value and market value of the float.
    double shares() const { return m_sharesValue.load(); }
    void setShares(double value) { put(m_sharesValue, value); }
    double turnover() const { return m_turnoverValue.load(); }
    void setTurnover(double value) { put(m_turnoverValue, value); }
    double totalValue() const { return m_totalValueValue.load(); }
    void setTotalValue(double value) { put(m_totalValueValue, value); }
    double ltTotalValue() const { return m_ltTotalValueValue.load(); }
    void setLtTotalValue(double value) { put(m_ltTotalValueValue, value); }
    // Inner volume (traded at the bid) and outer volume (traded at the ask).
    int64_t lp() const { return m_lpValue.load(); }
    void setLp(int64_t value) { put(m_lpValue, value); }
    int64_t wp() const { return m_wpValue.load(); }
    void setWp(int64_t value) { put(m_wpValue, value); }

    // Display text of the market state.
    std::string marketStates() const { return text(m_marketStates); }
    void setMarketStates(std::string value) { setText(m_marketStates, std::move(value)); }
    // Trading currency code.
    std::string currencyCode() const { return text(m_currencyCode); }
    void setCurrencyCode(std::string value) { setText(m_currencyCode, std::move(value)); }
    // Grey-market flag, "1" or "0"; empty until known.
    std::string anpan() const { return text(m_anpan); }
    void setAnpan(std::string value) { setText(m_anpan, std::move(value)); }
    // "YES" once m_rzrq, m_gk and m_hgt have been worked out.
    std::string strRong() const { return text(m_strRongValue); }
    void setStrRong(std::string value) { setText(m_strRongValue, std::move(value)); }
    std::string strGu() const { return text(m_strGuValue); }
    void setStrGu(std::string value) { setText(m_strGuValue, std::move(value)); }
    std::string strTong() const { return text(m_StrTongValue); }
    void setStrTong(std::string value) { setText(m_StrTongValue, std::move(value)); }

private:
    std::string text(const std::string& field) const {
        std::lock_guard guard(m_textMutex);
        return field;
    }
    void setText(std::string& field, std::string value) {
        {
            std::lock_guard guard(m_textMutex);
            field = std::move(value);
        }
        noteChanged();
    }
    template <class T>
    void put(RelaxedAtomic<T>& field, std::type_identity_t<T> value) {
        field.store(value);
        noteChanged();
    }

    mutable std::mutex m_mutex;
    BidAskLadder m_bid_ask;  // guarded by m_mutex
    // Guards the texts below (m_stockCode to m_StrTongValue); held only to copy one of them.
    mutable std::mutex m_textMutex;

    RelaxedAtomic<char> m_cMarketStates;
    RelaxedAtomic<bool> m_rzrqValue;
    RelaxedAtomic<bool> m_gkValue;
    RelaxedAtomic<bool> m_isVCM;
    RelaxedAtomic<bool> m_isCAS;
    RelaxedAtomic<bool> m_isPOS;
    RelaxedAtomic<float> m_offerPrice;
    RelaxedAtomic<int32_t> m_dateValue;
    RelaxedAtomic<int32_t> m_timeValue;
    RelaxedAtomic<float> m_prevcloseValue;
    RelaxedAtomic<float> m_nominalValue;
    RelaxedAtomic<float> m_chgValue;
    RelaxedAtomic<float> m_chgPerValue;
    RelaxedAtomic<float> m_openValue;
    RelaxedAtomic<float> m_highValue;
    RelaxedAtomic<float> m_lowValue;
    RelaxedAtomic<float> m_hslValue;
    RelaxedAtomic<float> m_sslValue;
    RelaxedAtomic<float> m_shakePerValue;
    RelaxedAtomic<float> m_mgsyValue;
    RelaxedAtomic<float> m_lbValue;
    RelaxedAtomic<bool> m_lbKnown;
    RelaxedAtomic<float> m_h52Value;
    RelaxedAtomic<float> m_l52Value;
    RelaxedAtomic<int32_t> m_cszValue;
    RelaxedAtomic<int32_t> m_cxdValue;
    RelaxedAtomic<int32_t> m_cppValue;
    RelaxedAtomic<float> m_avgPriceValue;
    RelaxedAtomic<int32_t> m_tickCount;
    RelaxedAtomic<float> m_jzcValue;
    RelaxedAtomic<float> m_fZtjg;
    RelaxedAtomic<float> m_fDtjg;
    RelaxedAtomic<int32_t> m_hgtValue;
    RelaxedAtomic<float> m_fshijinglv;
    RelaxedAtomic<int32_t> m_nzongbi;
    RelaxedAtomic<int32_t> m_nmembernum;
    RelaxedAtomic<int32_t> m_hk_csz;
    RelaxedAtomic<int32_t> m_hk_cxd;
    RelaxedAtomic<int32_t> m_hk_cpp;
    RelaxedAtomic<float> m_ltgb;
    RelaxedAtomic<float> m_zgb;
    std::weak_ptr<CStock> m_stock;
    std::string m_stockCode;
    std::string m_freeTextValue;
    RelaxedAtomic<double> m_sharesValue;
    RelaxedAtomic<double> m_turnoverValue;
    RelaxedAtomic<double> m_totalValueValue;
    RelaxedAtomic<double> m_ltTotalValueValue;
    RelaxedAtomic<int64_t> m_lpValue;
    RelaxedAtomic<int64_t> m_wpValue;
    std::string m_marketStates;
    std::string m_currencyCode;
    std::string m_anpan;
    std::string m_strRongValue;
    std::string m_strGuValue;
    std::string m_StrTongValue;

    // Written after the change it counts (release), read before a copy is taken (acquire): a copy stamped
    // with a count holds at least every change that count stands for.
    std::atomic<uint64_t> m_changes{0};
    // The last shared copy and the count it was taken at.
    mutable std::mutex m_snapshotMutex;
    mutable std::shared_ptr<const QuoteReport> m_snapshot;  // guarded by m_snapshotMutex
    mutable uint64_t m_snapshotChanges = 0;                 // guarded by m_snapshotMutex
};

}  // namespace kq
