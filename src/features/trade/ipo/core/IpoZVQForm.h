#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The arithmetic of broker ZVQ's apply form: the ratio picked from the row's `other_loan_ratio` list, or
// from the maximum in steps of 5 when that list is empty; the days from `loan_day` first.
class IpoZVQForm {
public:
    IpoZVQForm() = delete;

    // No ratio is derived above this: a maximum beyond 100 % is the row's mistake, not hundreds of items.
    static constexpr int kHighestDerivedRatio = 100;

    struct Figures {
        std::optional<std::string> fee;  // a new application's fee field
        std::string interest;
        std::string userNeedCash;
        std::string payable;
        int64_t days = 0;
    };

    // The ratios the pop-up offers, in order; none when the row has no `other_loan_ratio`.
    static std::vector<std::string> ratios(const TradeStuctData& row);
    // Writes applyHandingFee (new applications), loanRate (the pop-up's title), loanAmount, loanInterest,
    // userNeedCash and payable.
    static Figures caculate(const TradeStuctData& row, bool financing, const std::string& popTitle,
                            KQDoveVideIPOApplyViewModel& model);
};

}  // namespace kq
