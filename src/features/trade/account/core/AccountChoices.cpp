/*
 * Works out what the account panel's two pop-ups show, from a broker code and reply data, and
 * keeps no state between calls. decideCurrency first tests whether the present selection can stay
 * and builds a list only when it cannot, so a kept decision carries no items. accountTitles takes
 * either the sub-account records or the login, never a mix of both.
 */
#include "features/trade/account/core/AccountChoices.h"

#include "features/trade/account/core/AccountFigures.h"
#include "features/trade/account/core/AccountPanelModel.h"
#include "platform/Bundle.h"
#include "trade/brokers/TraderTools.h"

namespace kq {

namespace {

constexpr std::string_view kChoicesJQW = "JQW";
constexpr std::string_view kChoicesWUE = "WUE";
constexpr std::string_view kChoicesWJX = "WJX";

}  // namespace

AccountChoices::CurrencyDecision AccountChoices::decideCurrency(const std::string& org,
                                                                const CurrencyState& state,
                                                                const ResQueryCash& cash) {
    CurrencyDecision decision;
    const TradeRecords records = cash.records().value_or(TradeRecords{});
    const auto& map = cash.currenyMap();
    if (org == kChoicesJQW) {
        decision.keep = !state.title.empty();
    } else {
        // Sizes must agree as well as the title: with three rows but two map entries the list is
        // rebuilt even if the shown currency is still in the map.
        decision.keep = !state.title.empty() && state.itemCount > 0 && map.size() == records.size() &&
                        map.count(TraderTools::getNameToCurrencytype(state.title)) > 0;
    }
    if (decision.keep) {
        decision.code = TraderTools::getNameToCurrencytype(state.title);
        return decision;
    }
    if (org == kChoicesJQW) {
        for (std::string_view key : AccountPanelModel::kMarketKeys)
            decision.items.push_back(LocalizedString(key));
    } else {
        for (const auto& row : records) {
            // A null row still adds an item, so item positions keep matching row positions in the
            // reply.
            decision.items.push_back(
                TraderTools::getDefineToCurrencyName(row ? row->ccy_code().value_or("") : ""));
        }
    }
    if (org == kChoicesWUE) decision.items.push_back(LocalizedString(AccountPanelModel::kBaseCurrencyKey));
    // The guard keeps front() off an empty list, which is what a reply without rows gives for most
    // brokers.
    decision.code =
        decision.items.empty() ? std::string() : TraderTools::getNameToCurrencytype(decision.items.front());
    return decision;
}

std::vector<std::string> AccountChoices::accountTitles(const std::string& org, bool queriesSubAccounts,
                                                       const std::optional<TradeRecords>& subAccounts,
                                                       const std::string& loginAccount, const ResLogin* login,
                                                       int language) {
    std::vector<std::string> titles;
    if (queriesSubAccounts) {
        for (const auto& record : subAccounts.value_or(TradeRecords{})) {
            if (!record) continue;
            const std::string type = TraderTools::accountNameByAccountType(
                static_cast<int32_t>(AccountFigures::doubleOf(record->account_type())));
            const std::string name = (language == 2 ? record->name_cht() : record->name_chs()).value_or("");
            const std::string number = record->account().value_or("");
            // An empty name is left out with its dash: "1001-Lee-Cash" becomes "1001-Cash".
            titles.push_back(name.empty() ? number + "-" + type : number + "-" + name + "-" + type);
        }
        // Returns even when no title was built; the login account is not a fallback here.
        return titles;
    }
    const std::string type = TraderTools::accountNameByAccountType(
        login ? static_cast<int32_t>(AccountFigures::doubleOf(login->account_type())) : 0);
    if (org == kChoicesWJX) {
        titles.push_back(loginAccount + " -" + type);
    } else {
        titles.push_back(loginAccount + " " + (login ? login->client_name().value_or("") : "") + "-" + type);
    }
    return titles;
}

}  // namespace kq
