#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"
#include "trade/messages/ResEIpoDetailList.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The arithmetic and checks of broker XKQ's apply form: financing always at the offer's maximum ratio, the
// rate a yearly percentage over the row's own `loan_day`, and the largest quantity the usable funds buy,
// which the view-model carries as its `payable`.
class IpoLedrinoxForm {
public:
    IpoLedrinoxForm() = delete;

    static constexpr std::string_view kTextFundsShort = "申购股数需要的资金大于用户可用资金:";
    static constexpr std::string_view kTextQuantityTooHigh = "申购股数不能大于最大申购股数:";

    struct Figures {
        std::optional<std::string> fee;  // a new application's fee field
        std::string interest;
        std::string userNeedCash;
    };

    // "3.5% | 8日"; "--" for a part the row leaves out.
    static std::string rateAndDaysText(const TradeStuctData& row);
    // The financing check box turned `on` (either radio button does the same): the ratio text it leaves, the
    // maximum or "0"; loanType becomes "2" or "0".
    static std::string loanApplyButtonClick(bool on, const TradeStuctData& row,
                                            KQDoveVideIPOApplyViewModel& model);
    // The last tier in table order that `fundsText` (separators allowed) pays for; "0" when none. Into the
    // view-model's payable.
    static std::string caculatePayable(std::string_view fundsText, const ResEIpoDetailList::Tiers& tiers,
                                       KQDoveVideIPOApplyViewModel& model);
    // Writes applyHandingFee (new applications), loanRate, loanAmount, loanInterest and userNeedCash.
    static Figures caculate(const TradeStuctData& row, bool financing, const std::string& loanRateText,
                            KQDoveVideIPOApplyViewModel& model);
    // The toast that refuses the hand-over, or nothing: a financed application against the funds shown, a
    // cash one against the affordable quantity.
    static std::optional<std::string> confirmCheck(const KQDoveVideIPOApplyViewModel& model,
                                                   std::string_view fundsText, std::string_view payableText);
};

}  // namespace kq
