#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"
#include "trade/messages/ResEIpoDetailList.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The arithmetic of broker WUE's apply form: the IPO available funds by the offer's overflow rule, financing
// by ratio or by loan amount, the days of the financing period counted inclusively, and the rate of the last
// band of financing ratios that holds the ratio (the row's own rate when none does).
class IpoWUEForm {
public:
    IpoWUEForm() = delete;

    struct Figures {
        std::optional<std::string> fee;  // a new application's fee field
        std::string loanRateText;        // the typed ratio, or "%.2f" by amount
        std::string maxLoanAmountText;   // by amount only
        std::string interest;
        std::string userNeedCash;
        std::string payable;
        int64_t days = 0;
    };

    // The IPO available funds shown: `ipo_balance`, with `margin_value` added as the overflow rule says.
    static std::string availableFunds(const TradeStuctData& row, const TradeStuctData* cash);
    // |⌈(begin − end) in days⌉| + 1 over the row's financing period; 0 when a date is absent or unreadable.
    static int64_t interestDays(const TradeStuctData& row);
    // The largest loan by amount: the maximum ratio (its "%" aside) ÷ 100 × the amount, in single precision.
    static double maxLoan(const KQDoveVideIPOApplyViewModel& model);
    // The interest of `loan` at financing ratio `fraction` (per cent ÷ 100).
    static double interest(const TradeStuctData& row, const ResEIpoDetailList::Tiers& bands, double loan,
                           int64_t days, double fraction);
    // By ratio, and cash (ratio "0"). Writes applyHandingFee (new applications), loanRate, loanAmount,
    // loanInterest, userNeedCash and payable.
    static Figures caculate(const TradeStuctData& row, bool financing, const std::string& loanRateText,
                            const ResEIpoDetailList::Tiers& bands, KQDoveVideIPOApplyViewModel& model);
    // By loan amount; the same fields.
    static Figures caculateAmountType(const TradeStuctData& row, bool financing,
                                      const std::string& loanAmountText,
                                      const ResEIpoDetailList::Tiers& bands,
                                      KQDoveVideIPOApplyViewModel& model);
};

}  // namespace kq
