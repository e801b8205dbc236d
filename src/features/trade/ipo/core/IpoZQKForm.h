#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"
#include "trade/messages/ResEIpoDetailList.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The arithmetic of broker ZQK's apply form: financing by loan amount or by ratio, interest from the first
// financing tier whose loan range holds the loan (a yearly rate in percent, or a flat fee), the offer's own
// day count, and the shares the usable cash buys. The payable leaves the interest out.
class IpoZQKForm {
public:
    IpoZQKForm() = delete;

    struct Fields {
        bool financing = false;
        std::string loanAmountText;  // by amount: typed, grouped digits allowed
        std::string loanRateText;    // by ratio: typed percent
    };
    struct Figures {
        std::optional<std::string> fee;  // a new application's fee field
        std::string loanRateText;        // "%.2f" by amount, the typed text otherwise
        std::string loanAmountText;      // "%.2f" by ratio, the typed text otherwise
        std::string interest;
        std::string userNeedCash;
        std::string payable;
        int64_t days = 0;
    };
    // How the tiers' interest texts begin: the localized "利率" and "一口价 (港币)".
    struct TierWords {
        std::string rate;
        std::string flat;
    };
    static TierWords localizedTierWords();

    // "12%" for 12.8, "--" when the row has none.
    static std::string minLoanRateText(const TradeStuctData& row);
    // The financing check box may be used: a maximum ratio above 0 and no `financing_type` "F".
    static bool canFinance(const TradeStuctData& row);
    // A change's payable before any recalculation: cash needed + fee, exact decimals.
    static std::string changePayable(const KQDoveVideIPOApplyViewModel& model);
    // Whole lots the usable cash buys at the offer price, at most the largest quantity tier.
    static int64_t purchasable(const std::optional<std::string>& usableBalance, const TradeStuctData& row,
                               const ResEIpoDetailList::Tiers& tiers);
    // The maximum loan of a tier: amount × the maximum ratio ÷ 100, "%.2f".
    static std::string maxLoanAmount(const std::optional<std::string>& applyAmount,
                                     const TradeStuctData& row);
    // The interest of `loan` by the first tier whose range holds it; 0 when none does. A tier whose range
    // has no " - " cannot be bounded and is passed over.
    static double tierInterest(const ResEIpoDetailList::Tiers& tiers, double loan, int64_t days,
                               const TierWords& words);
    // Writes applyHandingFee (new applications), loanRate, loanAmount, loanInterest, userNeedCash, payable.
    static Figures caculate(const TradeStuctData& row, const Fields& fields,
                            const ResEIpoDetailList::Tiers& tiers, const TierWords& words,
                            KQDoveVideIPOApplyViewModel& model);
};

}  // namespace kq
