#pragma once

#include <optional>
#include <string>
#include <vector>

#include "trade/messages/ResLogin.h"
#include "trade/messages/ResQueryCash.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The real-account panel's two pop-ups: whether a cash refresh keeps the user's currency (or market) or
// rebuilds the list, and the account list's titles. Texts shown to the user come from the string tables.
struct AccountChoices {
    struct CurrencyState {
        std::string title;  // the pop-up's shown title, or its selected item's when it shows none
        size_t itemCount = 0;
    };
    struct CurrencyDecision {
        bool keep = false;
        std::vector<std::string> items;  // the new list when not kept, first item selected
        std::string code;                // the currency code whose cash row fills the panel
    };

    // The currency pop-up after a cash reply: kept when it still names a cash row of a consistent reply
    // (the market broker: whenever it has a title); otherwise rebuilt from the reply's rows in reply order,
    // the market broker's three markets, or with the base-currency item last for the broker that has one.
    static CurrencyDecision decideCurrency(const std::string& org, const CurrencyState& state,
                                           const ResQueryCash& cash);

    // The account pop-up's titles: one per sub-account when the broker has them, else the login's account.
    // `language` 2 is traditional Chinese.
    static std::vector<std::string> accountTitles(const std::string& org, bool queriesSubAccounts,
                                                  const std::optional<TradeRecords>& subAccounts,
                                                  const std::string& loginAccount, const ResLogin* login,
                                                  int language);
};

}  // namespace kq
