/*
 * Produces the text of one IPO table cell from a column identifier, a record and the broker code.
 * text() runs down the identifiers, and the first match decides the field and its format, with
 * branches for ZQK and WUE. An empty optional means the field is missing and displayText() turns
 * it into "--"; an empty string is a deliberate blank and stays blank.
 */
#include "features/trade/ipo/core/IpoCellTexts.h"

#include "features/trade/orders/core/TradeListCells.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"
#include "trade/brokers/TraderTools.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace kq {

namespace {

// Single precision, good for about seven digits; use ipoDouble() where cents of large amounts
// matter.
float ipoFloat(const std::optional<std::string>& field) {
    return TradeListCells::numberOf(field);
}

double ipoDouble(const std::optional<std::string>& field) {
    if (!field) return 0;
    char* end = nullptr;
    const double value = std::strtod(field->c_str(), &end);
    // Text without a leading number, and values that are infinite or not a number, count as 0.
    // strtod() stops at the first character it cannot use, so "1,234" reads as 1.
    return end == field->c_str() || !std::isfinite(value) ? 0 : value;
}

std::string ipoTwoDecimals(double value) {
    return fmt::format("{:.2f}", value);
}

std::string ipoWord(std::string_view key) {
    return LocalizedString(key);
}

std::optional<std::string> ipoLoanKind(const TradeStuctData& record, std::string_view org) {
    // WUE states the kind in the record. For other brokers it is inferred, the ratio before the
    // amount, so a record with both shows the ratio wording.
    if (org == "WUE") {
        const auto type = record.apply_type().value_or("");
        if (type == "1") return ipoWord("现金申购");
        if (type == "2") return ipoWord("融资申购");
        return std::string("--");
    }
    if (ipoFloat(record.loan_ratio()) > 0) return ipoWord("P(按比例融资)");
    if (ipoFloat(record.loanamount()) > 0) return ipoWord("C(按现金融资)");
    return std::string("--");
}

}  // namespace

std::string IpoCellTexts::shortForm(float value) {
    if (!std::isfinite(value)) return "0";
    // From ten million on, the seven-digit format below would switch to an exponent: 12345678
    // would read "1.234568e+07".
    if (std::fabs(value) >= 1e7f) return fmt::format("{:.0f}", static_cast<double>(value));
    // Seven significant digits hide the rounding of a float, so 0.1f reads "0.1" and not
    // "0.100000001".
    std::string text = fmt::format("{:.7g}", static_cast<double>(value));
    // Negative zero would otherwise show its sign.
    return text == "-0" ? "0" : text;
}

std::optional<std::string> IpoCellTexts::stockName(const TradeStuctData& record,
                                                   const TradeNameLookup& names) {
    const int32_t market = TraderTools::getMarketSignToMarkettyid(record.market_code().value_or(""));
    const std::string full = TraderTools::allocString_Short2FullCode(record.stock_code(), market);
    // The security master's name wins; the record's own name serves when no lookup is set or it
    // finds nothing.
    if (const auto& lookup = names.securityMaster) {
        if (auto name = lookup(full)) return name;
    }
    return record.stock_name();
}

std::string IpoCellTexts::statusText(const TradeStuctData& record, std::string_view org) {
    if (TraderTools::isZuvaRozar(org)) {
        return TraderTools::originStatusForIpo(
            {record.order_status(), record.origin_status(), record.status_hs(), record.filled_qty()}, org);
    }
    const std::string status = record.order_status().value_or("");
    std::string text = TraderTools::OrderStatus(status, org);
    const std::string origin = record.origin_status().value_or("");
    // The origin status is added in brackets only when the order status is empty, so it never
    // accompanies a known status.
    if (status.empty() && !origin.empty()) text += "(" + origin + ")";
    return text;
}

