/*
 * Holds the live quote figures of one stock, derives further figures from them and hands out
 * immutable copies. Values arrive as a whole row, as single fixes or as a bid/ask ladder;
 * caculateValue then works out change, amplitude, average price and valuation from the stored
 * numbers. Scalar fields are atomics, while the ladder, the cached text and the cached copy each
 * have their own mutex. Updates end in noteChanged, and snapshot compares the resulting change
 * count to decide whether its last copy can still be served.
 */
#include "marketdata/model/live/ItemReport.h"

#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/FloatText.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/StockMarket.h"
#include "marketdata/model/records/VEZ_FinanceDY.h"
#include "marketdata/model/records/VQWarrantInfo.h"

#include <algorithm>

#include <spdlog/fmt/fmt.h>

namespace kq {

namespace {

std::string fixed2(double value) {
    return FloatText::fixed(value, 2);
}

// Counts a change when the update that made it ends, whichever way it returns.
class ChangeNote {
public:
    explicit ChangeNote(ItemReport& report) : m_report(report) {}
    // A copy would count the same update a second time when it is destroyed.
    ChangeNote(const ChangeNote&) = delete;
    ChangeNote& operator=(const ChangeNote&) = delete;
    // Runs after the return expression is evaluated, so the new values are stored before the count
    // moves.
    ~ChangeNote() { m_report.noteChanged(); }

private:
    ItemReport& m_report;
};

}  // namespace

// Copies the whole ladder under the lock, so its bids and asks belong to the same moment. A null
// target is ignored.
void ItemReport::copyBid_Ask(BidAskLadder* ladder) const {
    if (!ladder) {
        return;
    }
    std::lock_guard guard(m_mutex);
    *ladder = m_bid_ask;
}

void ItemReport::setBid_Ask(const BidAskLadder& ladder) {
    {
        // The inner scope releases the lock before noteChanged runs, so the count moves once the
        // ladder is in place and m_mutex is free again.
        std::lock_guard guard(m_mutex);
        m_bid_ask = ladder;
    }
    noteChanged();
}

// Gathers what caculateValue needs from the owning stock. Without a stock, financeData stays unset
// and the calculation stops after the average price.
ItemReport::DerivedInputs ItemReport::derivedInputs() const {
    DerivedInputs inputs;
    inputs.stockCode = stockCode();
    if (const auto owner = stock()) {
        const auto& type = owner->baseInfo()->szSecurityType();
        // A stock with no security type counts as not being an index.
        inputs.isIndex = type && ReportBase::isIndex(*type);
        inputs.financeData = owner->financeData();
    }
    return inputs;
}

void ItemReport::caculateValue() {
    caculateValue(derivedInputs());
}

void ItemReport::caculateValue(const DerivedInputs& inputs) {
    const ChangeNote counted(*this);
    // A new listing has no previous close until its first day ends: its offer price stands in.
    if (m_prevcloseValue.load() == 0 && m_offerPrice.load() != 0) {
        m_prevcloseValue.store(m_offerPrice.load());
    }
    // Each input is read once, so the change and its percentage rest on the same prices even if
    // another thread stores a new one meanwhile.
    const float prevclose = m_prevcloseValue.load();
    const float nominal = m_nominalValue.load();
    const float high = m_highValue.load();
    const float low = m_lowValue.load();

    const float chg = nominal - prevclose;
    m_chgValue.store(chg);
    // With a previous close of 50 and a price of 51 the change is 1 and the percentage 2. A zero
    // previous close gives 0 instead of a division by zero.
    m_chgPerValue.store(prevclose == 0 ? 0.0f : chg / prevclose * 100);

    // Before the first trade the day has no range: the amplitude keeps what it had.
    if (prevclose > kPriceEpsilon && nominal > kPriceEpsilon) {
        // A high of 52 and a low of 49 over a previous close of 50 give 6 percent. A low of 0
        // means no range to measure.
        m_shakePerValue.store(low == 0 ? 0.0f : 100 * (high - low) / prevclose);
    }

    const double shares = m_sharesValue.load();
    float avgPrice = 0;
    if (shares != 0) {
        avgPrice = static_cast<float>(m_turnoverValue.load() / shares);
        // Turnover and volume in different units give a quotient outside the day's range; the typical price
        // is the better guess then.
        if (avgPrice < low || avgPrice > high) {
            // The last price weighs double: low 49, high 52 and price 51 give (49 + 52 + 102) / 4
            // = 50.75.
            avgPrice = (low + high + 2 * nominal) / 4;
        }
    }
    m_avgPriceValue.store(avgPrice);

    // An index keeps the valuation figures its index data brought.
    const VEZ_FinanceDY* finance = inputs.financeData.get();
    // Without finance data, too, the fields below keep their earlier values.
    if (!finance || inputs.isIndex) {
        return;
    }
    const std::string& code = inputs.stockCode;
    const bool hkOrUS = ReportBase::isHK(code) || ReportBase::isUS(code);
    // Stays 0 for a code of any other market, which makes the turnover rate and the float market
    // value 0 as well.
    float floatShares = 0;
    if (ReportBase::isChinaMarket(code)) {
        floatShares = finance->ltag();
    } else if (hkOrUS) {
        floatShares = finance->ltgs();
    }
    // Before the first trade the previous close prices the shares, so the valuation does not drop
    // to zero.
    const float price = nominal != 0 ? nominal : prevclose;
    m_hslValue.store(floatShares == 0 ? 0.0f : static_cast<float>(shares / floatShares * 100));
    m_jzcValue.store(finance->mgjzc());
    // Hong Kong and US earnings arrive in cents.
    float mgsy = finance->fmgsy();
    // Must come before the ratio below: 250 cents become 2.5, and a price of 50 then gives 20
    // rather than 0.2.
    if (hkOrUS) {
        mgsy /= 100;
    }
    m_mgsyValue.store(mgsy);
    m_sslValue.store(mgsy == 0 ? 0.0f : price / mgsy);
    m_ltgb.store(floatShares);
    m_zgb.store(finance->zgs());
    m_totalValueValue.store(finance->zgs() * price);
    m_ltTotalValueValue.store(floatShares * price);
}

// Stores one value chosen by its type and returns whether the field took it. Derived figures are
// not recomputed here. The change is counted even when the answer is false.
bool ItemReport::FixBy_TTFRAME_DATA_FLOAT(int16_t valType, float val) {
    const ChangeNote counted(*this);
    const auto fix = [val](RelaxedAtomic<float>& field) {
        if (field.load() == val) {
            return false;
        }
        field.store(val);
        return true;
    };
    const auto fixDouble = [val](RelaxedAtomic<double>& field) {
        if (field.load() == static_cast<double>(val)) {
            return false;
        }
        field.store(val);
        return true;
    };
    switch (valType) {
    case kValuePrevClose:
        return fix(m_prevcloseValue);
    case kValueOpen:
        return fix(m_openValue);
    case kValueHigh:
        return fix(m_highValue);
    case kValueLow:
        return fix(m_lowValue);
    case kValueLast:
        return fix(m_nominalValue);
    case kValueVolume:
        return fixDouble(m_sharesValue);
    case kValueTurnover:
        return fixDouble(m_turnoverValue);
    case kValueBestBid: {
        // A bid at or above the best ask would cross the book; so is a bid while no ask is known.
        std::lock_guard guard(m_mutex);
        // With a best ask of 10.02, a bid of 10.01 is taken and one of 10.02 refused. The negated
        // comparison also refuses a NaN.
        if (val == m_bid_ask.bid[0] || !(val < m_bid_ask.ask[0])) {
            return false;
        }
        m_bid_ask.bid[0] = val;
        return true;
    }
    case kValueBestAsk: {
        std::lock_guard guard(m_mutex);
        // The mirror of the bid rule, except that a bid of 0 lets any positive ask in. On an empty
        // book the ask therefore has to arrive before the bid.
        if (val == m_bid_ask.ask[0] || !(val > m_bid_ask.bid[0])) {
            return false;
        }
        m_bid_ask.ask[0] = val;
        return true;
    }
    case kValueVolumeRatio: {
        // The first ratio is news even when it is the 0 the record started with.
        const bool first = !m_lbKnown.load();
        m_lbKnown.store(true);
        // fix stands first so that it always runs; with the operands swapped, the first ratio
        // would be reported but not stored.
        return fix(m_lbValue) || first;
    }
    default:
        return false;
    }
}

// Loads a whole row, derives the rest, then writes the amplitude and the lot back into the same
// row. A null row changes nothing.
void ItemReport::setReportDataWithSnapShotInternet(SnapShotInternet* row) {
    if (!row) {
        return;
    }
    m_dateValue.store(row->date());
    m_timeValue.store(row->time());
    m_nominalValue.store(row->nominal());
    m_prevcloseValue.store(row->prvClose());
    m_openValue.store(row->open());
    m_highValue.store(row->high());
    m_lowValue.store(row->low());
    m_sharesValue.store(row->share());
    m_turnoverValue.store(row->turnover());
    m_lpValue.store(row->neiPan());
    m_wpValue.store(row->waiPan());
    caculateValue();  // counts the change

    // Read only after caculateValue, which has just refreshed it from the prices above.
    row->setShakePer(m_shakePerValue.load());
    const auto owner = stock();
    // A zero in the row leaves the warrant's existing figure alone.
    if (owner && row->shrInMarkPerc() != 0) {
        owner->warrantInfo()->getWarrantInfo()->fOutofMarketPer = row->shrInMarkPerc();
    }
    row->setLot(lot());
}

// Answers from the market's dark pool calendar. If the stock, its market or the pool is missing,
// it falls back to the text already held.
std::string ItemReport::anpanOfMarket() {
    const auto owner = stock();
    const auto market = owner ? owner->market() : nullptr;
    const auto pool = market ? market->darkPool() : nullptr;
    if (!pool) {
        return anpan();
    }
    // A missing list is passed as an empty one, so a matching date then gives "0".
    return anpanWithCalendar(pool->date(), pool->itemArray().value_or(std::vector<std::string>()));
}

// Gives "1" when the calendar is for the record's own date and lists this stock, otherwise "0".
// The first answer is kept, and later calls return it whatever calendar they bring.
std::string ItemReport::anpanWithCalendar(int32_t calendarDate, const std::vector<std::string>& itemArray) {
    {
        std::lock_guard guard(m_textMutex);
        if (!m_anpan.empty()) {
            return m_anpan;
        }
    }
    const int32_t date = m_dateValue.load();
    std::string answer;
    // Two unset dates are both 0 and would compare equal, hence the separate test for zero.
    if (calendarDate != 0 && calendarDate == date) {
        const std::string code = stockCode();
        answer = std::find(itemArray.begin(), itemArray.end(), code) != itemArray.end() ? "1" : "0";
    } else if (date != 0) {
        answer = "0";
    } else {
        // No date yet: the next read tries again.
        return std::string();
    }
    std::lock_guard guard(m_textMutex);
    // Two first readers may race here; the first answer stands.
    if (m_anpan.empty()) {
        m_anpan = std::move(answer);
        // Only the reader that stored the answer counts a change. m_textMutex is still held here,
        // so noteChanged must not take it.
        noteChanged();
    }
    return m_anpan;
}

std::optional<std::string> ItemReport::stockName() const {
    const auto owner = stock();
    if (!owner) {
        return std::nullopt;
    }
    return owner->baseInfo()->name();
}

int32_t ItemReport::lot() const {
    const auto owner = stock();
    return owner ? owner->baseInfo()->msgs() : 0;
}

// Reads the fields one after another under no common lock, so an update may land between two of
// them; snapshot handles that with its stamp.
QuoteReport ItemReport::report() const {
    QuoteReport::Fields fields;
    fields.cMarketStates = cMarketStates();
    fields.rzrq = rzrq();
    fields.gk = gk();
    fields.isVCM = isVCM();
    fields.isCAS = isCAS();
    fields.isPOS = isPOS();
    fields.offerPrice = offerPrice();
    fields.date = date();
    fields.time = time();
    fields.prevclose = prevclose();
    fields.nominal = nominal();
    fields.chg = chg();
    fields.chgPer = chgPer();
    fields.open = open();
    fields.high = high();
    fields.low = low();
    fields.hsl = hsl();
    fields.ssl = ssl();
    fields.shakePer = shakePer();
    fields.mgsy = mgsy();
    fields.lb = lb();
    fields.lbKnown = lbKnown();
    fields.h52 = h52();
    fields.l52 = l52();
    fields.csz = csz();
    fields.cxd = cxd();
    fields.cpp = cpp();
    fields.avgPrice = avgPrice();
    fields.tickCount = tickCount();
    fields.jzc = jzc();
    fields.fZtjg = fZtjg();
    fields.fDtjg = fDtjg();
    fields.hgt = hgt();
    fields.fshijinglv = fshijinglv();
    fields.nzongbi = nzongbi();
    fields.nmembernum = nmembernum();
    fields.hk_csz = hk_csz();
    fields.hk_cxd = hk_cxd();
    fields.hk_cpp = hk_cpp();
    fields.ltgb = ltgb();
    fields.zgb = zgb();
    fields.shares = shares();
    fields.turnover = turnover();
    fields.totalValue = totalValue();
    fields.ltTotalValue = ltTotalValue();
    fields.lp = lp();
    fields.wp = wp();
    fields.stockCode = stockCode();
    fields.freeText = freeText();
    fields.marketStates = marketStates();
    fields.currencyCode = currencyCode();
    fields.anpan = anpan();
    fields.strRong = strRong();
    fields.strGu = strGu();
    fields.strTong = strTong();
    fields.stockName = stockName();
    fields.lot = lot();
    copyBid_Ask(&fields.bid_ask);
    if (const auto owner = stock()) {
        if (const auto base = owner->baseInfo()) {
            // A private copy, so later edits to the stock's base information do not show in a
            // finished report.
            fields.baseInfo = std::make_shared<const ItemBaseInfo>(*base);
        }
        fields.warrantInfo = owner->warrantInfo();
    }
    return QuoteReport(std::move(fields));
}

// Returns the cached copy while nothing has changed, otherwise makes a new one. If the count goes
// from 7 to 8 during copying, the copy is stored under 7 and the next call rebuilds it.
std::shared_ptr<const QuoteReport> ItemReport::snapshot() const {
    // Stamped before the copy: a change that lands while it is taken leaves the stamp behind the count.
    const uint64_t stamp = changes();
    {
        std::lock_guard guard(m_snapshotMutex);
        // A copy made while the stock lived carries its base information; once the stock is gone it must not.
        if (m_snapshot && m_snapshotChanges == stamp &&
            (m_snapshot->baseInfo() != nullptr) == !m_stock.expired()) {
            return m_snapshot;
        }
    }
    // Made outside the lock, which so stays below every other; two readers that race here each make one and
    // the later store stands, with its own stamp.
    auto made = std::make_shared<const QuoteReport>(report());
    std::lock_guard guard(m_snapshotMutex);
    m_snapshot = made;
    m_snapshotChanges = stamp;
    return made;
}

// Formats the current figures as labelled text. The arguments must keep the order of the
// placeholders, since they are matched by position alone.
std::string ItemReport::description() const {
    return fmt::format(
        "昨收{}  今开{}\n最高{}  最低{}\n现价{}  振幅{}\n成交量{}   成交金额{}\n"
        "涨跌{}  涨跌幅{}\n内盘{} 外盘{}\n量比{} 换手率{}\n市值{} 净资产{}",
        fixed2(prevclose()), fixed2(open()), fixed2(high()), fixed2(low()), fixed2(nominal()),
        fixed2(shakePer()), fixed2(shares()), fixed2(turnover()), fixed2(chg()), fixed2(chgPer()), lp(), wp(),
        fixed2(lb()), fixed2(hsl()), fixed2(totalValue()), fixed2(jzc()));
}

}  // namespace kq
