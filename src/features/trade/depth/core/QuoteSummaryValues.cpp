/*
 * Builds the summary panel's texts from a picked snapshot record, a cached report or a push. Each
 * load checks entitlement first, then the reduced display, and only then formats the full values.
 * The outcome tells the caller how much to overwrite: whole-panel loads also set name, code and
 * refresh state, which pushes leave alone. The class keeps no state between loads, and rights are
 * asked again each time.
 */
#include "features/trade/depth/core/QuoteSummaryValues.h"

#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/QuoteReportSnapshot.h"

#include <cstdio>

namespace kq {

namespace {

constexpr const char* kNoSummaryValue = "--";
using Values = QuoteSummaryValues;

// Without a type callback the result is -1, which matches none of the types tested below, so
// neither basic-price rule applies.
int32_t typeOf(const std::string& code, const TradingQuoteRights& rights) {
    return rights.stockType ? rights.stockType(code) : -1;
}

// An absent permission callback means entitled; an absent type callback only passes an empty type
// on.
bool entitled(const std::string& code, const TradingQuoteRights& rights) {
    const std::string type = rights.securityType ? rights.securityType(code) : std::string();
    return !rights.hasChannelPermission || rights.hasChannelPermission(code, type);
}

// Either condition is enough. An absent time-sharing callback does not restrict, whereas an absent
// US permission callback does, through isUSBMPStock.
bool reduced(const std::string& code, const TradingQuoteRights& rights) {
    return Values::isUSBMPStock(code, rights) ||
           (rights.hasOverSeaInFSPermission && !rights.hasOverSeaInFSPermission(code));
}

std::string price(const std::string& code, float value) {
    return ReportBase::formatPrice(std::string_view(code), static_cast<double>(value));
}

std::string big(double value) {
    return ReportBase::ZXG_alloc_bigFloatPrecision_2(value);
}

// The flag makes the caller apply both fields even when the name is empty, so a name left from the
// previous stock does not stay.
void nameAndCode(Values& values, const std::string& code, const TradingQuoteRights& rights) {
    values.setsNameAndCode = true;
    values.name = rights.stockName ? rights.stockName(code) : std::string();
    values.code = ReportBase::getStockTypeWithCode(code);
}

// Only the previous close is formatted. It is also kept as a number in previous, while last stays
// 0 because the last price is withheld.
Values reducedDisplay(const std::string& code, float prevClose, const TradingQuoteRights& rights) {
    Values values;
    values.outcome = Values::Outcome::Reduced;
    nameAndCode(values, code, rights);
    values.prevClose = price(code, prevClose);
    values.nominal = values.change = values.changePercent = values.high = values.open = values.low =
        values.turnover = values.volume = kNoSummaryValue;
    values.neutralColor = true;
    values.previous = prevClose;
    return values;
}

// The text fields stay empty and showRefresh stays unset; the outcome alone carries the
// instruction to empty the panel.
Values clean() {
    Values values;
    values.outcome = Values::Outcome::Clean;
    return values;
}

}  // namespace

std::string QuoteSummaryValues::percentText(float value) {
    // The largest float needs 39 digits before the point; with sign, decimals and percent sign
    // that still fits in 64 characters. For example, -1.234 becomes "-1.23%".
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(value));
    return text;
}

bool QuoteSummaryValues::isUSBMPStock(const std::string& code, const TradingQuoteRights& rights) {
    // Type 8 counts as basic price unless the callback exists and grants permission, so an absent
    // callback restricts.
    return typeOf(code, rights) == 8 && !(rights.hasUSAPermission && rights.hasUSAPermission());
}

bool QuoteSummaryValues::isHKBMPStock(const std::string& code, const TradingQuoteRights& rights) {
    const int32_t type = typeOf(code, rights);
    // Unlike the US rule, an absent authority callback gives false here, and the refresh button is
    // then not shown.
    return (type == 4 || type == 5 || type == 6) && rights.hkAuthority &&
           rights.hkAuthority() == TradingQuoteRights::kHkBasicPrice;
}

