/*
 * Computes the fallback form's figures from the ratio text, with extra fee steps for one broker.
 * setItemData and loanApplyButtonClick prepare the view-model's fee and loanType, then caculate
 * derives loan, interest, cash and payable and writes them back. applyAmount must already be in
 * the view-model, and numbers are read and written through IpoFormNumbers.
 */
#include "features/trade/ipo/core/IpoDoveVideForm.h"

#include "features/trade/ipo/core/IpoFormNumbers.h"

namespace kq {

namespace {

constexpr std::string_view kFeeFromCashOrg = "WJX";

}  // namespace

void IpoDoveVideForm::setItemData(const TradeStuctData& row, std::string_view org,
                                  KQDoveVideIPOApplyViewModel& model) {
    if (org == kFeeFromCashOrg) model.applyHandingFee = row.cashamount();
}

std::string IpoDoveVideForm::loanApplyButtonClick(bool on, const TradeStuctData& row,
                                                  KQDoveVideIPOApplyViewModel& model) {
    model.loanType = on ? "2" : "0";
    return on ? row.loanpercentage().value_or("") : "0";
}

IpoDoveVideForm::Figures IpoDoveVideForm::caculate(const TradeStuctData& row, const Fields& fields,
                                                   std::string_view org, KQDoveVideIPOApplyViewModel& model) {
    using N = IpoFormNumbers;
    Figures figures;
    // For a change, figures.fee stays empty and the view-model's fee is used as it stands.
    if (!row.isEIPO()) {
        const auto& fee = fields.financing ? row.loanamount() : row.cashamount();
        model.applyHandingFee = fee.value_or("");
        figures.fee = fee.value_or("");
    }
    model.loanRate = fields.loanRateText;
    figures.days = N::interestDays(row, model.loan_day);
    const double amount = N::number(model.applyAmount);
    const double ratio = N::singleOfText(fields.loanRateText);
    const double loan = amount * ratio / 100;
    model.loanAmount = N::twoDecimals(loan);
    // The rate is applied as a fraction: 50000 at 0.0365 over 10 days is 50.00.
    const double interest = loan * N::single(row.loaninterest()) * static_cast<double>(figures.days) / 365;
    figures.interest = N::twoDecimals(interest);
    const double cash = amount * (1 - ratio / 100);
    figures.userNeedCash = N::twoDecimals(cash);
    double fee = N::number(model.applyHandingFee);
    // Replaces only a fee that reads as 0, whether missing, unreadable or really zero, and must
    // precede the payable sum that uses it.
    if (org == kFeeFromCashOrg && fee == 0) {
        fee = N::singleOfText(fields.feeText);
        model.applyHandingFee = fields.feeText;
    }
    figures.payable = N::twoDecimals(cash + interest + fee);
    model.loanInterest = figures.interest;
    model.userNeedCash = figures.userNeedCash;
    model.payable = figures.payable;
    // Comes after payable is formed, so the sum keeps the fee used above even when the fee stored
    // here differs. Loan types other than "0" and "2" leave the fee alone.
    if (org == kFeeFromCashOrg) {
        // What the window sends as the fee of WJX: the fee of the application's kind.
        const std::string type = model.loanType.value_or("");
        if (type == "0") model.applyHandingFee = row.cashamount();
        if (type == "2") model.applyHandingFee = row.loanamount();
    }
    return figures;
}

}  // namespace kq