std::optional<std::string> IpoCellTexts::text(std::string_view column, const TradeStuctData& record,
                                              bool myIPOList, std::string_view org,
                                              const TradeNameLookup& names) {
    // A row without a real code is blank in every column; returning an empty optional here would
    // fill it with "--".
    if (!record.stock_code() || *record.stock_code() == "--") return std::string();
    const bool zqk = org == "ZQK";
    const bool wue = org == "WUE";
    if (column == "code") return record.stock_code();
    if (column == "name") return stockName(record, names);
    if (column == "ipozgjg") return ReportBase::formatPrice(ipoFloat(record.offerprice()));
    if (column == "ipohigheszgjg") {
        // Tested before formatting, so that an absent price is not shown as a number.
        if (record.highestprice().value_or("").empty()) return std::string("--");
        return ReportBase::formatPrice(ipoFloat(record.highestprice()));
    }
    if (column == "iposglb") {
        // An application is judged by the ratio it was made with, an offer by the percentage that
        // can be borrowed.
        if (myIPOList) return ipoWord(ipoFloat(record.loan_ratio()) > 0 ? "融资" : "现金");
        return ipoWord(ipoFloat(record.loanpercentage()) > 0 ? "可融资" : "现金");
    }
    // Charges are money: cents, whatever their size (the price format would give a fee under 100 three
    // decimals).
    if (column == "iposgfy") {
        return ipoTwoDecimals(ipoFloat(record.levy()) + ipoFloat(record.tradefee()) +
                              ipoFloat(record.applyfee()));
    }
    if (column == "ipolzsxf") {
        // The field itself depends on the broker here, not just the format: ZQK shows the
        // application fee, the others the loan amount.
        if (zqk) return ReportBase::positiveFormat(record.applyfee().value_or(""));
        return ipoTwoDecimals(ipoFloat(record.loanamount()));
    }
    if (column == "ipolzll") {
        const float rate = ipoFloat(record.loaninterest());
        // WUE's rate is shown as a percentage: 0.025 gives "2.5%", where other brokers show
        // "0.025".
        return wue ? shortForm(rate * 100) + "%" : shortForm(rate);
    }
    if (column == "ipoxjsxf") return ipoTwoDecimals(ipoFloat(record.cashamount()));
    if (column == "ipolzbl") return record.loanpercentage();
    if (column == "iposgrqstart") return record.starttime();
    if (column == "iposgrq" || column == "ipoonlinedate") return record.apply_time();
    if (column == "ipojyrq") return record.tradedate();
    if (column == "iposgzhqx") return record.stoptime();
    if (column == "ipozhrzsq") return record.loanstoptime();
    // trade_date() and tradedate() are separate fields; "ipojyrq" above uses the other one, so do
    // not merge them.
    if (column == "ipoonallotdate") return record.trade_date();
    if (column == "iporefunddate") return record.refund_date();
    if (column == "iposgbh") return record.order_id();
    if (column == "wtsl") return record.order_qty();
    if (column == "trademoney" || column == "iporzzs") {
        const auto& field = column == "trademoney" ? record.order_amount() : record.loanamount();
        // Read as double to keep the cents: 1234567.89 stays as it is, while a float would hold
        // 1234567.875 and print "1234567.88".
        if (wue) return ipoTwoDecimals(ipoDouble(field));
        if (zqk) return ReportBase::positiveFormat(field.value_or(""));
        return shortForm(ipoFloat(field));
    }
    if (column == "ipomrrzbl") return record.loan_ratio();
    if (column == "ipofpsl") return record.filled_qty();
    if (column == "iporefund_amt") {
        // A missing refund shows as "0.00", never "--"; a present one is passed on as received.
        return record.refund_amt().value_or("").empty() ? std::string("0.00") : *record.refund_amt();
    }
    if (column == "zt") return statusText(record, org);
    if (column == "iporzlx") return ipoLoanKind(record, org);
    if (column == "iposgje") return record.order_amount();
    if (column == "ipolzje") return record.loanamount();
    if (column == "ipolzlx") return record.loan_fee();
    if (column == "ipokkje")
        return ipoTwoDecimals(ipoDouble(record.order_amount()) - ipoDouble(record.loanamount()));
    if (column == "ipohjkx") {
        // For ZQK a missing total reaches the formatter as empty text; for the others it stays
        // missing and displays as "--".
        return zqk ? ReportBase::positiveFormat(record.total_payment().value_or("")) : record.total_payment();
    }
    if (column == "iposggs") {
        return zqk ? ReportBase::positiveFormat(record.order_qty().value_or("")) : record.order_qty();
    }
    // An unknown column gives a blank cell.
    return std::string();
}

std::string IpoCellTexts::displayText(std::string_view column, const TradeStuctData& record, bool myIPOList,
                                      std::string_view org, const TradeNameLookup& names) {
    return text(column, record, myIPOList, org, names).value_or("--");
}

}  // namespace kq