QuoteSummaryValues QuoteSummaryValues::loadSnapshot(const std::string& code,
                                                    const QuoteSummarySnapshot& snapshot,
                                                    const TradingQuoteRights& rights) {
    // Entitlement comes before the reduced test, since the reduced display would still reveal name
    // and previous close.
    if (!entitled(code, rights)) {
        return clean();
    }
    // Worked out before the branch because the reduced display carries the refresh state too.
    const bool refresh = isHKBMPStock(code, rights);
    if (reduced(code, rights)) {
        Values values = reducedDisplay(code, snapshot.prvClose, rights);
        values.showRefresh = refresh;
        return values;
    }
    Values values;
    values.outcome = Outcome::Full;
    values.showRefresh = refresh;
    nameAndCode(values, code, rights);
    values.neutralColor = false;
    values.last = snapshot.nominal;
    values.previous = snapshot.prvClose;
    values.nominal = price(code, snapshot.nominal);
    // Change and per cent are taken as the record gives them; only loadPush calculates the per
    // cent itself.
    values.change = price(code, snapshot.zde);
    values.changePercent = percentText(snapshot.zdf);
    values.high = price(code, snapshot.high);
    values.open = price(code, snapshot.open);
    values.low = price(code, snapshot.low);
    values.prevClose = price(code, snapshot.prvClose);
    values.turnover = big(snapshot.turnover);
    values.volume = big(snapshot.share);
    return values;
}

QuoteSummaryValues QuoteSummaryValues::loadReport(const QuoteReport* report,
                                                  const TradingQuoteRights& rights) {
    // The converted quote is a temporary that lasts until the inner call has returned; the result
    // must not keep a pointer to it.
    return loadReport(report ? screenQuoteOfReport(*report).get() : nullptr, rights);
}

QuoteSummaryValues QuoteSummaryValues::loadReport(const QuoteSnapshot* quote,
                                                  const TradingQuoteRights& rights) {
    // The default outcome is Unchanged, so a missing report leaves the panel's present contents in
    // place.
    if (!quote) {
        return Values{};
    }
    const std::string& code = quote->code;
    if (!entitled(code, rights)) {
        return clean();
    }
    const bool refresh = isHKBMPStock(code, rights);
    if (reduced(code, rights)) {
        Values values = reducedDisplay(code, quote->value(QuoteSnapshot::kPrevClose), rights);
        values.showRefresh = refresh;
        return values;
    }
    Values values;
    values.outcome = Outcome::Full;
    values.showRefresh = refresh;
    nameAndCode(values, code, rights);
    // A stock the name lookup does not know shows no code either; loadSnapshot keeps the code in
    // that case.
    if (values.name.empty()) {
        values.code.clear();
    }
    values.neutralColor = false;
    values.last = quote->value(QuoteSnapshot::kLast);
    values.previous = quote->value(QuoteSnapshot::kPrevClose);
    values.nominal = price(code, quote->value(QuoteSnapshot::kLast));
    values.change = price(code, quote->change);
    values.changePercent = percentText(quote->changePercent);
    values.high = price(code, quote->value(QuoteSnapshot::kHigh));
    values.open = price(code, quote->value(QuoteSnapshot::kOpen));
    values.low = price(code, quote->value(QuoteSnapshot::kLow));
    values.prevClose = price(code, quote->value(QuoteSnapshot::kPrevClose));
    values.turnover = big(quote->turnover);
    values.volume = big(quote->shares);
    return values;
}

QuoteSummaryValues QuoteSummaryValues::loadPush(const QuoteReport& report, const TradingQuoteRights& rights) {
    // The quote is dereferenced without a check, so the conversion has to yield one for a report.
    // It stays alive until the inner call returns.
    return loadPush(*screenQuoteOfReport(report), rights);
}

QuoteSummaryValues QuoteSummaryValues::loadPush(const QuoteSnapshot& quote,
                                                const TradingQuoteRights& rights) {
    const std::string& code = quote.code;
    if (!entitled(code, rights)) {
        return clean();
    }
    // Returning Unchanged instead of the reduced values keeps pushed prices away from the "--"
    // texts that a whole-panel load put there.
    if (reduced(code, rights)) {
        return Values{};
    }
    Values values;
    values.outcome = Outcome::Full;
    values.neutralColor = false;
    const float last = quote.value(QuoteSnapshot::kLast);
    const float previous = quote.value(QuoteSnapshot::kPrevClose);
    values.last = last;
    values.previous = previous;
    values.nominal = price(code, last);
    // With no last price the change would come out as the whole previous close, so a fixed zero
    // text is shown.
    values.change = last == 0 ? std::string("0.00") : price(code, quote.change);
    // Last 10.5 and previous close 10 give 0.5 * 100 / 10, shown as "5.00%". Testing both for 0
    // avoids a division by zero and a false -100%.
    values.changePercent = previous == 0 || last == 0 ? std::string("0.00%")
                                                      : percentText((last - previous) * 100.0f / previous);
    values.high = price(code, quote.value(QuoteSnapshot::kHigh));
    values.open = price(code, quote.value(QuoteSnapshot::kOpen));
    values.low = price(code, quote.value(QuoteSnapshot::kLow));
    values.prevClose = price(code, previous);
    values.turnover = big(quote.turnover);
    values.volume = big(quote.shares);
    return values;
}

}  // namespace kq
