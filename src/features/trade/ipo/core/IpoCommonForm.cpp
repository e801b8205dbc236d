/*
 * Turns an offer or application row and the typed field texts into loan, interest, own cash and
 * amount payable. caculate takes applyAmount and loanType from the view-model, plus
 * applyHandingFee for a change, so these must be set before it runs. It gets the day count from
 * interestDays and leaves its results both in the returned Figures and in the view-model.
 */
#include "features/trade/ipo/core/IpoCommonForm.h"

#include "features/trade/ipo/core/IpoDateRange.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "marketdata/model/records/ReportBase.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace kq {

namespace {

// strtod stops at the first character that does not fit, so "1,000" would read as 1; the typed
// loan amount, which may be grouped, goes through g_DelNumberFormatter instead.
double formNumber(const std::optional<std::string>& text) {
    if (!text) return 0;
    char* end = nullptr;
    const double value = std::strtod(text->c_str(), &end);
    return end == text->c_str() || !std::isfinite(value) ? 0 : value;
}

std::string formTwoDecimals(double value) {
    const std::string text = fmt::format("{:.2f}", value);
    return text == "-0.00" ? "0.00" : text;
}

}  // namespace

int64_t IpoCommonForm::interestDays(const TradeStuctData& row) {
    int64_t days = 0;
    const auto stop = IpoDateRange::dayNumber(row.stoptime().value_or(""));
    const auto listing = IpoDateRange::dayNumber(row.tradedate().value_or(""));
    if (stop && listing) days = std::llabs(*listing - *stop);
    const double rate = TradeListCells::numberOf(row.loaninterest());
    const double loan = formNumber(row.loanamount());
    // Zero days can also mean equal dates. Solves the interest formula for the days, so rate and
    // loan must be positive as divisors: fee 99, rate 0.05 and loan 90000 give 8.03, cut to 8.
    if (days == 0 && row.isEIPO() && rate > 0 && loan > 0) {
        days = static_cast<int64_t>(formNumber(row.loan_fee()) * 365 / rate / loan);
    }
    return days;
}

std::string IpoCommonForm::maxLoanAmount(const std::optional<std::string>& applyAmount,
                                         const std::optional<std::string>& loanPercentage) {
    return formTwoDecimals(formNumber(applyAmount) * formNumber(loanPercentage) / 100);
}

IpoCommonForm::Figures IpoCommonForm::caculate(const TradeStuctData& row, const Fields& fields,
                                               KQDoveVideIPOApplyViewModel& model) {
    Figures figures;
    if (!row.isEIPO()) {
        // In an offer row these two fields are read as the handling fees of a financed and a cash
        // application; a change keeps the fee already in the view-model.
        const auto& fee = fields.financing ? row.loanamount() : row.cashamount();
        model.applyHandingFee = fee.value_or("0");
    }
    figures.fee = model.applyHandingFee.value_or("");
    figures.days = interestDays(row);
    const double amount = formNumber(model.applyAmount);
    double loan = 0;
    double cash = 0;
    if (model.loanType.value_or("") == "1") {
        loan = ReportBase::g_DelNumberFormatter(fields.loanAmountText).value_or(0);
        figures.loanAmountText = fields.loanAmountText;
        // A typed "90,000" against an amount of 100000 gives "90.00"; a zero amount would divide
        // by zero.
        figures.loanRateText = formTwoDecimals(amount == 0 ? 0 : loan / amount * 100);
        cash = amount - loan;
    } else {
        const double ratio = TradeListCells::numberOf(fields.loanRateText);
        loan = amount * ratio / 100;
        figures.loanRateText = fields.loanRateText;
        figures.loanAmountText = formTwoDecimals(loan);
        cash = amount * (1 - ratio / 100);
    }
    const double rate = TradeListCells::numberOf(row.loaninterest());
    // The rate counts as a fraction of one, not a percentage: 90000 at 0.05 over 8 days is 98.63.
    const double interest = loan * rate * static_cast<double>(figures.days) / 365;
    figures.interest = formTwoDecimals(interest);
    figures.userNeedCash = formTwoDecimals(cash);
    // Adds the unrounded parts, so the text can differ by a cent from the sum of the rounded
    // fields.
    figures.payable = formTwoDecimals(cash + interest + formNumber(model.applyHandingFee));
    model.loanRate = figures.loanRateText;
    model.loanAmount = formTwoDecimals(loan);
    model.loanInterest = figures.interest;
    model.userNeedCash = figures.userNeedCash;
    model.payable = figures.payable;
    return figures;
}

}  // namespace kq
