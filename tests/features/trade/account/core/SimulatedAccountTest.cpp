/*
 * Checks how the simulated account's figures are built from two inputs that may arrive in either
 * order, cash replies and holdings totals. The helpers make cash and rate records in memory,
 * SetAccountMoneyData takes them, and SetMarketValue brings in the holdings' value and profit.
 * Total assets are the CNY balance plus the converted market value, and total profit is that sum
 * less 1000000. The model keeps its figures between calls, so the steps inside a test depend on
 * their order.
 */
#include "features/trade/account/core/SimulatedAccountModel.h"
#include "foundation/AppUser.h"
#include "platform/Bundle.h"
#include "trade/brokers/TraderTools.h"

#include <gtest/gtest.h>

namespace kq::test {
namespace {

using M = SimulatedAccountModel;

std::shared_ptr<TradeStuctData> row(const char* code, const char* avail, const char* frozen,
                                    const char* balance) {
    auto r = std::make_shared<TradeStuctData>();
    r->setCcy_code(code);
    r->setAvail_balance(avail);
    r->setFrozen_bal(frozen);
    r->setBalance(balance);
    return r;
}

// The record list and the currency map share the same row objects. Rows need a currency code, as
// it is dereferenced for the key, and a repeated code leaves the last row in the map.
ResQueryCash cashOf(const TradeRecords& records) {
    ResQueryCash cash;
    cash.setRecords(records);
    ResQueryCash::CurrencyMap map;
    for (const auto& r : records)
        map[*r->ccy_code()] = r;
    cash.setCurrenyMap(map);
    return cash;
}

std::shared_ptr<TradeStuctData> rate(const char* base, const char* fore, const char* value) {
    auto r = std::make_shared<TradeStuctData>();
    r->setBaseccy(base);
    r->setForeccy(fore);
    r->setForevalue(value);
    return r;
}

TEST(SimulatedAccountTest, CashRowsFillTheCashPartAndTheRateTooltip) {
    M model;
    EXPECT_EQ(model.title(), LocalizedString("人民币"));
    EXPECT_EQ(model.value(M::TotalAssets).text, "--");
    const auto cash = cashOf({row("HKD", "1", "1", "1"), row("CNY", "2000.5", "100", "2100.5")});
    ResQueryFundingcurrency rates;
    // The EUR rate is there to be left out: the tooltip expected below has only the HKD and USD
    // rates, with their text unchanged.
    rates.setRecords(
        TradeRecords{rate("HKD", "CNY", "0.92"), rate("EUR", "CNY", "7.7"), rate("USD", "CNY", "7.1")});
    model.SetAccountMoneyData(&cash, &rates);
    EXPECT_EQ(model.value(M::TradingLimit).text, "2000.50");
    EXPECT_EQ(model.value(M::Frozen).text, "100.00");
    EXPECT_EQ(model.value(M::CashBalance).text, "2100.50");
    EXPECT_EQ(model.value(M::TotalAssets).text, "2100.50");
    EXPECT_EQ(model.value(M::BeginMoney).text, "1000000.00");
    EXPECT_EQ(model.items(), std::vector<std::string>({"", TraderTools::getDefineToCurrencyName("CNY")}));
    EXPECT_EQ(model.tooltip(), LocalizedString("Trade_ckhl") + LocalizedString("Trade_gangyuan") + "0.92/" +
                                   LocalizedString("Gupiao_meiyuan") + "7.1");
    ASSERT_TRUE(model.ccyrow());

    // Without a CNY row: only the title holder, no remembered row, values kept.
    const auto noCny = cashOf({row("HKD", "5", "5", "5")});
    model.SetAccountMoneyData(&noCny, nullptr);
    EXPECT_EQ(model.items(), std::vector<std::string>({""}));
    EXPECT_TRUE(model.title().empty());
    EXPECT_FALSE(model.ccyrow());
    EXPECT_EQ(model.value(M::TradingLimit).text, "2000.50");
    // No cash at all empties the chooser, whereas cash without a CNY row still leaves one empty
    // item.
    model.SetAccountMoneyData(nullptr, nullptr);
    EXPECT_TRUE(model.items().empty());
}

TEST(SimulatedAccountTest, TotalsMeasureProfitAgainstTheInitialAssets) {
    M model;
    const auto cash = cashOf({row("CNY", "900000", "50000", "950000")});
    model.SetAccountMoneyData(&cash, nullptr);
    ResQueryFundingcurrency::RateMap rates{{"CNY", "0"}};
    // A CNY rate of zero leaves the market value unconverted: 950000 + 100000 = 1050000, which is
    // 50000 above the initial 1000000. The profit "--" is shown as 0.00.
    EXPECT_EQ(model.SetMarketValue("100000", "--", AppUser::kHkAuthorityDelayed, rates), std::nullopt);
    EXPECT_TRUE(model.tipVisible());
    EXPECT_EQ(model.value(M::TotalAssets).text, "1050000.00");
    EXPECT_EQ(model.value(M::MarketValue).text, "100000.00");
    EXPECT_EQ(model.value(M::TotalProfitLoss).text, "50000.00");
    EXPECT_EQ(model.value(M::HoldingProfit).text, "0.00");
    EXPECT_EQ(model.SetMarketValue("100000", "12.35", 0, std::nullopt), std::nullopt);  // from 0: no flash
    EXPECT_FALSE(model.tipVisible());
    // A fall from 12.35 gives false. The new profit is shown with two decimals, as 12.35 again,
    // and the next call's 12.3505 differs from that by only 0.0005, which gives no direction.
    EXPECT_EQ(model.SetMarketValue("100000", "12.346", 0, std::nullopt), false);
    EXPECT_EQ(model.SetMarketValue("100000", "12.3505", 0, std::nullopt), std::nullopt);
    // The total follows the smaller market value: 950000 + 50000 - 1000000 = 0.
    EXPECT_EQ(model.SetMarketValue("50000", "-3", 0, std::nullopt), false);
    EXPECT_EQ(model.value(M::TotalProfitLoss).text, "0.00");
    ASSERT_TRUE(model.value(M::HoldingProfit).signValue);
    EXPECT_LT(*model.value(M::HoldingProfit).signValue, 0);
    model.clean();
    EXPECT_TRUE(model.items().empty());
    EXPECT_EQ(model.value(M::BeginMoney).text, "0.0");
    EXPECT_EQ(model.SetMarketValue("1", "4", 0, std::nullopt), std::nullopt);  // "0.0" reads back as 0
}

// The holdings' totals may come before the cash: the first view then counts both all the same.
TEST(SimulatedAccountTest, HoldingsBeforeTheCashStillMakeWholeTotals) {
    M model;
    ResQueryFundingcurrency::RateMap rates{{"CNY", "1.085423"}};
    // The market value is divided by the CNY rate: 154860 / 1.085423 = 142672.49. The model has to
    // keep it until the cash comes, when 831802.89 + 142672.49 = 974475.38.
    model.SetMarketValue("154860.00", "1200.00", 0, rates);
    EXPECT_EQ(model.value(M::MarketValue).text, "142672.49");
    const auto cash = cashOf({row("CNY", "831802.89", "0", "831802.89")});
    model.SetAccountMoneyData(&cash, nullptr);
    EXPECT_EQ(model.value(M::TotalAssets).text, "974475.38");
    EXPECT_EQ(model.value(M::TotalProfitLoss).text, "-25524.62");
    EXPECT_EQ(model.value(M::MarketValue).text, "142672.49");
    model.clean();
    // The same cash now gives its balance alone, so clean must also drop the kept market value, or
    // the old holdings would be counted again.
    model.SetAccountMoneyData(&cash, nullptr);
    EXPECT_EQ(model.value(M::TotalAssets).text, "831802.89") << "no holdings shown since the clean";
}

TEST(SimulatedAccountTest, ChooserPickShowsThatCurrencysCashOnly) {
    M model;
    const auto cash = cashOf({row("CNY", "1", "2", "3"), row("HKD", "4", "5", "6")});
    model.SetAccountMoneyData(&cash, nullptr);
    // The pick is made by the currency's display name, not its code, and a name that matches no
    // currency returns false.
    EXPECT_TRUE(model.CurrencyButtonClicked(TraderTools::getDefineToCurrencyName("HKD"), &cash));
    EXPECT_EQ(model.value(M::TradingLimit).text, "4.00");
    EXPECT_EQ(model.value(M::TotalAssets).text, "3.00");  // stays
    EXPECT_FALSE(model.CurrencyButtonClicked("?", &cash));
}

}  // namespace
}  // namespace kq::test
