#pragma once

#include <optional>
#include <string>

namespace kq {

class TradeStuctData;

// The values of one IPO application while the form is filled in, all as text exactly as the form computed or
// received them; they go to the broker as that same text. Owned by the form, borrowed by the apply window
// and the confirmation panel. Main thread.
struct KQDoveVideIPOApplyViewModel {
    bool IPOModifyOrder = false;
    std::optional<std::string> orderid;
    std::optional<std::string> marketCode;
    std::optional<std::string> stockCode;
    std::optional<std::string> stockName;
    std::optional<std::string> minLoanRate;
    std::optional<std::string> maxLoanRate;  // "90%", or "--"
    std::optional<std::string> loanRate;     // percent, without "%"
    std::optional<std::string> applyHandingFee;
    std::optional<std::string> applyQty;
    std::optional<std::string> applyAmount;
    std::optional<std::string> loanType;  // "0" cash, "1" financing by amount, "2" by ratio
    std::optional<std::string> loanAmount;
    std::optional<std::string> loanInterest;
    std::optional<std::string> userNeedCash;
    std::optional<std::string> payable;
    std::optional<std::string> loan_day;

    // Empties every text but loan_day and clears the modify mark.
    void clean();
    // What every form takes from its row: the maximum ratio, and for an application to change (`isEIPO`)
    // its order, quantity, amount, ratio, interest and fee with the cash and payable they give (exact
    // decimals). True when the offer can be financed at all.
    bool takeRow(const TradeStuctData& row);
};

}  // namespace kq
