#include <gtest/gtest.h>

#include "marketdata/model/records/ItemReport.h"
#include "QuoteTextEnvironment.h"

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

namespace kq {
namespace {

TEST(ItemReportTest, NewReportIsAllZero) {
    const ItemReport report;
    const std::vector<std::pair<std::string, std::function<double(const ItemReport&)>>> numbers = {
        {"cMarketStates", [](const ItemReport& r) { return r.cMarketStates(); }},
        {"offerPrice", [](const ItemReport& r) { return r.offerPrice(); }},
        {"m_date", [](const ItemReport& r) { return r.m_date(); }},
        {"m_time", [](const ItemReport& r) { return r.m_time(); }},
        {"m_prevclose", [](const ItemReport& r) { return r.m_prevclose(); }},
        {"m_nominal", [](const ItemReport& r) { return r.m_nominal(); }},
        {"m_chg", [](const ItemReport& r) { return r.m_chg(); }},
        {"m_chgPer", [](const ItemReport& r) { return r.m_chgPer(); }},
        {"m_open", [](const ItemReport& r) { return r.m_open(); }},
        {"m_high", [](const ItemReport& r) { return r.m_high(); }},
        {"m_low", [](const ItemReport& r) { return r.m_low(); }},
        {"m_hsl", [](const ItemReport& r) { return r.m_hsl(); }},
        {"m_ssl", [](const ItemReport& r) { return r.m_ssl(); }},
        {"m_shakePer", [](const ItemReport& r) { return r.m_shakePer(); }},
        {"m_mgsy", [](const ItemReport& r) { return r.m_mgsy(); }},
        {"m_lb", [](const ItemReport& r) { return r.m_lb(); }},
        {"m_h52", [](const ItemReport& r) { return r.m_h52(); }},
        {"m_l52", [](const ItemReport& r) { return r.m_l52(); }},
        {"m_csz", [](const ItemReport& r) { return r.m_csz(); }},
        {"m_cxd", [](const ItemReport& r) { return r.m_cxd(); }},
        {"m_cpp", [](const ItemReport& r) { return r.m_cpp(); }},
        {"m_avgPrice", [](const ItemReport& r) { return r.m_avgPrice(); }},
        {"tickCount", [](const ItemReport& r) { return r.tickCount(); }},
        {"m_jzc", [](const ItemReport& r) { return r.m_jzc(); }},
        {"fZtjg", [](const ItemReport& r) { return r.fZtjg(); }},
        {"fDtjg", [](const ItemReport& r) { return r.fDtjg(); }},
        {"m_hgt", [](const ItemReport& r) { return r.m_hgt(); }},
        {"fshijinglv", [](const ItemReport& r) { return r.fshijinglv(); }},
        {"nzongbi", [](const ItemReport& r) { return r.nzongbi(); }},
        {"nmembernum", [](const ItemReport& r) { return r.nmembernum(); }},
        {"hk_csz", [](const ItemReport& r) { return r.hk_csz(); }},
        {"hk_cxd", [](const ItemReport& r) { return r.hk_cxd(); }},
        {"hk_cpp", [](const ItemReport& r) { return r.hk_cpp(); }},
        {"ltgb", [](const ItemReport& r) { return r.ltgb(); }},
        {"zgb", [](const ItemReport& r) { return r.zgb(); }},
        {"m_shares", [](const ItemReport& r) { return r.m_shares(); }},
        {"m_turnover", [](const ItemReport& r) { return r.m_turnover(); }},
        {"m_totalValue", [](const ItemReport& r) { return r.m_totalValue(); }},
        {"m_ltTotalValue", [](const ItemReport& r) { return r.m_ltTotalValue(); }},
        {"m_lp", [](const ItemReport& r) { return static_cast<double>(r.m_lp()); }},
        {"m_wp", [](const ItemReport& r) { return static_cast<double>(r.m_wp()); }},
        {"m_lot", [](const ItemReport& r) { return r.m_lot(); }},
    };
    for (const auto& [name, read] : numbers) {
        EXPECT_EQ(read(report), 0.0) << name;
    }
    EXPECT_FALSE(report.m_rzrq());
    EXPECT_FALSE(report.m_gk());
    EXPECT_FALSE(report.isVCM());
    EXPECT_FALSE(report.isCAS());
    EXPECT_FALSE(report.isPOS());
    for (const std::string* text : {&report.stockCode(), &report.m_freeText(), &report.marketStates(),
                                    &report.currencyCode(), &report.anpan(), &report.m_strRong(),
                                    &report.m_strGu(), &report.m_StrTong()}) {
        EXPECT_EQ(*text, "");
    }
    EXPECT_EQ(report.stock(), nullptr);
    EXPECT_EQ(report.stockName(), std::nullopt);

    BidAskLadder ladder;
    ladder.bid[3] = 7;
    report.copyBid_Ask(&ladder);
    EXPECT_EQ(ladder, BidAskLadder());
}

TEST(ItemReportTest, CopyBid_AskCopiesTheWholeLadder) {
    ItemReport report;
    BidAskLadder written;
    written.date = 20240105;
    written.time = 93000;
    written.ItemCode = {'E', '0', '0', '7', '0', '0'};
    for (size_t level = 0; level < BidAskLadder::kLevels; ++level) {
        const float n = static_cast<float>(level);
        written.bid[level] = 100 - n;
        written.BidQunlity[level] = 10 * n;
        written.ask[level] = 101 + n;
        written.AskQunlity[level] = 20 * n;
        written.BidBrokerSize[level] = static_cast<int16_t>(level);
        written.AskBrokerSize[level] = static_cast<int16_t>(level * 2);
    }
    report.setBid_Ask(written);

    BidAskLadder copy;
    report.copyBid_Ask(&copy);
    EXPECT_EQ(copy, written);
    EXPECT_EQ(copy.itemCode(), "E00700");
}

// A null destination returns at once, without the lock: it must not wait for another thread's ladder update.
TEST(ItemReportTest, CopyBid_AskToNothingTakesNoLock) {
    ItemReport report;
    report.lock();
    auto copy = std::async(std::launch::async, [&report] { report.copyBid_Ask(nullptr); });
    EXPECT_EQ(copy.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    report.unlock();
    copy.wait();
}

TEST(ItemReportTest, DescriptionIgnoresTheLocale) {
    test::ScopedCommaLocale comma;
    ItemReport report;
    report.setM_prevclose(10.0f);
    report.setM_open(10.25f);
    report.setM_high(11.5f);
    report.setM_low(9.5f);
    report.setM_nominal(11.0f);
    report.setM_shakePer(20.0f);
    report.setM_shares(123456.0);
    report.setM_turnover(1500000.125);
    report.setM_chg(1.0f);
    report.setM_chgPer(10.0f);
    report.setM_lp(7000);
    report.setM_wp(-8000);
    report.setM_lb(1.5f);
    report.setM_hsl(0.375f);
    report.setM_totalValue(3.0e9);
    report.setM_jzc(4.125f);
    EXPECT_EQ(report.description(),
              "昨收10.00  今开10.25\n"
              "最高11.50  最低9.50\n"
              "现价11.00  振幅20.00\n"
              "成交量123456.00   成交金额1500000.12\n"
              "涨跌1.00  涨跌幅10.00\n"
              "内盘7000 外盘-8000\n"
              "量比1.50 换手率0.38\n"
              "市值3000000000.00 净资产4.12");
}

}  // namespace
}  // namespace kq
