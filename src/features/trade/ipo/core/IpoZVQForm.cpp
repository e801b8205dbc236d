/*
 * Lists the financing ratios to choose from and works out the loan, interest, cash and payable for
 * the chosen one. The picked text comes back to caculate as popTitle, and the results go to both
 * the model and the returned Figures. The model's applyAmount has to be set before that call.
 */
#include "features/trade/ipo/core/IpoZVQForm.h"

#include "features/trade/ipo/core/IpoFormNumbers.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace kq {

std::vector<std::string> IpoZVQForm::ratios(const TradeStuctData& row) {
    std::vector<std::string> list;
    const auto& given = row.other_loan_ratio();
    if (!given) return list;
    if (!given->empty()) {
        std::string_view text = *given;
        // Items are cut at the commas without trimming, and empty ones are kept: "90,,80" gives
        // "90", an empty item and "80".
        while (true) {
            const auto comma = text.find(',');
            list.emplace_back(text.substr(0, comma));
            if (comma == std::string_view::npos) break;
            text.remove_prefix(comma + 1);
        }
        return list;
    }
    const double maximum =
        std::min<double>(IpoFormNumbers::single(row.loanpercentage()), kHighestDerivedRatio);
    // The maximum is cut to a whole number first, and the steps end before they fall below 5: 12.5
    // gives "12" and "7".
    for (int ratio = static_cast<int>(std::trunc(std::max(maximum, 0.0))); ratio >= 5; ratio -= 5)
        list.push_back(std::to_string(ratio));
    return list;
}

IpoZVQForm::Figures IpoZVQForm::caculate(const TradeStuctData& row, bool financing,
                                         const std::string& popTitle, KQDoveVideIPOApplyViewModel& model) {
    using N = IpoFormNumbers;
    Figures figures;
    if (!row.isEIPO()) {
        const auto& fee = financing ? row.loanamount() : row.cashamount();
        model.applyHandingFee = fee.value_or("0");
        figures.fee = model.applyHandingFee;
    }
    model.loanRate = popTitle;
    figures.days = N::interestDays(row, model.loan_day);
    const double amount = N::number(model.applyAmount);
    const double ratio = N::singleOfText(popTitle);
    const double loan = amount * ratio / 100;
    model.loanAmount = N::twoDecimals(loan);
    // The row's rate is used as a fraction, with no division by 100: 45,000 at 0.0365 over 10 days
    // costs 45.
    const double interest = loan * N::single(row.loaninterest()) * static_cast<double>(figures.days) / 365;
    const double cash = amount * (1 - ratio / 100);
    figures.interest = N::twoDecimals(interest);
    figures.userNeedCash = N::twoDecimals(cash);
    // The interest is part of the payable here: cash 5,000, interest 45 and a fee of 100 give
    // "5145.00".
    figures.payable = N::twoDecimals(cash + interest + N::number(model.applyHandingFee));
    model.loanInterest = figures.interest;
    model.userNeedCash = figures.userNeedCash;
    model.payable = figures.payable;
    return figures;
}

}  // namespace kq
