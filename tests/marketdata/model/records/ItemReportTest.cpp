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
        {"m_date", [](const ItemReport& r) { return r.date(); }},
        {"m_time", [](const ItemReport& r) { return r.time(); }},
        {"m_prevclose", [](const ItemReport& r) { return r.prevclose(); }},
        {"m_nominal", [](const ItemReport& r) { return r.nominal(); }},
        {"m_chg", [](const ItemReport& r) { return r.chg(); }},
        {"m_chgPer", [](const ItemReport& r) { return r.chgPer(); }},
        {"m_open", [](const ItemReport& r) { return r.open(); }},
        {"m_high", [](const ItemReport& r) { return r.high(); }},
        {"m_low", [](const ItemReport& r) { return r.low(); }},
        {"m_hsl", [](const ItemReport& r) { return r.hsl(); }},
        {"m_ssl", [](const ItemReport& r) { return r.ssl(); }},
        {"m_shakePer", [](const ItemReport& r) { return r.shakePer(); }},
        {"m_mgsy", [](const ItemReport& r) { return r.mgsy(); }},
        {"m_lb", [](const ItemReport& r) { return r.lb(); }},
        {"m_h52", [](const ItemReport& r) { return r.h52(); }},
        {"m_l52", [](const ItemReport& r) { return r.l52(); }},
        {"m_csz", [](const ItemReport& r) { return r.csz(); }},
        {"m_cxd", [](const ItemReport& r) { return r.cxd(); }},
        {"m_cpp", [](const ItemReport& r) { return r.cpp(); }},
        {"m_avgPrice", [](const ItemReport& r) { return r.avgPrice(); }},
        {"tickCount", [](const ItemReport& r) { return r.tickCount(); }},
        {"m_jzc", [](const ItemReport& r) { return r.jzc(); }},
        {"fZtjg", [](const ItemReport& r) { return r.fZtjg(); }},
        {"fDtjg", [](const ItemReport& r) { return r.fDtjg(); }},
        {"m_hgt", [](const ItemReport& r) { return r.hgt(); }},
        {"fshijinglv", [](const ItemReport& r) { return r.fshijinglv(); }},
        {"nzongbi", [](const ItemReport& r) { return r.nzongbi(); }},
        {"nmembernum", [](const ItemReport& r) { return r.nmembernum(); }},
        {"hk_csz", [](const ItemReport& r) { return r.hk_csz(); }},
        {"hk_cxd", [](const ItemReport& r) { return r.hk_cxd(); }},
        {"hk_cpp", [](const ItemReport& r) { return r.hk_cpp(); }},
        {"ltgb", [](const ItemReport& r) { return r.ltgb(); }},
        {"zgb", [](const ItemReport& r) { return r.zgb(); }},
        {"m_shares", [](const ItemReport& r) { return r.shares(); }},
        {"m_turnover", [](const ItemReport& r) { return r.turnover(); }},
        {"m_totalValue", [](const ItemReport& r) { return r.totalValue(); }},
        {"m_ltTotalValue", [](const ItemReport& r) { return r.ltTotalValue(); }},
        {"m_lp", [](const ItemReport& r) { return static_cast<double>(r.lp()); }},
        {"m_wp", [](const ItemReport& r) { return static_cast<double>(r.wp()); }},
        {"m_lot", [](const ItemReport& r) { return r.lot(); }},
    };
    for (const auto& [name, read] : numbers) {
        EXPECT_EQ(read(report), 0.0) << name;
    }
    EXPECT_FALSE(report.rzrq());
    EXPECT_FALSE(report.gk());
    EXPECT_FALSE(report.isVCM());
    EXPECT_FALSE(report.isCAS());
    EXPECT_FALSE(report.isPOS());
    for (const std::string& text :
         {report.stockCode(), report.freeText(), report.marketStates(), report.currencyCode(), report.anpan(),
          report.strRong(), report.strGu(), report.strTong()}) {
        EXPECT_EQ(text, "");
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
    EXPECT_EQ(copy.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    report.unlock();
    copy.wait();
}

TEST(ItemReportTest, DescriptionIgnoresTheLocale) {
    test::ScopedCommaLocale comma;
    ItemReport report;
    report.setPrevclose(10.0f);
    report.setOpen(10.25f);
    report.setHigh(11.5f);
    report.setLow(9.5f);
    report.setNominal(11.0f);
    report.setShakePer(20.0f);
    report.setShares(123456.0);
    report.setTurnover(1500000.125);
    report.setChg(1.0f);
    report.setChgPer(10.0f);
    report.setLp(7000);
    report.setWp(-8000);
    report.setLb(1.5f);
    report.setHsl(0.375f);
    report.setTotalValue(3.0e9);
    report.setJzc(4.125f);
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
