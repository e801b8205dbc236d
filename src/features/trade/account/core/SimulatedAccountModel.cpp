/*
 * Turns the simulated account's cash replies and holdings totals into formatted texts for the
 * account screen. Cash and holdings arrive separately in either order, so SetAccountMoneyData()
 * keeps the cash row, SetMarketValue() keeps the converted holdings value, and each adds the
 * other's kept part to total assets. Profit is that total less the fixed initial assets.
 */
#include "features/trade/account/core/SimulatedAccountModel.h"

#include <cmath>

#include "features/trade/account/core/AccountFigures.h"
#include "foundation/AppUser.h"
#include "platform/Bundle.h"
#include "trade/brokers/TraderTools.h"

namespace kq {

// One value is made for each field, so a field serves directly as an index. The title is copied
// from the second item, which relies on m_items being declared, and so built, before m_title.
SimulatedAccountModel::SimulatedAccountModel()
    : m_values(FieldCount), m_items{std::string(), LocalizedString("人民币")}, m_title(m_items[1]) {}

void SimulatedAccountModel::set(Field field, double amount, bool coloured) {
    m_values[field].text = AccountFigures::format2(amount);
    // Without `coloured` an earlier sign value stays as it was; only the text changes.
    if (coloured) m_values[field].signValue = static_cast<float>(amount);
}

void SimulatedAccountModel::SetAccountMoneyData(const ResQueryCash* cash,
                                                const ResQueryFundingcurrency* rates) {
    m_items.clear();
    m_title.clear();
    if (!cash) return;
    const TradeRecords records = cash->records().value_or(TradeRecords{});
    if (records.empty()) return;
    m_items.assign(1, std::string());
    std::shared_ptr<TradeStuctData> remembered;
    for (const auto& row : records) {
        if (!row || row->ccy_code() != std::string(kCurrency)) continue;
        m_items.push_back(TraderTools::getDefineToCurrencyName(kCurrency));
        // With several matching rows the last one is remembered, though each adds a chooser item.
        remembered = row;
    }
    if (m_items.size() > 1) m_title = m_items[1];
    std::string tooltip = LocalizedString("Trade_ckhl");
    bool first = true;
    for (const auto& row : rates ? rates->records().value_or(TradeRecords{}) : TradeRecords{}) {
        if (!row || row->foreccy() != std::string(kCurrency)) continue;
        std::string key;
        if (row->baseccy() == std::string("HKD")) key = "Trade_gangyuan";
        if (row->baseccy() == std::string("USD")) key = "Gupiao_meiyuan";
        // Rates against other base currencies add neither text nor a separator.
        if (key.empty()) continue;
        if (!first) tooltip += "/";
        tooltip += LocalizedString(key) + row->forevalue().value_or("");
        first = false;
    }
    m_tooltip = tooltip;
    // Without a matching row this becomes null, and the figures below keep their earlier texts.
    m_ccyrow = remembered;
    if (!remembered) return;
    using F = AccountFigures;
    set(TradingLimit, F::doubleOf(remembered->avail_balance()));
    set(CashBalance, F::doubleOf(remembered->balance()));
    set(Frozen, F::doubleOf(remembered->frozen_bal()));
    // Cash counts both available and frozen money: 800 available and 200 frozen give 1000. With
    // holdings of 500 total assets are 1500, and the profit is 1500 - 1000000 = -998500.
    const double cashPart = F::doubleOf(remembered->frozen_bal()) + F::doubleOf(remembered->avail_balance());
    set(BeginMoney, kInitialAssets);
    if (!m_marketValue) {
        set(TotalAssets, cashPart);
        return;
    }
    // The holdings came first: the totals are written again with this cash, or they would hold the holdings
    // alone, and total assets the cash alone.
    set(TotalAssets, cashPart + *m_marketValue);
    set(TotalProfitLoss, cashPart + *m_marketValue - kInitialAssets, true);
}

bool SimulatedAccountModel::CurrencyButtonClicked(const std::string& title, const ResQueryCash* cash) {
    if (!cash) return false;
    // The shown name is turned back into the currency code that keys the map.
    const auto found = cash->currenyMap().find(TraderTools::getNameToCurrencytype(title));
    if (found == cash->currenyMap().end() || !found->second) return false;
    using F = AccountFigures;
    set(TradingLimit, F::doubleOf(found->second->avail_balance()));
    set(CashBalance, F::doubleOf(found->second->balance()));
    set(Frozen, F::doubleOf(found->second->frozen_bal()));
    return true;
}

std::optional<bool> SimulatedAccountModel::SetMarketValue(
    const std::string& market, const std::string& profit, int64_t hkAuthority,
    const std::optional<ResQueryFundingcurrency::RateMap>& rates) {
    using F = AccountFigures;
    m_tipVisible = hkAuthority == AppUser::kHkAuthorityDelayed;
    const float rate = F::rateFor(rates, TraderTools::getNameToCurrencytype(m_title));
    // The totals come in the rate table's base currency, so dividing by the rate converts them:
    // 1100 at a rate of 1.1 is 1000.
    const double marketValue = F::doubleOf(market) / static_cast<double>(rate);
    const double total = marketValue + (m_ccyrow ? F::doubleOf(m_ccyrow->avail_balance()) : 0) +
                         (m_ccyrow ? F::doubleOf(m_ccyrow->frozen_bal()) : 0);
    set(TotalAssets, total);
    set(MarketValue, marketValue);
    m_marketValue = marketValue;
    const double newProfit = F::doubleOf(profit) / static_cast<double>(rate);
    // The previous profit exists only as its shown text, so it must be read before the next line
    // overwrites it.
    const double oldProfit = F::readBack(m_values[HoldingProfit].text);
    set(HoldingProfit, newProfit, true);
    std::optional<bool> flash;
    // A zero on either side gives no flash. A move from 12.50 to 12.51 does, as 0.01 exceeds
    // 0.001.
    if (oldProfit != 0 && newProfit != 0 && std::fabs(newProfit - oldProfit) > 0.001)
        flash = newProfit > oldProfit;
    set(TotalProfitLoss, total - kInitialAssets, true);
    return flash;
}

void SimulatedAccountModel::clean() {
    // Forgetting the holdings makes the next cash reply write total assets from cash alone.
    m_marketValue.reset();
    m_items.clear();
    m_title.clear();
    for (Value& value : m_values)
        value.text = "0.0";
}

}  // namespace kq
