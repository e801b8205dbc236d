#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trade/messages/ResQueryCash.h"
#include "trade/messages/ResQueryFundingcurrency.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The simulated account's money: its "CNY" cash row, the holdings' totals in the chosen currency and the
// profit against the fixed initial assets. The screen shows the values with three decimals, the currency
// chooser (a pull-down whose first item only holds the title) and the rate tooltip. Main thread only.
class SimulatedAccountModel {
public:
    static constexpr double kInitialAssets = 1000000.0;
    static constexpr std::string_view kCurrency = "CNY";
    static constexpr std::string_view kDelayedTipKey = "当前市值用延时15分种价格计算";

    enum Field {
        BeginMoney,       // initial assets
        TotalAssets,      // mTextFieldgoumaili
        MarketValue,      // mTextFieldzhichazhouzhi
        TotalProfitLoss,  // totalProfitLossTextField
        HoldingProfit,    // mTextFieldMarketValue
        CashBalance,      // mTextFieldkezhuanjinen
        TradingLimit,     // mTextFieldzhangmianjieyu
        Frozen,           // mTextForzenbal
        FieldCount
    };
    struct Value {
        std::string text{"--"};
        std::optional<float> signValue;  // colours the value by its sign
    };

    SimulatedAccountModel();

    const Value& value(Field field) const { return m_values[field]; }
    // The chooser's items, the title holder first.
    const std::vector<std::string>& items() const { return m_items; }
    const std::string& title() const { return m_title; }
    const std::string& tooltip() const { return m_tooltip; }
    bool tipVisible() const { return m_tipVisible; }
    const std::shared_ptr<TradeStuctData>& ccyrow() const { return m_ccyrow; }

    // Refills from the cached replies; `cash` null means no trade link (the caller prompts). The chooser is
    // emptied first in every case.
    void SetAccountMoneyData(const ResQueryCash* cash, const ResQueryFundingcurrency* rates);
    // The chooser's pick: the cash rows of the picked currency; false when it has none.
    bool CurrencyButtonClicked(const std::string& title, const ResQueryCash* cash);
    // The holdings' totals: the result is nothing, or whether the holding profit rose (true) or fell
    // (false) enough to flash.
    std::optional<bool> SetMarketValue(const std::string& market, const std::string& profit,
                                       int64_t hkAuthority,
                                       const std::optional<ResQueryFundingcurrency::RateMap>& rates);
    void clean();

private:
    void set(Field field, double amount, bool coloured = false);

    std::vector<Value> m_values;
    std::vector<std::string> m_items;
    std::string m_title;
    std::string m_tooltip;
    bool m_tipVisible = false;
    std::shared_ptr<TradeStuctData> m_ccyrow;
    // The holdings' value last shown, in the account's currency: the totals count it whichever of the cash
    // and the holdings arrives first.
    std::optional<double> m_marketValue;
};

}  // namespace kq
