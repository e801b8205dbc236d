#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The arithmetic of the common apply form: financing by amount (loanType "1") or by ratio (every other
// type, where ratio 0 is no loan), the interest over the days from the subscription's stop to the listing,
// the cash the user puts up and the amount payable. Double precision throughout, the ratio text and the
// interest rate read in single precision; rounded to two decimals only when written.
class IpoCommonForm {
public:
    IpoCommonForm() = delete;

    // What the form's fields hold when it recalculates.
    struct Fields {
        bool financing = false;      // the financing check box
        std::string loanAmountText;  // amount mode: typed, grouped digits allowed
        std::string loanRateText;    // ratio mode: typed percent
    };
    // What the recalculation writes back into the fields (the view-model gets the same texts).
    struct Figures {
        std::string loanRateText;    // "%.2f" in amount mode, the typed text otherwise
        std::string loanAmountText;  // "%.2f" in ratio mode, the typed text otherwise
        std::string fee;
        std::string interest;
        std::string userNeedCash;
        std::string payable;
        int64_t days = 0;
    };
    // `row` is the offer, or the application being changed (`isEIPO`). Writes applyHandingFee (new
    // applications only), loanRate, loanAmount, loanInterest, userNeedCash and payable.
    static Figures caculate(const TradeStuctData& row, const Fields& fields,
                            KQDoveVideIPOApplyViewModel& model);
    // The interest days: |listing − stop| in calendar days; for a change without usable dates the days the
    // stored interest implies.
    static int64_t interestDays(const TradeStuctData& row);
    // The most the tier may borrow: amount × the offer's maximum ratio ÷ 100, "%.2f".
    static std::string maxLoanAmount(const std::optional<std::string>& applyAmount,
                                     const std::optional<std::string>& loanPercentage);
};

}  // namespace kq
