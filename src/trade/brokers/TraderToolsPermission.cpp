// Feature switches and back-office families.
#include "trade/brokers/TraderTools.h"

#include "foundation/AppUser.h"
#include "foundation/JQWTradeConfig.h"
#include "platform/Log.h"
#include "trade/brokers/KQBrokerInstallation.h"

#include <algorithm>
#include <array>

namespace kq {

namespace {

using Flag = bool (JQWPermissionSwitch::*)() const;

// A permission switch: the simulated-trading organisation's constant, else the stored flag (off when
// nothing is stored).
bool permission(std::string_view org, Flag flag, bool simulated) {
    // The simulated organisation is answered before any configuration is looked up, so its result
    // depends solely on the constant the caller passes.
    if (!TraderTools::isConfigFromServer(org)) {
        return simulated;
    }
    const auto config = TraderTools::tradeConfigOf(org);
    // Either the configuration or its switches may be null, and both cases end as false. The local
    // shared pointer keeps the configuration alive while the flag is read.
    const auto switches = config ? config->permission() : nullptr;
    return switches && ((*switches).*flag)();
}

struct MarketNumber {
    std::string_view code;
    int32_t number;
};

// Translates configuration codes to the numbers used for markets elsewhere in this class. Zero is
// the answer for an unlisted code, so no row may use it.
constexpr std::array<MarketNumber, 12> kConfigurationMarkets{{
    {"HKG", 1}, {"SZA", 2}, {"SZB", 3}, {"SHA", 4}, {"SHB", 5}, {"USA", 6},
    {"TWN", 7}, {"SIN", 11}, {"XASX", 12}, {"CN", 17}, {"HGT", 18}, {"SGT", 19},
}};

// Uses the numbering of kConfigurationMarkets: HKG, SZA, SHA, USA, CN, HGT and SGT.
constexpr std::array<int32_t, 7> kSimulatedMarkets{1, 2, 4, 6, 17, 18, 19};
constexpr int32_t kHongKong = 1;

// Compares by number, so each configured code is translated first: a list holding "USA" matches
// market 6.
bool listsMarket(const std::vector<std::string>& codes, int32_t market) {
    return std::any_of(codes.begin(), codes.end(),
                       [market](const std::string& code) { return TraderTools::p_marketCodeTransfer(code) == market; });
}

// Membership comes from two sources, the names fixed in code and those the installation adds;
// either is enough.
bool isAmong(std::string_view org, std::initializer_list<std::string_view> named,
             const std::vector<std::string>& installed) {
    return std::find(named.begin(), named.end(), org) != named.end() ||
           std::find(installed.begin(), installed.end(), org) != installed.end();
}

// The edition whose login keeps a broker security master versioned by its trade-mode file.
constexpr std::string_view kOwnStockMasterOrg = "ZVQ";
// A broker whose back office always uses its own IPO form.
constexpr std::string_view kOwnIpoFormOrg = "ZQK";

}  // namespace

// The result can be null, and callers here test it before use, each choosing its own default.
std::shared_ptr<JQWTradeConfig> TraderTools::tradeConfigOf(std::string_view org) {
    return AppUser::defaultUser().tradeConfigForOrg(org);
}

bool TraderTools::isConfigFromServer(std::string_view org) {
    return org != kSimulatedOrg;
}

// In this group of switches the last argument is the simulated organisation's answer. For other
// brokers a missing configuration gives false whatever that argument says.
bool TraderTools::shouldQueryAEaccount(std::string_view org) {
    return permission(org, &JQWPermissionSwitch::shouldQueryAEaccount, false);
}
bool TraderTools::shouldQueryCashRate(std::string_view org) {
    return permission(org, &JQWPermissionSwitch::shouldQueryCashRate, true);
}
bool TraderTools::isShowRefesh(std::string_view org) {
    return permission(org, &JQWPermissionSwitch::showRefeshButton, false);
}
bool TraderTools::isShowStockAndCashIO(std::string_view org) {
    return permission(org, &JQWPermissionSwitch::showStockAndCashIO, false);
}
bool TraderTools::isShowStockItem(std::string_view org) {
    return permission(org, &JQWPermissionSwitch::showStockItem, false);
}
bool TraderTools::isShowCashIOItem(std::string_view org) {
    return permission(org, &JQWPermissionSwitch::showCashIOItem, false);
}
bool TraderTools::isShowCurrency(std::string_view org) {
    return permission(org, &JQWPermissionSwitch::showCurrency, false);
}
bool TraderTools::isShowBankTransfer(std::string_view org) {
    return permission(org, &JQWPermissionSwitch::showBankTransfer, false);
}
bool TraderTools::isShowCashIO(std::string_view org) {
    return permission(org, &JQWPermissionSwitch::showCashIO, false);
}
bool TraderTools::isShowOrderDetail(std::string_view org) {
    return permission(org, &JQWPermissionSwitch::showOrderDetail, false);
}
bool TraderTools::isShowDetailFees(std::string_view org) {
    return permission(org, &JQWPermissionSwitch::showDetailFees, true);
}
bool TraderTools::isShowTotalFees(std::string_view org) {
    return permission(org, &JQWPermissionSwitch::showTotalFees, true);
}
// The four Hide switches work the other way round from the Show ones: false, also the answer when
// nothing is stored, leaves the list visible.
bool TraderTools::isHideTodayOrder(std::string_view org) {
    return permission(org, &JQWPermissionSwitch::HideTodayOrder, false);
}
bool TraderTools::isHideTodayTrade(std::string_view org) {
    return permission(org, &JQWPermissionSwitch::HideTodayTrade, false);
}
bool TraderTools::isHideHistoryOrder(std::string_view org) {
    return permission(org, &JQWPermissionSwitch::HideHistoryOrder, false);
}
bool TraderTools::isHideHistoryTrade(std::string_view org) {
    return permission(org, &JQWPermissionSwitch::HideHistoryTrade, false);
}
bool TraderTools::isshowNotice(std::string_view org) {
    return permission(org, &JQWPermissionSwitch::showNotice, false);
}
// Simulated trading answers true here, but a broker with no stored switches answers false.
bool TraderTools::needPasswordInOrder(std::string_view org) {
    return permission(org, &JQWPermissionSwitch::needPasswordInOrder, true);
}
bool TraderTools::closeAnpanLimit(std::string_view org) {
    return permission(org, &JQWPermissionSwitch::closeAnpanLimit, false);
}

// Missing IPO information means the entry is not shown, while isCommonIPOApplyView takes the same
// absence as a yes.
bool TraderTools::isShowEIPO(std::string_view org) {
    if (!isConfigFromServer(org)) {
        return false;
    }
    const auto config = tradeConfigOf(org);
    const auto ipo = config ? config->ipoInfo() : nullptr;
    return ipo && ipo->show();
}

bool TraderTools::isNeedTimeRefesh(std::string_view) {
    return true;
}

// Hong Kong orders are allowed without reading any configuration. MAMK and SZMK are governed by
// the HGT and SGT switches, and a market not named here is refused.
bool TraderTools::canModifyInMarket(std::string_view market, std::string_view org) {
    if (market == "HKG") {
        return true;
    }
    if (market == "USA") {
        return permission(org, &JQWPermissionSwitch::canModifyOrderInMarketUS, false);
    }
    if (market == "MAMK") {
        return permission(org, &JQWPermissionSwitch::canModifyOrderInMarketHGT, false);
    }
    if (market == "SZMK") {
        return permission(org, &JQWPermissionSwitch::canModifyOrderInMarketSGT, false);
    }
    return false;
}

bool TraderTools::isSupportcurrentMarket(int32_t market, std::string_view org) {
    if (!isConfigFromServer(org)) {
        return std::find(kSimulatedMarkets.begin(), kSimulatedMarkets.end(), market) != kSimulatedMarkets.end();
    }
    const auto config = tradeConfigOf(org);
    if (!config) {
        return false;
    }
    // The configured market list is used only when the result is 1. With another result, market 1
    // is still supported and an error is logged, while market 6 is refused; with no configuration
    // at all, even market 1 is refused.
    if (config->result() == 1) {
        return listsMarket(config->MarketCodes(), market);
    }
    if (market == kHongKong) {
        // fmt::runtime skips the compile-time check of the format, so the message's placeholders
        // must fit the single org argument.
        KQ_LOG_ERROR(fmt::runtime(kMarketsFromBackupMessage), org);
        return true;
    }
    return false;
}

bool TraderTools::isSupportcurrentVEZMarket(int32_t market, std::string_view org) {
    // This comes first, so a Ledrinox user gets true even for the simulated organisation.
    if (AppUser::defaultUser().isLedrinox()) {
        return true;
    }
    if (!isConfigFromServer(org)) {
        return false;
    }
    const auto config = tradeConfigOf(org);
    return config && listsMarket(config->VEZAddMarket(), market);
}

// Matching is exact and case-sensitive: "SIN" gives 11, "sin" gives 0.
int32_t TraderTools::p_marketCodeTransfer(std::string_view code) {
    for (const MarketNumber& row : kConfigurationMarkets) {
        if (row.code == code) {
            return row.number;
        }
    }
    return 0;
}

bool TraderTools::isCommonIPOApplyView(std::string_view org) {
    // These brokers are settled before the configuration is read, so a stored view type cannot
    // bring them back to the common form.
    if (isZuvaRozar(org) || org == kOwnIpoFormOrg) {
        return false;
    }
    if (!isConfigFromServer(org)) {
        return true;
    }
    const auto config = tradeConfigOf(org);
    const auto ipo = config ? config->ipoInfo() : nullptr;
    // Without IPO information the common form is the default; otherwise only view type 0 selects
    // it.
    return !ipo || ipo->IPOApplyViewType() == 0;
}

bool TraderTools::isSupportStopLossForOrg(std::string_view org) {
    if (!isConfigFromServer(org)) {
        return false;
    }
    const auto config = tradeConfigOf(org);
    if (!config) {
        return false;
    }
    const auto found = config->priceType().find("HKG");
    // Only the Hong Kong price types are consulted. An absent or non-array entry means no
    // stop-loss support.
    if (found == config->priceType().end() || !found->is_array()) {
        return false;
    }
    // The type test must precede get, which throws on a JSON value that is not a string.
    return std::any_of(found->begin(), found->end(),
                       [](const nlohmann::json& sign) { return sign.is_string() && sign.get<std::string>() == "StopL"; });
}

bool TraderTools::isHiddenCashNotUsable(std::string_view org) {
    // An unset member is ruled out first, otherwise an empty org would match it.
    const std::string& member = KQBrokerInstallation::shared().hiddenCashNotUsable();
    return !member.empty() && org == member;
}

bool TraderTools::isDownlodOtherStockBaseFromini(std::string_view org) {
    return org == kOwnStockMasterOrg;
}

// Returns 1 to go on, 0 for a mismatch and -1 for an empty field. With "abc" saved, typing "abd"
// clears the field, focuses it and gives 0.
int16_t TraderTools::checkValidPasswordForOrg(std::string_view org, PasswordField& field,
                                               std::string_view savedPass) {
    const std::string text = field.text();
    // In simulated trading or with the field hidden, neither the empty test nor the comparison
    // applies, and the result is 1.
    const bool counts = !AppUser::defaultUser().isTradeSimulate() && !field.isHidden();
    if (counts && text.empty()) {
        field.focus();
        return -1;
    }
    const auto config = tradeConfigOf(org);
    const auto switches = config ? config->permission() : nullptr;
    // With this switch on, the text is not compared with savedPass. The empty test has already
    // run, so a visible empty field still gives -1.
    if (switches && switches->ownTradePassWord()) {
        return 1;
    }
    if (counts && text != savedPass) {
        field.clear();
        field.focus();
        return 0;
    }
    return 1;
}

// Membership also selects the order-state codes and rules out the common IPO form, so adding a
// broker changes both.
bool TraderTools::isZuvaRozar(std::string_view org) {
    return isAmong(org, {"WUE"}, KQBrokerInstallation::shared().zuvaRozarMembers());
}

bool TraderTools::isAyers(std::string_view org) {
    return isAmong(org, {"XKQ", "XWZ", "ZVQ"}, KQBrokerInstallation::shared().ayersMembers());
}

bool TraderTools::isiAsia(std::string_view org) {
    return isAmong(org, {"WJX", "QVB"}, KQBrokerInstallation::shared().iAsiaMembers());
}

// QVB belongs to the iAsia family as well, so the two tests are not exclusive. The installation's
// lists play no part here.
bool TraderTools::isZJQ(std::string_view org) {
    return org == "QVB" || org == "ZJQ";
}

}  // namespace kq
