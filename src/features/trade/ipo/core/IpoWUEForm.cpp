/*
 * Works out the money side of an application: available funds, loan, ratio, interest and total
 * payable. caculate starts from a typed ratio and caculateAmountType from a typed loan; both
 * settle the fee first, then the interest days, interest and cash. Their results go into the
 * returned Figures for display and into the view model that the request builders read. The model's
 * applyAmount must be set beforehand, as both read it.
 */
#include "features/trade/ipo/core/IpoWUEForm.h"

#include "features/trade/ipo/core/IpoDateRange.h"
#include "features/trade/ipo/core/IpoFormNumbers.h"

#include <cstdlib>

namespace kq {

namespace {

// On a row marked isEIPO neither the model nor `field` is touched, so the model's earlier fee
// still counts in the payable total. Otherwise the fee comes from the row: loanamount when
// financing, cashamount when not, and "0" when that is missing.
void wueFee(const TradeStuctData& row, bool financing, KQDoveVideIPOApplyViewModel& model,
            std::optional<std::string>& field) {
    if (row.isEIPO()) return;
    const auto& fee = financing ? row.loanamount() : row.cashamount();
    model.applyHandingFee = fee.value_or("0");
    field = model.applyHandingFee;
}

}  // namespace

// With balance 1000 and margin 500, rules "1" and "3" give 1500. Rules "0" and "2" give 1500 only
// if include_marginvalue is "1". Otherwise, and for an unknown or missing rule, the balance text
// is returned as received, or "0" when there is none.
std::string IpoWUEForm::availableFunds(const TradeStuctData& row, const TradeStuctData* cash) {
    using N = IpoFormNumbers;
    const std::optional<std::string> balance = cash ? cash->ipo_balance() : std::nullopt;
    const std::optional<std::string> margin = cash ? cash->margin_value() : std::nullopt;
    const std::string shown = balance.value_or("0");
    const std::string rule = row.allow_overflow().value_or("");
    const std::string sum = N::twoDecimals(N::number(balance) + N::number(margin));
    if (rule == "1" || rule == "3") return sum;
    if (rule == "0" || rule == "2") return row.include_marginvalue().value_or("") == "1" ? sum : shown;
    return shown;
}

int64_t IpoWUEForm::interestDays(const TradeStuctData& row) {
    const auto begin = IpoDateRange::dayNumber(row.datebegins_sf().value_or(""));
    const auto end = IpoDateRange::dayNumber(row.dateends_sf().value_or(""));
    if (!begin || !end) return 0;
    // Both end days count and their order does not matter: the 1st to the 4th gives 4 days, and
    // equal dates give 1.
    return std::llabs(*begin - *end) + 1;
}

// Computed in single precision: a maximum rate of 90 on an amount of 10000 gives about 9000.
double IpoWUEForm::maxLoan(const KQDoveVideIPOApplyViewModel& model) {
    const float ratio = static_cast<float>(IpoFormNumbers::single(model.maxLoanRate));
    const float amount = static_cast<float>(IpoFormNumbers::single(model.applyAmount));
    return static_cast<double>(ratio / 100.0f * amount);
}

double IpoWUEForm::interest(const TradeStuctData& row, const ResEIpoDetailList::Tiers& bands, double loan,
                            int64_t days, double fraction) {
    using N = IpoFormNumbers;
    const double perYear = loan * static_cast<double>(days) / 365;
    double result = perYear * N::single(row.loaninterest());
    const float ratio = static_cast<float>(fraction);
    for (const auto& band : bands) {
        if (!band) continue;
        const float begin = static_cast<float>(N::single(band->deposit_rate_begin()));
        const float end = static_cast<float>(N::single(band->deposit_rate_end()));
        // The lower limit is excluded and the upper included, so a ratio of 0.6 falls in the band
        // ending at 0.6, not the one starting there. `fraction` was narrowed to float to compare
        // in the same precision as the limits.
        if (begin < ratio && ratio <= end) result = perYear * N::single(band->loan_interest());
    }
    return result;
}

IpoWUEForm::Figures IpoWUEForm::caculate(const TradeStuctData& row, bool financing,
                                         const std::string& loanRateText,
                                         const ResEIpoDetailList::Tiers& bands,
                                         KQDoveVideIPOApplyViewModel& model) {
    using N = IpoFormNumbers;
    Figures figures;
    // Has to run before the payable sum, which reads the fee back from the model.
    wueFee(row, financing, model, figures.fee);
    model.loanRate = loanRateText;
    figures.loanRateText = loanRateText;
    figures.days = interestDays(row);
    const double amount = N::number(model.applyAmount);
    const double ratio = N::singleOfText(loanRateText);
    const double loan = amount * ratio / 100;
    model.loanAmount = N::twoDecimals(loan);
    const double interestDue = interest(row, bands, loan, figures.days, static_cast<float>(ratio / 100));
    // At 90 percent of 10000 the loan is 9000 and the cash 1000; payable is that 1000 plus
    // interest and fee.
    const double cash = amount * (1 - ratio / 100);
    figures.interest = N::twoDecimals(interestDue);
    figures.userNeedCash = N::twoDecimals(cash);
    figures.payable = N::twoDecimals(cash + interestDue + N::number(model.applyHandingFee));
    model.loanInterest = figures.interest;
    model.userNeedCash = figures.userNeedCash;
    model.payable = figures.payable;
    return figures;
}

IpoWUEForm::Figures IpoWUEForm::caculateAmountType(const TradeStuctData& row, bool financing,
                                                   const std::string& loanAmountText,
                                                   const ResEIpoDetailList::Tiers& bands,
                                                   KQDoveVideIPOApplyViewModel& model) {
    using N = IpoFormNumbers;
    Figures figures;
    wueFee(row, financing, model, figures.fee);
    const double amount = N::number(model.applyAmount);
    // The maximum is only reported; a typed loan above it is still computed as typed.
    figures.maxLoanAmountText = N::twoDecimals(maxLoan(model));
    // The ratio is derived in single precision, 4500 of 10000 giving 45, while the loan and cash
    // below are worked out in double from the same text.
    const float typed = static_cast<float>(N::singleOfText(loanAmountText));
    const float singleAmount = static_cast<float>(N::single(model.applyAmount));
    // A zero amount has no ratio: 0 rather than a division by zero.
    const float ratio = singleAmount == 0 ? 0.0f : typed / singleAmount * 100.0f;
    figures.loanRateText = N::twoDecimals(ratio);
    model.loanRate = figures.loanRateText;
    figures.days = interestDays(row);
    const double loan = N::numberOfText(loanAmountText);
    model.loanAmount = N::twoDecimals(loan);
    // interest expects a fraction, so the percentage is divided by 100 again; 45 becomes 0.45 for
    // the band lookup.
    const double interestDue = interest(row, bands, loan, figures.days, ratio / 100.0f);
    const double cash = amount - loan;
    figures.interest = N::twoDecimals(interestDue);
    figures.userNeedCash = N::twoDecimals(cash);
    figures.payable = N::twoDecimals(cash + interestDue + N::number(model.applyHandingFee));
    model.loanInterest = figures.interest;
    model.userNeedCash = figures.userNeedCash;
    model.payable = figures.payable;
    return figures;
}

}  // namespace kq
