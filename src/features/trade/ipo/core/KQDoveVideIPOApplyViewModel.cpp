#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"

namespace kq {

void KQDoveVideIPOApplyViewModel::clean() {
    IPOModifyOrder = false;
    for (auto* text : {&orderid, &marketCode, &stockCode, &stockName, &minLoanRate, &maxLoanRate, &loanRate,
                       &applyHandingFee, &applyQty, &applyAmount, &loanType, &loanAmount, &loanInterest,
                       &userNeedCash, &payable}) {
        *text = std::string();
    }
}

}  // namespace kq
