/*
 * Resets the values of the form and fills them from an offer row, where only an application to
 * change brings its own figures along.
 */
#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"

#include "features/trade/orders/core/TradeListCells.h"
#include "foundation/DecimalUtils.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

void KQDoveVideIPOApplyViewModel::clean() {
    IPOModifyOrder = false;
    // The fields become empty text and not nullopt, so after a reset value_or returns that empty
    // text and not its fallback.
    for (auto* text : {&orderid, &marketCode, &stockCode, &stockName, &minLoanRate, &maxLoanRate, &loanRate,
                       &applyHandingFee, &applyQty, &applyAmount, &loanType, &loanAmount, &loanInterest,
                       &userNeedCash, &payable}) {
        *text = std::string();
    }
}

bool KQDoveVideIPOApplyViewModel::takeRow(const TradeStuctData& row) {
    const std::string percentage = row.loanpercentage().value_or("");
    maxLoanRate = percentage.empty() ? "--" : percentage + "%";
    orderid = row.order_id().value_or("");
    IPOModifyOrder = row.isEIPO();
    if (row.isEIPO()) {
        const auto orZero = [](const std::optional<std::string>& text) { return text.value_or("0"); };
        applyHandingFee = orZero(row.applyfee());
        applyQty = orZero(row.order_qty());
        applyAmount = orZero(row.order_amount());
        loanRate = orZero(row.loan_ratio());
        loanInterest = orZero(row.loan_fee());
        // For an application to change, loanamount is the loan itself, so 50,000 less 45,000
        // leaves 5,000 in cash.
        userNeedCash = DecimalUtils::jian(row.order_amount().value_or(""), row.loanamount().value_or(""));
        payable = DecimalUtils::jia(DecimalUtils::jian(*userNeedCash, *loanInterest), *applyHandingFee);
    }
    // A maximum of zero is shown as "0%" but still reports that the offer cannot be financed.
    return !percentage.empty() && TradeListCells::numberOf(percentage) != 0;
}

}  // namespace kq
