/*
 * Works out a financed application's figures and the quantity the user's funds allow, then checks
 * an application against them. Here the view-model's payable holds a share quantity written by
 * caculatePayable, and caculate leaves it untouched. confirmCheck relies on both having run, since
 * it reads loanRate and userNeedCash from one and payable from the other.
 */
#include "features/trade/ipo/core/IpoLedrinoxForm.h"

#include "features/trade/ipo/core/IpoFormNumbers.h"

namespace kq {

std::string IpoLedrinoxForm::rateAndDaysText(const TradeStuctData& row) {
    const auto part = [](const std::optional<std::string>& text) {
        // Missing and empty texts both become "--", so a row with rate 3.5 and no days shows "3.5%
        // | --日".
        return text && !text->empty() ? *text : std::string("--");
    };
    return part(row.loaninterest()) + "% | " + part(row.loan_day()) + "日";
}

std::string IpoLedrinoxForm::loanApplyButtonClick(bool on, const TradeStuctData& row,
                                                  KQDoveVideIPOApplyViewModel& model) {
    model.loanType = on ? "2" : "0";
    return on ? row.loanpercentage().value_or("") : "0";
}

std::string IpoLedrinoxForm::caculatePayable(std::string_view fundsText,
                                             const ResEIpoDetailList::Tiers& tiers,
                                             KQDoveVideIPOApplyViewModel& model) {
    using N = IpoFormNumbers;
    // The separators must go first, or "12,000" would read as 12.
    const double funds = N::singleOfText(N::withoutCommas(fundsText));
    std::string result = "0";
    for (const auto& tier : tiers) {
        // There is no early exit, so a later affordable tier replaces an earlier one. With 5000
        // buying 100 and 10000 buying 200, funds of 12000 give "200". Both sides are read in
        // single precision, so equal texts compare equal.
        if (tier && funds >= N::single(tier->apply_amount())) result = tier->apply_qty().value_or("0");
    }
    model.payable = result;
    return result;
}

IpoLedrinoxForm::Figures IpoLedrinoxForm::caculate(const TradeStuctData& row, bool financing,
                                                   const std::string& loanRateText,
                                                   KQDoveVideIPOApplyViewModel& model) {
    using N = IpoFormNumbers;
    Figures figures;
    if (!row.isEIPO()) {
        const auto& fee = financing ? row.loanamount() : row.cashamount();
        model.applyHandingFee = fee.value_or("");
        figures.fee = fee.value_or("");
    }
    const double amount = N::number(model.applyAmount);
    const double ratio = N::singleOfText(loanRateText);
    const double loan = amount * ratio / 100;
    const double cash = amount * (1 - ratio / 100);
    model.loanRate = loanRateText;
    // Only the row's loan_day counts; without a number it gives 0 days and no interest, with no
    // fallback to the dates.
    const double days = static_cast<double>(N::integer(row.loan_day()));
    // The rate is a percentage, hence the division by 100: 90000 at 3.5 over 8 days is 69.04.
    const double interest = loan * N::single(row.loaninterest()) / 100 * days / 365;
    model.loanAmount = N::twoDecimals(loan);
    figures.interest = N::twoDecimals(interest);
    figures.userNeedCash = N::twoDecimals(cash);
    model.loanInterest = figures.interest;
    model.userNeedCash = figures.userNeedCash;
    return figures;
}

std::optional<std::string> IpoLedrinoxForm::confirmCheck(const KQDoveVideIPOApplyViewModel& model,
                                                         std::string_view fundsText,
                                                         std::string_view payableText) {
    using N = IpoFormNumbers;
    // The ratio stored by caculate, not loanType, decides which check applies. Needing exactly the
    // funds shown passes.
    if (N::single(model.loanRate) > 0) {
        const double funds = N::singleOfText(N::withoutCommas(fundsText));
        if (N::single(model.userNeedCash) > funds)
            return std::string(kTextFundsShort) + std::string(fundsText);
        return std::nullopt;
    }
    // Compares share quantities; payableText serves only for the message.
    if (N::single(model.applyQty) > N::single(model.payable))
        return std::string(kTextQuantityTooHigh) + std::string(payableText);
    return std::nullopt;
}

}  // namespace kq
