/*
 * Works out the cells of one row from whichever source applies: a spread reads its combination
 * snapshot, other rows the day snapshot or, for several night figures, the night-trade record. The
 * getters test for a spread first, then for night, then fall through to the day. A figure of 0
 * counts as absent and gives an empty text or the bare night mark, while colours fall back to the
 * one for 0. Texts and colours are computed on each call, so new data shows at the next read; the
 * spread name alone is kept.
 */
#include "features/boards/core/KQQiZhiTableViewModel.h"

#include "features/boards/core/KQQiZhiModel.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Response.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet.h"

#include <cmath>
#include <cstdio>

namespace kq {

namespace {

// A letter's position is its month counted from 0: H stands at 2, so March.
constexpr std::string_view kMonthLetters = "FGHJKMNQUVXZ";

std::string wholeNumber(double value) {
    // Room for any finite float, whose largest value has 39 digits; snprintf cuts whatever would
    // not fit.
    char text[64];
    // A value that rounds to nothing is "0", not "-0" (a currency contract a fraction under its index).
    std::snprintf(text, sizeof text, "%.0f", std::nearbyint(value) == 0 ? 0.0 : value);
    return text;
}

std::string nightValue(std::string text) {
    return text + " " + std::string(KQQiZhiTableViewModel::kNightMark);
}

std::string priceAndQuantity(float price, float quantity) {
    char volume[64];
    // The product is taken in double and padded with blanks on the left to at least 12 characters:
    // a quantity of 5 gives nine blanks and "500".
    std::snprintf(volume, sizeof volume, "%12.0f", static_cast<double>(quantity) * 100);
    return ReportBase::g_formatPrice(price) + "(" + volume + ")";
}

}  // namespace

std::shared_ptr<KQQiZhiTableViewModel> KQQiZhiTableViewModel::objectWithType(int64_t type) {
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<KQQiZhiTableViewModel>(new KQQiZhiTableViewModel(type));
}

std::optional<std::string> KQQiZhiTableViewModel::getMonth(char letter, uint64_t lang) {
    const size_t found = kMonthLetters.find(letter);
    // With the fallback to 1 the index passed on stays within 0 to 11, and the result holds a
    // name.
    const int64_t month = found == std::string_view::npos ? 1 : static_cast<int64_t>(found) + 1;
    return KQQiZhiModel::getMonth(month - 1, lang);
}

void KQQiZhiTableViewModel::setCodeDate(KQQiZhiStockCodeDate value) {
    // The code is copied before `value` is moved from; the other way round it would be read from a
    // moved-from record.
    m_stockCode = value.stockCode();
    m_codeDate = std::move(value);
}

const std::string& KQQiZhiTableViewModel::stockName(uint64_t lang) {
    // A name once derived or set is returned as it stands, whatever language is asked for later.
    if (m_stockName) {
        return *m_stockName;
    }
    const size_t slash = m_stockCode.find('/');
    if (slash == std::string::npos) {
        // The function returns a reference, so the empty text needs static storage. It is not kept
        // as the name, so a spread code set later can still be derived.
        static const std::string none;
        return none;
    }
    const std::string first = m_stockCode.substr(0, slash);
    const std::string second = m_stockCode.substr(slash + 1);
    // The first leg's letter comes before its year digit; the second leg starts with its letter.
    const char firstLetter = first.size() >= 2 ? first[first.size() - 2] : '\0';
    const char secondLetter = second.empty() ? '\0' : second.front();
    m_stockName = getMonth(firstLetter, lang).value_or("") + "/" + getMonth(secondLetter, lang).value_or("") +
                  "(" + m_stockCode + ")";
    return *m_stockName;
}

std::string KQQiZhiTableViewModel::strPrevClose(bool night) const {
    if (isCombo()) return m_combData ? m_combData->strPrevClose() : std::string();
    if (night) {
        // A missing record and a close of 0 end alike, as the bare mark.
        const float close = m_nightTradeData ? m_nightTradeData->fPreClose() : 0;
        return close == 0 ? std::string(kNightMark) : nightValue(ReportBase::g_formatPrice(close));
    }
    if (!m_snapshot || m_snapshot->prvClose() == 0) return {};
    return ReportBase::g_formatPrice(m_snapshot->prvClose());
}

std::string KQQiZhiTableViewModel::strNomaiol(bool night) const {
    if (isCombo()) return m_combData ? m_combData->strNomaiol() : std::string();
    // Needed by night too: without a last price in the snapshot the cell stays empty, even when a
    // night volume has arrived.
    if (!m_snapshot || m_snapshot->nominal() == 0) return {};
    const std::string price = ReportBase::g_formatPrice(m_snapshot->nominal());
    // Night changes just the bracketed volume; the price still comes from the snapshot.
    if (night) {
        const float volume = m_nightTradeData ? m_nightTradeData->fTurnover() : 0;
        return price + "(" + nightValue(ReportBase::ZXG_alloc_bigFloatPrecision_2(volume, 0, 12)) + ")";
    }
    return price + "(" + ReportBase::ZXG_alloc_bigFloatPrecision_2(m_snapshot->share(), 0, 12) + ")";
}

std::string KQQiZhiTableViewModel::strBid() const {
    if (isCombo()) return m_combData ? m_combData->strBid() : std::string();
    // The index row shows no bid, and a best bid price of 0 counts as no bid.
    if (m_type == kTypeIndex || !m_snapshot || m_snapshot->buyPrice1() == 0) return {};
    return priceAndQuantity(m_snapshot->buyPrice1(), m_snapshot->buyVolume1());
}

std::string KQQiZhiTableViewModel::strAsk() const {
    if (isCombo()) return m_combData ? m_combData->strAsk() : std::string();
    if (m_type == kTypeIndex || !m_snapshot || m_snapshot->sellPrice1() == 0) return {};
    return priceAndQuantity(m_snapshot->sellPrice1(), m_snapshot->sellVolume1());
}

std::string KQQiZhiTableViewModel::strZd() const {
    if (isCombo()) return m_combData ? m_combData->strZd() : std::string();
    // The last price decides, not the change, so an unchanged price still shows its change of 0.
    if (!m_snapshot || m_snapshot->nominal() == 0) return {};
    return ReportBase::g_formatPrice(m_snapshot->zde(), true, false);
}

std::string KQQiZhiTableViewModel::strZdf() const {
    if (isCombo()) return m_combData ? m_combData->strZdf() : std::string();
    if (!m_snapshot || m_snapshot->nominal() == 0) return {};
    return ReportBase::formatStringWithFloatValue(m_snapshot->zdf(), false, true);
}

std::optional<float> KQQiZhiTableViewModel::premium() const {
    if (m_type == kTypeIndex || m_type == kTypeCombo || !m_snapshot) return std::nullopt;
    // The lock keeps the product alive while its index snapshot is read; a product already
    // destroyed gives no premium.
    const auto product = m_weakModel.lock();
    if (!product || !product->corrSnapshot()) return std::nullopt;
    const float last = m_snapshot->nominal();
    const float index = product->corrSnapshot()->nominal();
    // With an index of 0 the whole price would pass for the premium. With both present, 17050
    // against 17000 gives 50, and a contract below its index gives a negative number.
    if (last == 0 || index == 0) return std::nullopt;
    return last - index;
}

std::string KQQiZhiTableViewModel::strWater() const {
    const auto value = premium();
    return value ? wholeNumber(*value) : std::string();
}

std::string KQQiZhiTableViewModel::strTurnover(bool night) const {
    if (isCombo()) return m_combData ? m_combData->strTurnover() : std::string();
    if (m_type == kTypeIndex) return {};
    if (night) {
        // By night this column comes from fOI; the record's fTurnover is already used by
        // strNomaiol.
        const float interest = m_nightTradeData ? m_nightTradeData->fOI() : 0;
        return interest == 0 ? std::string(kNightMark) : nightValue(wholeNumber(interest));
    }
    if (!m_snapshot || m_snapshot->turnover() == 0) return {};
    return wholeNumber(m_snapshot->turnover());
}

std::string KQQiZhiTableViewModel::strHigh(bool night) const {
    if (isCombo()) return m_combData ? m_combData->strHigh() : std::string();
    if (night) {
        const float high = m_nightTradeData ? m_nightTradeData->fHigh() : 0;
        return high == 0 ? std::string(kNightMark) : nightValue(ReportBase::g_formatPrice(high));
    }
    if (!m_snapshot || m_snapshot->high() == 0) return {};
    return ReportBase::g_formatPrice(m_snapshot->high());
}

std::string KQQiZhiTableViewModel::strLow(bool night) const {
    if (isCombo()) return m_combData ? m_combData->strLow() : std::string();
    if (night) {
        const float low = m_nightTradeData ? m_nightTradeData->fLow() : 0;
        return low == 0 ? std::string(kNightMark) : nightValue(ReportBase::g_formatPrice(low));
    }
    if (!m_snapshot || m_snapshot->low() == 0) return {};
    return ReportBase::g_formatPrice(m_snapshot->low());
}

ThemeColor KQQiZhiTableViewModel::BidColor() const {
    if (isCombo()) return m_combData ? m_combData->BidColor() : ThemeColor::colorWithValue(0);
    // The sign of the distance to the previous close picks the colour: a bid of 101 against 100
    // passes 1.
    return ThemeColor::colorWithValue(m_snapshot ? m_snapshot->buyPrice1() - m_snapshot->prvClose() : 0);
}

ThemeColor KQQiZhiTableViewModel::AskColor() const {
    if (isCombo()) return m_combData ? m_combData->AskColor() : ThemeColor::colorWithValue(0);
    return ThemeColor::colorWithValue(m_snapshot ? m_snapshot->sellPrice1() - m_snapshot->prvClose() : 0);
}

ThemeColor KQQiZhiTableViewModel::zdfColor() const {
    if (isCombo()) return m_combData ? m_combData->zdfColor() : ThemeColor::colorWithValue(0);
    // Coloured by the change that strZd prints, so a percentage rounded to zero does not matter
    // here.
    return ThemeColor::colorWithValue(m_snapshot ? m_snapshot->zde() : 0);
}

ThemeColor KQQiZhiTableViewModel::waterColor() const {
    // A row without a premium takes the same colour as a premium of 0.
    return ThemeColor::colorWithValue(premium().value_or(0));
}

ThemeColor KQQiZhiTableViewModel::highColor(bool night) const {
    if (isCombo()) return m_combData ? m_combData->highColor() : ThemeColor::colorWithValue(0);
    if (night) {
        // Night highs are measured against the night record's own previous close, not the
        // snapshot's, so the two sessions do not mix.
        return ThemeColor::colorWithValue(
            m_nightTradeData ? m_nightTradeData->fHigh() - m_nightTradeData->fPreClose() : 0);
    }
    return ThemeColor::colorWithValue(m_snapshot ? m_snapshot->high() - m_snapshot->prvClose() : 0);
}

ThemeColor KQQiZhiTableViewModel::lowColor(bool night) const {
    if (isCombo()) return m_combData ? m_combData->lowColor() : ThemeColor::colorWithValue(0);
    if (night) {
        // The same night reference as for the high: a low of 98 against a close of 100 passes -2.
        return ThemeColor::colorWithValue(
            m_nightTradeData ? m_nightTradeData->fLow() - m_nightTradeData->fPreClose() : 0);
    }
    return ThemeColor::colorWithValue(m_snapshot ? m_snapshot->low() - m_snapshot->prvClose() : 0);
}

}  // namespace kq
