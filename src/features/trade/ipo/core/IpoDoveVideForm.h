#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The arithmetic of the fallback apply form, the one of every broker without a form of its own: financing
// by ratio over the row's `loan_day` (else the days from the stop to the listing), the rate as the row gives
// it, and broker WJX's fee rule. Ratio and rate read in single precision, all else in double; "%.2f" only
// when written.
class IpoDoveVideForm {
public:
    IpoDoveVideForm() = delete;

    struct Fields {
        bool financing = false;    // the financing check box
        std::string loanRateText;  // percent
        std::string feeText;       // the fee field, which WJX falls back on
    };
    struct Figures {
        std::optional<std::string> fee;  // a new application's fee field; nothing leaves it as it is
        std::string interest;
        std::string userNeedCash;
        std::string payable;
        int64_t days = 0;
    };

    // After the shared steps of taking in the row: broker WJX's view-model fee is the cash application's.
    static void setItemData(const TradeStuctData& row, std::string_view org,
                            KQDoveVideIPOApplyViewModel& model);
    // The financing check box turned `on`: the ratio text it leaves (the maximum, or "0"); sets loanType.
    static std::string loanApplyButtonClick(bool on, const TradeStuctData& row,
                                            KQDoveVideIPOApplyViewModel& model);
    // Writes applyHandingFee, loanRate, loanAmount, loanInterest, userNeedCash and payable.
    static Figures caculate(const TradeStuctData& row, const Fields& fields, std::string_view org,
                            KQDoveVideIPOApplyViewModel& model);
};

}  // namespace kq
