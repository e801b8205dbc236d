/*
 * Turns the offer row, the typed fields and the tier list into the form's figures and keeps no
 * state of its own. At its centre, caculate settles the fee, the days, and the loan with its cash
 * part, then asks tierInterest for the interest. It puts the results in both the returned Figures
 * and the model. The model's loanType and applyAmount are inputs, so they have to be set before
 * the call.
 */
#include "features/trade/ipo/core/IpoZQKForm.h"

#include "features/trade/ipo/core/IpoFormNumbers.h"
#include "foundation/DecimalUtils.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"

#include <algorithm>
#include <cmath>

namespace kq {

namespace {

std::string zqkWithoutPercent(std::string_view text) {
    std::string plain;
    for (const char c : text) {
        if (c != '%') plain += c;
    }
    return plain;
}

}  // namespace

IpoZQKForm::TierWords IpoZQKForm::localizedTierWords() {
    return {LocalizedString("利率"), LocalizedString("一口价 (港币)")};
}

std::string IpoZQKForm::minLoanRateText(const TradeStuctData& row) {
    const auto& minimum = row.margin_rate_min();
    if (!minimum || minimum->empty()) return "--";
    return std::to_string(IpoFormNumbers::wholeOf(IpoFormNumbers::number(minimum))) + "%";
}

bool IpoZQKForm::canFinance(const TradeStuctData& row) {
    const auto& maximum = row.loanpercentage();
    return maximum && !maximum->empty() && IpoFormNumbers::single(maximum) != 0 &&
           row.financing_type().value_or("") != "F";
}

std::string IpoZQKForm::changePayable(const KQDoveVideIPOApplyViewModel& model) {
    return DecimalUtils::jia(model.userNeedCash.value_or(""), model.applyHandingFee.value_or(""));
}

int64_t IpoZQKForm::purchasable(const std::optional<std::string>& usableBalance, const TradeStuctData& row,
                                const ResEIpoDetailList::Tiers& tiers) {
    using N = IpoFormNumbers;
    // Without a usable tier the ceiling stays 0, so no positive number of shares can be returned.
    int64_t largest = 0;
    for (const auto& tier : tiers) {
        if (tier) largest = std::max(largest, N::integer(tier->apply_qty()));
    }
    const double price = N::number(row.offerprice());
    const int64_t lot = N::integer(row.lot_size());
    // A zero price or lot size would turn the division below into infinity or NaN.
    if (price <= 0 || lot <= 0) return 0;
    // Cash of 10,000 at a price of 15 and a lot of 100 gives 6.67 lots, cut to 6, hence 600
    // shares; a largest tier of 500 would lower that to 500.
    const double lots = std::floor(N::number(usableBalance) / price / static_cast<double>(lot));
    const int64_t affordable = N::wholeOf(lots * static_cast<double>(lot));
    return std::min(affordable, largest);
}

std::string IpoZQKForm::maxLoanAmount(const std::optional<std::string>& applyAmount,
                                      const TradeStuctData& row) {
    using N = IpoFormNumbers;
    return N::twoDecimals(N::number(applyAmount) * N::number(row.loanpercentage()) / 100);
}

double IpoZQKForm::tierInterest(const ResEIpoDetailList::Tiers& tiers, double loan, int64_t days,
                                const TierWords& words) {
    using N = IpoFormNumbers;
    constexpr std::string_view kSeparator = " - ";
    for (const auto& tier : tiers) {
        if (!tier) continue;
        const std::string range = tier->loan_amount().value_or("");
        const auto cut = range.find(kSeparator);
        if (cut == std::string::npos) continue;
        const double lower = N::numberOfText(N::withoutCommas(std::string_view(range).substr(0, cut)));
        const double upper =
            N::numberOfText(N::withoutCommas(std::string_view(range).substr(cut + kSeparator.size())));
        // Both ends of the range belong to the tier and the first match wins. A loan of 100,000
        // therefore takes "0 - 100,000" when "100,000 - 500,000" follows it.
        if (loan < lower || loan > upper) continue;
        const std::string text = tier->loan_interest().value_or("");
        // Percent and days are folded into one factor, so a rate only has to be multiplied by it:
        // a loan of 36,500 over 10 days gives 10, and a rate of 5 then costs 50.
        const double perYear = loan / 100 * static_cast<double>(days) / 365;
        // Every text starts with an empty string, so an empty word is skipped; it would otherwise
        // claim each tier.
        if (!words.rate.empty() && text.starts_with(words.rate))
            return N::numberOfText(zqkWithoutPercent(std::string_view(text).substr(words.rate.size()))) *
                   perYear;
        // A flat fee depends on neither the size of the loan nor the days. Text that starts with
        // neither word is read as a yearly rate below.
        if (!words.flat.empty() && text.starts_with(words.flat))
            return N::numberOfText(std::string_view(text).substr(words.flat.size()));
        return N::numberOfText(text) * perYear;
    }
    return 0;
}

IpoZQKForm::Figures IpoZQKForm::caculate(const TradeStuctData& row, const Fields& fields,
                                         const ResEIpoDetailList::Tiers& tiers, const TierWords& words,
                                         KQDoveVideIPOApplyViewModel& model) {
    using N = IpoFormNumbers;
    Figures figures;
    // An application to change keeps the fee already in the model, and figures.fee stays unset so
    // the caller can leave its fee field alone.
    if (!row.isEIPO()) {
        const auto& fee = fields.financing ? row.loanamount() : row.cashamount();
        model.applyHandingFee = fee.value_or("0");
        figures.fee = model.applyHandingFee;
    }
    figures.days = N::integer(row.number_of_interest_days());
    if (figures.days == 0) figures.days = N::storedInterestDays(row);
    const double amount = N::number(model.applyAmount);
    double loan = 0;
    double cash = 0;
    // By amount the loan is typed and the ratio follows from it: 45,000 of 50,000 gives "90.00"
    // and 5,000 in cash. A loan that is not finite becomes 0 before it can spread into the other
    // figures.
    if (model.loanType.value_or("") == "1") {
        loan = ReportBase::g_DelNumberFormatter(fields.loanAmountText).value_or(0);
        if (!std::isfinite(loan)) loan = 0;
        figures.loanAmountText = fields.loanAmountText;
        figures.loanRateText = N::twoDecimals(amount == 0 ? 0 : loan / amount * 100);
        cash = amount - loan;
    } else {
        // By ratio, and for cash, the loan follows from the ratio: 90 of 50,000 gives 45,000, and
        // a ratio of 0 leaves the whole amount as cash.
        const double ratio = N::singleOfText(fields.loanRateText);
        loan = amount * ratio / 100;
        figures.loanRateText = fields.loanRateText;
        figures.loanAmountText = N::twoDecimals(loan);
        cash = amount * (1 - ratio / 100);
    }
    const double interest = tierInterest(tiers, loan, figures.days, words);
    figures.interest = N::twoDecimals(interest);
    figures.userNeedCash = N::twoDecimals(cash);
    // The fee is read from the model, so for a new application it has to be stored there before
    // this sum.
    figures.payable = N::twoDecimals(cash + N::number(model.applyHandingFee));
    model.loanRate = figures.loanRateText;
    // The model gets the loan with two decimals in both modes, while figures.loanAmountText keeps
    // the typed text by amount.
    model.loanAmount = N::twoDecimals(loan);
    model.loanInterest = figures.interest;
    model.userNeedCash = figures.userNeedCash;
    model.payable = figures.payable;
    return figures;
}

}  // namespace kq
