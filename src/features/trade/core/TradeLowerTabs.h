#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kq {

// Which money tabs a broker's lower tab container shows under the order tabs, from the switches of its
// downloaded trade configuration: holdings always first, then cash and stock movements, per-currency
// balances, bank transfer with its records, and the deposit and withdrawal notice form of the broker's
// back office. Qt-free; the container builds its strip from it once, for the broker current then.
class TradeLowerTabs {
public:
    enum class NoticeForm { Standard, Ayers, ZVQ, WJX, KJQ, QVB, QJV };

    struct Tab {
        int tag = 0;
        std::string identifier;
        std::string titleKey;
    };

    // The tabs of `org` in strip order; the holdings tab alone for the simulated account or a broker
    // without a configuration.
    static std::vector<Tab> tabsForOrg(std::string_view org);
    static NoticeForm noticeFormForOrg(std::string_view org);
    // The holdings refresh button shows only on the holdings tab, and only where the broker wants it.
    static bool showsRefresh(std::string_view org, int shownIndex);

    static constexpr int kHoldingsTag = 101;
    static constexpr std::string_view kBankTransferOwnTitleOrg = "PUY";
    // The broker whose deposit, withdrawal and cash-flow pages have buttons over the strip.
    static constexpr std::string_view kCashIOPagesOrg = "JQW";
};

}  // namespace kq
