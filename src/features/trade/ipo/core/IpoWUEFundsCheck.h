#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// What broker WUE's apply window decides before it sends a new application: the ratio within the maximum,
// the amount payable within the funds its overflow rule counts, and the notices the user must accept when
// the application draws on the collateral value or leaves the account short. Balances and the payable are
// compared as exact decimals; a balance that is no number counts as 0.
class IpoWUEFundsCheck {
public:
    IpoWUEFundsCheck() = delete;

    static constexpr std::string_view kTextOverspent = "申购资金已超支";
    static constexpr std::string_view kNoticeTitle = "提示";
    static constexpr std::string_view kNoticeCollateral =
        "阁下请注意，当前申购使用了抵押市值，将会按帐户的一般结欠利率收取利息";
    static constexpr std::string_view kNoticeShortfall =
        "阁下请注意，当前帐户内没有足够资金供扣除认购款项或融资申购按金，本公司有权取消该新股认购申请。扣除认"
        "购"
        "款项或融资申购按金后，如帐户的资金结余为负值，本公司将按帐户的一般结欠利率收取利息";

    struct Decision {
        std::optional<std::string> refusal;  // shown instead of sending
        std::vector<std::string> notices;    // to accept in order before sending; declining one sends nothing
    };
    // `cash` is the cash record of the offer's currency (none counts as no funds).
    static Decision check(const KQDoveVideIPOApplyViewModel& model, const TradeStuctData& row,
                          const TradeStuctData* cash);
};

}  // namespace kq
