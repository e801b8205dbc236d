/*
 * Settles whether an application may go out through two refusals in a fixed order, followed by
 * notices. The ratio test comes first and the payable second, and each ends the check at once, so
 * a decision with a refusal carries no notices. After that the row's overflow rule decides whether
 * overspending refuses the application or only adds a notice.
 */
#include "features/trade/ipo/core/IpoWUEFundsCheck.h"

#include "features/trade/ipo/core/IpoRequests.h"
#include "platform/Decimal.h"

namespace kq {

namespace {

Decimal wueAmount(const std::optional<std::string>& text) {
    const Decimal value = Decimal::fromString(text.value_or(""));
    return value.isNaN() ? Decimal() : value;
}

}  // namespace

IpoWUEFundsCheck::Decision IpoWUEFundsCheck::check(const KQDoveVideIPOApplyViewModel& model,
                                                   const TradeStuctData& row, const TradeStuctData* cash) {
    Decision decision;
    if (!IpoRequests::ratioWithinMaximum(model)) {
        decision.refusal = std::string(IpoRequests::kTextRatioTooHigh);
        return decision;
    }
    // The payable is the form's own "%.2f"; one that is no number is refused rather than sent unchecked.
    const Decimal payable = Decimal::fromString(model.payable.value_or(""));
    if (payable.isNaN()) {
        decision.refusal = std::string(kTextOverspent);
        return decision;
    }
    const Decimal balance = wueAmount(cash ? cash->ipo_balance() : std::nullopt);
    const Decimal withCollateral = balance + wueAmount(cash ? cash->margin_value() : std::nullopt);
    const std::string rule = row.allow_overflow().value_or("");
    const bool countsCollateral = row.include_marginvalue().value_or("") == "1";
    const bool overflows = rule == "1" || rule == "3";
    if (!overflows) {
        const bool fixedRule = rule == "0" || rule == "2";
        // Collateral counts here only under rule "0" or "2" with the include flag at "1". With
        // balance 100, margin value 50 and payable 120, rule "0" then passes with the collateral
        // notice, while an absent rule refuses.
        const Decimal funds = fixedRule && countsCollateral ? withCollateral : balance;
        if (payable > funds) {
            decision.refusal = std::string(kTextOverspent);
            return decision;
        }
        if (fixedRule && countsCollateral && balance < payable && payable <= withCollateral)
            decision.notices.emplace_back(kNoticeCollateral);
        return decision;
    }
    // The two tests exclude each other. With balance 100 and 150 including collateral, a payable
    // of 150 gives the collateral notice and 151 the shortfall notice.
    if (countsCollateral) {
        if (balance < payable && payable <= withCollateral) decision.notices.emplace_back(kNoticeCollateral);
        if (payable > withCollateral) decision.notices.emplace_back(kNoticeShortfall);
    } else if (payable > balance) {
        decision.notices.emplace_back(kNoticeShortfall);
    }
    return decision;
}

}  // namespace kq
