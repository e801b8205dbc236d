/*
 * Formats one quote into display strings, most of them paired with a number whose sign picks the
 * colour. A last price of 0 counts as no price and gives "--" or no rows, and shareTitle() tests
 * the previous close in the same way. The functions keep no state: titlePrice() and reportRows()
 * share changeText(), and bidAsk() builds its ten levels with levelText().
 */
#include "features/brokerqueue/core/DalishiBlockTexts.h"

#include "foundation/Preferences.h"
#include "marketdata/model/records/ReportBase.h"

#include <cmath>
#include <cstdio>

namespace kq {

namespace {

// Only a rise gets a sign added here; zero and falls keep the formatter's text.
std::string signedPrice(const std::string& code, float value) {
    std::string text = ReportBase::formatPrice(code, value);
    return value > 0 ? "+" + text : text;
}

// The quantities come in lots: the rows and the bar count hundreds, cut in single precision.
float hundreds(float quantity) {
    // 12.5 gives 1250, and 0.129 gives 12, as the rest is cut off.
    return std::floor(quantity * 100.0f);
}

std::string intText(int64_t value) {
    return std::to_string(value);
}

}  // namespace

DalishiBlockTexts::Text DalishiBlockTexts::titlePrice(const DalishiQuote& quote) {
    if (quote.nominal == 0) {
        return {std::string(kEmpty), 0, false};
    }
    const std::string text = Preferences::getArrowStringWithNomailPrice(quote.nominal, quote.prevclose) +
                             ReportBase::formatPrice(quote.stockCode, quote.nominal) + " " +
                             changeText(quote.stockCode, quote.chg, quote.chgPer);
    // The colour follows the last price against the previous close, while the printed change comes
    // from the quote's own chg.
    return {text, quote.nominal - quote.prevclose, false};
}

std::optional<std::string> DalishiBlockTexts::shareTitle(const std::string& code, const std::string& name,
                                                         const std::optional<DalishiQuote>& quote) {
    if (code.empty()) return std::nullopt;
    const std::string display = ReportBase::getStockTypeWithCode(code);
    // Without a previous close the price part is left out, and the code follows the name after a
    // space instead of in brackets.
    if (!quote || quote->prevclose == 0) return name.empty() ? display : name + " " + display;
    const std::string security = name.empty() ? display : name + "(" + display + ")";
    return security + " " + ReportBase::localizedText("Market_zuixinjia") + ":" +
           ReportBase::formatPrice(code, quote->nominal) + " " + ReportBase::localizedText("涨跌幅") + ":" +
           ReportBase::formatStringWithFloatValue(quote->chgPer, true, true);
}

std::string DalishiBlockTexts::changeText(const std::string& code, float chg, float chgPer) {
    return signedPrice(code, chg) + "(" + ReportBase::formatStringWithFloatValue(chgPer, true, true) + ")";
}

std::optional<std::array<DalishiBlockTexts::Text, DalishiBlockTexts::kReportRows>>
DalishiBlockTexts::reportRows(const DalishiQuote& quote) {
    if (quote.nominal == 0) {
        return std::nullopt;
    }
    const std::string& code = quote.stockCode;
    const float prev = quote.prevclose;
    const float rise = quote.nominal - prev;
    // Colours a price by its distance from the previous close: with prev 8.00, an open of 8.20 has
    // tone +0.20 and a low of 7.90 has -0.10.
    auto price = [&](float value) { return Text{ReportBase::formatPrice(value, code), value - prev, false}; };
    char pe[64];
    std::snprintf(pe, sizeof pe, "%.2f", static_cast<double>(quote.ssl));
    std::array<Text, kReportRows> rows;
    // The index is the row's place from the top, counted from 0, so the order of these entries is
    // the order on screen.
    rows[0] = {Preferences::getArrowStringWithNomailPrice(quote.nominal, prev) +
                   ReportBase::formatPrice(code, quote.nominal),
               rise, false};
    rows[1] = {changeText(code, quote.chg, quote.chgPer), rise, false};
    rows[2] = price(quote.open);
    rows[3] = {ReportBase::formatPrice(prev, code), 0, true};
    rows[4] = {ReportBase::ZXG_alloc_bigFloatPrecision_2(quote.shares), 0, false};
    rows[5] = {ReportBase::ZXG_alloc_bigFloatPrecision_2(quote.turnover), 0, false};
    rows[6] = {quote.lot == 0 ? std::string(kEmpty) : intText(quote.lot), 0, false};
    rows[7] = price(quote.high);
    rows[8] = price(quote.low);
    rows[9] = {quote.ssl == 0 ? std::string(kEmpty) : std::string(pe), 0, false};
    rows[10] = {intText(quote.tickCount), 0, false};
    return rows;
}

std::string DalishiBlockTexts::priceStepText(const std::string& code, float nominal) {
    const std::string step = ReportBase::formatPrice(ReportBase::spreadForStockCode(code, nominal), code);
    return ReportBase::localizedText("价差") + "  " + step + "/" + step;
}

std::string DalishiBlockTexts::levelText(float quantity, int16_t brokers) {
    char count[16];
    // %3d pads but does not cut: 12 gives one leading space, 1234 takes four places. The longest
    // int16_t needs six characters, which the buffer holds.
    std::snprintf(count, sizeof count, "%3d", static_cast<int>(brokers));
    return ReportBase::ZXG_alloc_bigFloatPrecision_2(hundreds(quantity)) + "(" + count + ")";
}

DalishiBlockTexts::BidAsk DalishiBlockTexts::bidAsk(const DalishiQuote& quote) {
    const BidAskLadder& ladder = quote.ladder;
    BidAsk out;
    out.priceStep = priceStepText(quote.stockCode, quote.nominal);
    out.bestBid = ReportBase::formatPrice(ladder.bid[0], quote.stockCode);
    out.bestAsk = ReportBase::formatPrice(ladder.ask[0], quote.stockCode);
    float bidSum = 0;
    float askSum = 0;
    // Only the first five of the ten levels feed the bar, each cut to a whole number before it is
    // added.
    for (size_t level = 0; level < 5; ++level) {
        bidSum += hundreds(ladder.BidQunlity[level]);
        askSum += hundreds(ladder.AskQunlity[level]);
    }
    // With bids of 300 and asks of 100 the share is 1 - 100/400 = 0.75. Two empty sides give 0/0,
    // which is not finite, so bidShare stays absent.
    const float share = 1.0f - askSum / (bidSum + askSum);
    if (std::isfinite(share)) {
        out.bidShare = share;
    }
    for (size_t level = 0; level < kLevels; ++level) {
        out.bidRows[level] = levelText(ladder.BidQunlity[level], ladder.BidBrokerSize[level]);
        out.askRows[level] = levelText(ladder.AskQunlity[level], ladder.AskBrokerSize[level]);
    }
    return out;
}

}  // namespace kq
