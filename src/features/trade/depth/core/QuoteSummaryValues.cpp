#include "features/trade/depth/core/QuoteSummaryValues.h"

#include "marketdata/model/records/ItemReport.h"
#include "marketdata/model/records/ReportBase.h"

#include <cstdio>

namespace kq {

namespace {

constexpr const char* kNoSummaryValue = "--";
using Values = QuoteSummaryValues;

int32_t typeOf(const std::string& code, const TradingQuoteRights& rights) {
    return rights.stockType ? rights.stockType(code) : -1;
}

bool entitled(const std::string& code, const TradingQuoteRights& rights) {
    const std::string type = rights.securityType ? rights.securityType(code) : std::string();
    return !rights.hasChannelPermission || rights.hasChannelPermission(code, type);
}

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

void nameAndCode(Values& values, const std::string& code, const TradingQuoteRights& rights) {
    values.setsNameAndCode = true;
    values.name = rights.stockName ? rights.stockName(code) : std::string();
    values.code = ReportBase::getStockTypeWithCode(code);
}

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

Values clean() {
    Values values;
    values.outcome = Values::Outcome::Clean;
    return values;
}

}  // namespace

std::string QuoteSummaryValues::percentText(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(value));
    return text;
}

bool QuoteSummaryValues::isUSBMPStock(const std::string& code, const TradingQuoteRights& rights) {
    return typeOf(code, rights) == 8 && !(rights.hasUSAPermission && rights.hasUSAPermission());
}

bool QuoteSummaryValues::isHKBMPStock(const std::string& code, const TradingQuoteRights& rights) {
    const int32_t type = typeOf(code, rights);
    return (type == 4 || type == 5 || type == 6) && rights.hkAuthority &&
           rights.hkAuthority() == TradingQuoteRights::kHkBasicPrice;
}

QuoteSummaryValues QuoteSummaryValues::loadSnapshot(const std::string& code,
                                                    const QuoteSummarySnapshot& snapshot,
                                                    const TradingQuoteRights& rights) {
    if (!entitled(code, rights)) {
        return clean();
    }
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

QuoteSummaryValues QuoteSummaryValues::loadReport(const ItemReport* report,
                                                  const TradingQuoteRights& rights) {
    if (!report) {
        return Values{};
    }
    const std::string code = report->stockCode();
    if (!entitled(code, rights)) {
        return clean();
    }
    const bool refresh = isHKBMPStock(code, rights);
    if (reduced(code, rights)) {
        Values values = reducedDisplay(code, report->prevclose(), rights);
        values.showRefresh = refresh;
        return values;
    }
    Values values;
    values.outcome = Outcome::Full;
    values.showRefresh = refresh;
    nameAndCode(values, code, rights);
    if (values.name.empty()) {
        values.code.clear();
    }
    values.neutralColor = false;
    values.last = report->nominal();
    values.previous = report->prevclose();
    values.nominal = price(code, report->nominal());
    values.change = price(code, report->chg());
    values.changePercent = percentText(report->chgPer());
    values.high = price(code, report->high());
    values.open = price(code, report->open());
    values.low = price(code, report->low());
    values.prevClose = price(code, report->prevclose());
    values.turnover = big(report->turnover());
    values.volume = big(report->shares());
    return values;
}

QuoteSummaryValues QuoteSummaryValues::loadPush(const ItemReport& report, const TradingQuoteRights& rights) {
    const std::string code = report.stockCode();
    if (!entitled(code, rights)) {
        return clean();
    }
    if (reduced(code, rights)) {
        return Values{};
    }
    Values values;
    values.outcome = Outcome::Full;
    values.neutralColor = false;
    const float last = report.nominal();
    const float previous = report.prevclose();
    values.last = last;
    values.previous = previous;
    values.nominal = price(code, last);
    values.change = last == 0 ? std::string("0.00") : price(code, report.chg());
    values.changePercent = previous == 0 || last == 0 ? std::string("0.00%")
                                                      : percentText((last - previous) * 100.0f / previous);
    values.high = price(code, report.high());
    values.open = price(code, report.open());
    values.low = price(code, report.low());
    values.prevClose = price(code, previous);
    values.turnover = big(report.turnover());
    values.volume = big(report.shares());
    return values;
}

}  // namespace kq
