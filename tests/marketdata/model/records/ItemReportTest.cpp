/*
 * Exercises ItemReport as a record that is written by setters, one-float pushes, list rows and
 * ladder updates, and read through getters or through copies. report() gives a separate
 * QuoteReport, while snapshot() hands out one shared copy until the record changes. The table from
 * everyField() drives both the copy test and the snapshot test, so the two cover the same fields.
 * Other tests cover the ladder and its lock, the description text, and a volume ratio that counts
 * as unknown until it is carried. The last one reads snapshots while another thread writes.
 */
#include <gtest/gtest.h>

#include "QuoteTextEnvironment.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/SnapShotInternet.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kq {
namespace {

// Getters are called through a table of names and readers, each result widened to double, so one
// loop can compare them with 0 and name the one that fails.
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

    // The destination starts with a stray price, so equality with a blank ladder proves that the
    // copy overwrites old contents and does not merely leave them.
    BidAskLadder ladder;
    ladder.bid[3] = 7;
    report.copyBid_Ask(&ladder);
    EXPECT_EQ(ladder, BidAskLadder());
}

// A record's volume ratio is no figure until a snapshot or a push has carried one: a screen shows "--" for
// the 0 it starts with, and the first ratio is news even when it is 0.
TEST(ItemReportTest, TheVolumeRatioIsKnownOnceASnapshotOrPushCarriesOne) {
    struct Case {
        const char* what;
        // Carries the ratio; true when the record counts it a change.
        std::function<bool(ItemReport&)> carry;
    };
    // Builds a carrier for one ratio. The ratio is captured by value because the returned lambda
    // runs after this call has ended.
    const auto push = [](float ratio) {
        return [ratio](ItemReport& r) {
            return r.FixBy_TTFRAME_DATA_FLOAT(ItemReport::kValueVolumeRatio, ratio);
        };
    };
    const std::vector<Case> cases = {
        {"a snapshot's ratio",
         [](ItemReport& r) {
             // The setter's lambda answers true by hand, so the check on the result below says
             // something only for the pushed cases; the change counter covers both.
             r.setLb(1.25f);
             return true;
         }},
        {"a snapshot's ratio of 0",
         [](ItemReport& r) {
             r.setLb(0);
             return true;
         }},
        {"a pushed ratio", push(0.8f)},
        {"a pushed ratio of 0", push(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new record, as a ratio once known stays known.
        ItemReport report;
        report.setNominal(10.5f);
        // Prices go in by both routes, setter and push, and neither may mark the ratio as known.
        report.FixBy_TTFRAME_DATA_FLOAT(ItemReport::kValueLast, 10.6f);
        EXPECT_FALSE(report.lbKnown()) << "prices carry no ratio";
        EXPECT_FALSE(report.report().lbKnown());
        // The counter must rise even for a ratio of 0, which equals the number already stored:
        // what changes then is that the ratio is known.
        const uint64_t before = report.changes();
        EXPECT_TRUE(c.carry(report));
        EXPECT_GT(report.changes(), before);
        EXPECT_TRUE(report.lbKnown());
        // The known mark has to travel with both kinds of copy, or a screen working from a copy
        // could not tell "--" from a real 0.
        EXPECT_TRUE(report.report().lbKnown());
        EXPECT_TRUE(report.snapshot()->lbKnown());
    }
    ItemReport report;
    ASSERT_TRUE(report.FixBy_TTFRAME_DATA_FLOAT(ItemReport::kValueVolumeRatio, 0));
    // The ratio is known by now and the value is the same, so the second push reports no change.
    EXPECT_FALSE(report.FixBy_TTFRAME_DATA_FLOAT(ItemReport::kValueVolumeRatio, 0)) << "the same 0 again";
}

// A list row knows its ratio only from a trailer that carries one (or a push): the plain row has none.
TEST(ItemReportTest, AListRowKnowsItsVolumeRatioOnlyFromATrailerOrAPush) {
    // A row of zero bytes with exactly the size of a plain row.
    const Bytes row(SnapShotInternet::kSnapShotInternetSize, 0);
    const auto plain = SnapShotInternet::objectWithSnapShotInternet(row);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->liangBiKnown());
    // The trailer is zero bytes too, so its ratio is 0; it counts as known because a trailer was
    // there, not because of its value.
    const auto finance =
        SnapShotInternet::objectWithSnapShotInternetExt2(row, Bytes(SnapShotInternet::kInternetExt2Size, 0));
    ASSERT_TRUE(finance);
    EXPECT_TRUE(finance->liangBiKnown());
    SnapShotInternet copy;
    // Copying the quote from one row to another takes the known mark along with it.
    copy.copyPageQuote(*finance);
    EXPECT_TRUE(copy.liangBiKnown());
    // Storing 0 over the initial 0 is enough to make the ratio known.
    plain->setLiangBi(0);
    EXPECT_TRUE(plain->liangBiKnown());
}

TEST(ItemReportTest, CopyBid_AskCopiesTheWholeLadder) {
    ItemReport report;
    BidAskLadder written;
    written.date = 20240105;
    written.time = 93000;
    written.ItemCode = {'E', '0', '0', '7', '0', '0'};
    for (size_t level = 0; level < BidAskLadder::kLevels; ++level) {
        // The formulas keep sides and levels apart. Level 2 holds bid 98 and ask 103, quantities
        // 20 and 40, broker counts 2 and 4, so a swapped side or a shifted level breaks the
        // comparison.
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
    // The code is stored as single characters, and itemCode() returns them as text with nothing
    // trailing.
    EXPECT_EQ(copy.itemCode(), "E00700");
}

// A null destination returns at once, without the lock: it must not wait for another thread's ladder update.
TEST(ItemReportTest, CopyBid_AskToNothingTakesNoLock) {
    ItemReport report;
    // The test thread holds the report's lock during the whole wait, so a copy that took the lock
    // would be stuck.
    report.lock();
    // launch::async forces a separate thread. A deferred task would not start by itself, and
    // wait_for() would report it as deferred and not ready.
    auto copy = std::async(std::launch::async, [&report] { report.copyBid_Ask(nullptr); });
    // The 30 seconds are only an upper bound for a slow machine. This is EXPECT and not ASSERT, so
    // that a failure still reaches unlock(): leaving early would make the future's destructor wait
    // for a task that is blocked on the lock.
    EXPECT_EQ(copy.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    report.unlock();
    copy.wait();
}

TEST(ItemReportTest, DescriptionIgnoresTheLocale) {
    // Kept as a named local so that it lasts through the description() call. The decimal points
    // must stay points, or the text would change with the user's settings.
    test::ScopedCommaLocale comma;
    ItemReport report;
    report.setPrevclose(10.0f);
    report.setOpen(10.25f);
    report.setHigh(11.5f);
    report.setLow(9.5f);
    report.setNominal(11.0f);
    report.setShakePer(20.0f);
    report.setShares(123456.0);
    // The digits after the point are exact in binary and end on a half, which goes to the even
    // digit: 1500000.125 prints as .12, the 4.125 below as 4.12, and 0.375 as 0.38.
    report.setTurnover(1500000.125);
    report.setChg(1.0f);
    report.setChgPer(10.0f);
    report.setLp(7000);
    // A negative count must keep its sign; lp and wp print as whole numbers, without decimals.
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

// One setter per field, each with a value no other field takes, and how a copy shows it.
struct Field {
    // Names the field in failure messages, since the tests loop over the table.
    const char* name;
    // Must change its own field only: the copy test applies the setters one after another to one
    // record and then expects each value to be there still.
    std::function<void(ItemReport&)> set;
    // Has to be false for a record whose field is not set yet, because the snapshot test also uses
    // it to show that an older copy did not change. That is why the values are neither 0, false
    // nor empty.
    std::function<bool(const QuoteReport&)> holds;
};
// A field added to the record needs an entry here to be covered by the copy and snapshot tests.
const std::vector<Field>& everyField() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const std::vector<Field> fields = {
        {"cMarketStates", [](ItemReport& r) { r.setCMarketStates('T'); },
         [](const QuoteReport& q) { return q.cMarketStates() == 'T'; }},
        {"rzrq", [](ItemReport& r) { r.setRzrq(true); },
         [](const QuoteReport& q) { return q.rzrq() == true; }},
        {"gk", [](ItemReport& r) { r.setGk(true); }, [](const QuoteReport& q) { return q.gk() == true; }},
        {"isVCM", [](ItemReport& r) { r.setIsVCM(true); },
         [](const QuoteReport& q) { return q.isVCM() == true; }},
        {"isCAS", [](ItemReport& r) { r.setIsCAS(true); },
         [](const QuoteReport& q) { return q.isCAS() == true; }},
        {"isPOS", [](ItemReport& r) { r.setIsPOS(true); },
         [](const QuoteReport& q) { return q.isPOS() == true; }},
        {"offerPrice", [](ItemReport& r) { r.setOfferPrice(7); },
         [](const QuoteReport& q) { return q.offerPrice() == 7; }},
        {"date", [](ItemReport& r) { r.setDate(8); }, [](const QuoteReport& q) { return q.date() == 8; }},
        {"time", [](ItemReport& r) { r.setTime(9); }, [](const QuoteReport& q) { return q.time() == 9; }},
        {"prevclose", [](ItemReport& r) { r.setPrevclose(10); },
         [](const QuoteReport& q) { return q.prevclose() == 10; }},
        {"nominal", [](ItemReport& r) { r.setNominal(11); },
         [](const QuoteReport& q) { return q.nominal() == 11; }},
        {"chg", [](ItemReport& r) { r.setChg(12); }, [](const QuoteReport& q) { return q.chg() == 12; }},
        {"chgPer", [](ItemReport& r) { r.setChgPer(13); },
         [](const QuoteReport& q) { return q.chgPer() == 13; }},
        {"open", [](ItemReport& r) { r.setOpen(14); }, [](const QuoteReport& q) { return q.open() == 14; }},
        {"high", [](ItemReport& r) { r.setHigh(15); }, [](const QuoteReport& q) { return q.high() == 15; }},
        {"low", [](ItemReport& r) { r.setLow(16); }, [](const QuoteReport& q) { return q.low() == 16; }},
        {"hsl", [](ItemReport& r) { r.setHsl(17); }, [](const QuoteReport& q) { return q.hsl() == 17; }},
        {"ssl", [](ItemReport& r) { r.setSsl(18); }, [](const QuoteReport& q) { return q.ssl() == 18; }},
        {"shakePer", [](ItemReport& r) { r.setShakePer(19); },
         [](const QuoteReport& q) { return q.shakePer() == 19; }},
        {"mgsy", [](ItemReport& r) { r.setMgsy(20); }, [](const QuoteReport& q) { return q.mgsy() == 20; }},
        {"lb", [](ItemReport& r) { r.setLb(21); }, [](const QuoteReport& q) { return q.lb() == 21; }},
        {"h52", [](ItemReport& r) { r.setH52(22); }, [](const QuoteReport& q) { return q.h52() == 22; }},
        {"l52", [](ItemReport& r) { r.setL52(23); }, [](const QuoteReport& q) { return q.l52() == 23; }},
        {"csz", [](ItemReport& r) { r.setCsz(24); }, [](const QuoteReport& q) { return q.csz() == 24; }},
        {"cxd", [](ItemReport& r) { r.setCxd(25); }, [](const QuoteReport& q) { return q.cxd() == 25; }},
        {"cpp", [](ItemReport& r) { r.setCpp(26); }, [](const QuoteReport& q) { return q.cpp() == 26; }},
        {"avgPrice", [](ItemReport& r) { r.setAvgPrice(27); },
         [](const QuoteReport& q) { return q.avgPrice() == 27; }},
        {"tickCount", [](ItemReport& r) { r.setTickCount(28); },
         [](const QuoteReport& q) { return q.tickCount() == 28; }},
        {"jzc", [](ItemReport& r) { r.setJzc(29); }, [](const QuoteReport& q) { return q.jzc() == 29; }},
        {"fZtjg", [](ItemReport& r) { r.setFZtjg(30); },
         [](const QuoteReport& q) { return q.fZtjg() == 30; }},
        {"fDtjg", [](ItemReport& r) { r.setFDtjg(31); },
         [](const QuoteReport& q) { return q.fDtjg() == 31; }},
        {"hgt", [](ItemReport& r) { r.setHgt(32); }, [](const QuoteReport& q) { return q.hgt() == 32; }},
        {"fshijinglv", [](ItemReport& r) { r.setFshijinglv(33); },
         [](const QuoteReport& q) { return q.fshijinglv() == 33; }},
        {"nzongbi", [](ItemReport& r) { r.setNzongbi(34); },
         [](const QuoteReport& q) { return q.nzongbi() == 34; }},
        {"nmembernum", [](ItemReport& r) { r.setNmembernum(35); },
         [](const QuoteReport& q) { return q.nmembernum() == 35; }},
        {"hk_csz", [](ItemReport& r) { r.setHk_csz(36); },
         [](const QuoteReport& q) { return q.hk_csz() == 36; }},
        {"hk_cxd", [](ItemReport& r) { r.setHk_cxd(37); },
         [](const QuoteReport& q) { return q.hk_cxd() == 37; }},
        {"hk_cpp", [](ItemReport& r) { r.setHk_cpp(38); },
         [](const QuoteReport& q) { return q.hk_cpp() == 38; }},
        {"ltgb", [](ItemReport& r) { r.setLtgb(39); }, [](const QuoteReport& q) { return q.ltgb() == 39; }},
        {"zgb", [](ItemReport& r) { r.setZgb(40); }, [](const QuoteReport& q) { return q.zgb() == 40; }},
        {"shares", [](ItemReport& r) { r.setShares(41); },
         [](const QuoteReport& q) { return q.shares() == 41; }},
        {"turnover", [](ItemReport& r) { r.setTurnover(42); },
         [](const QuoteReport& q) { return q.turnover() == 42; }},
        {"totalValue", [](ItemReport& r) { r.setTotalValue(43); },
         [](const QuoteReport& q) { return q.totalValue() == 43; }},
        {"ltTotalValue", [](ItemReport& r) { r.setLtTotalValue(44); },
         [](const QuoteReport& q) { return q.ltTotalValue() == 44; }},
        {"lp", [](ItemReport& r) { r.setLp(45); }, [](const QuoteReport& q) { return q.lp() == 45; }},
        {"wp", [](ItemReport& r) { r.setWp(46); }, [](const QuoteReport& q) { return q.wp() == 46; }},
        {"stockCode", [](ItemReport& r) { r.setStockCode("t47"); },
         [](const QuoteReport& q) { return q.stockCode() == "t47"; }},
        {"freeText", [](ItemReport& r) { r.setFreeText("t48"); },
         [](const QuoteReport& q) { return q.freeText() == "t48"; }},
        {"marketStates", [](ItemReport& r) { r.setMarketStates("t49"); },
         [](const QuoteReport& q) { return q.marketStates() == "t49"; }},
        {"currencyCode", [](ItemReport& r) { r.setCurrencyCode("t50"); },
         [](const QuoteReport& q) { return q.currencyCode() == "t50"; }},
        {"anpan", [](ItemReport& r) { r.setAnpan("t51"); },
         [](const QuoteReport& q) { return q.anpan() == "t51"; }},
        {"strRong", [](ItemReport& r) { r.setStrRong("t52"); },
         [](const QuoteReport& q) { return q.strRong() == "t52"; }},
        {"strGu", [](ItemReport& r) { r.setStrGu("t53"); },
         [](const QuoteReport& q) { return q.strGu() == "t53"; }},
        {"strTong", [](ItemReport& r) { r.setStrTong("t54"); },
         [](const QuoteReport& q) { return q.strTong() == "t54"; }},
    };
    return fields;
}

TEST(ItemReportTest, AReportCopiesEveryFieldAndKeepsThemWhenTheRecordChanges) {
    const auto& fields = everyField();
    ItemReport record;
    for (const auto& field : fields) {
        field.set(record);
    }
    // The ladder is not in the field table, so it is set by hand, with a price at the first level
    // and a quantity at the tenth.
    BidAskLadder ladder{};
    ladder.bid[0] = 9.5f;
    ladder.AskQunlity[9] = 300;
    record.setBid_Ask(ladder);

    // The copy is taken after the whole table has been applied, so a field left out of the copying
    // shows up under its own name.
    const QuoteReport copy = record.report();
    for (const auto& field : fields) {
        EXPECT_TRUE(field.holds(copy)) << field.name;
    }
    EXPECT_EQ(copy.bid_ask().bid[0], 9.5f);
    EXPECT_EQ(copy.bid_ask().AskQunlity[9], 300);

    // One number, one text and the ladder are changed, to show that the copy shares none of these
    // kinds of storage with the record.
    record.setNominal(0);
    record.setStockCode({});
    record.setBid_Ask(BidAskLadder{});
    EXPECT_EQ(copy.nominal(), 11) << "the copy is its own";
    EXPECT_EQ(copy.stockCode(), "t47");
    EXPECT_EQ(copy.bid_ask().bid[0], 9.5f);
}

TEST(ItemReportTest, ASnapshotIsSharedUntilAFieldChangesAndThenShowsIt) {
    ItemReport record;
    // The same record goes through the whole table, so each field is changed on top of the earlier
    // ones.
    for (const auto& field : everyField()) {
        const auto before = record.snapshot();
        ASSERT_TRUE(before);
        // Compares pointers, not contents: without a change in between, the second call must hand
        // out the very same object.
        EXPECT_EQ(record.snapshot(), before) << field.name << ": nothing changed, the same copy";
        field.set(record);
        const auto after = record.snapshot();
        // The earlier copy is still held here, so the new one cannot have taken over its address
        // and the comparison is meaningful.
        EXPECT_NE(after, before) << field.name;
        EXPECT_TRUE(field.holds(*after)) << field.name;
        EXPECT_FALSE(field.holds(*before)) << field.name << ": the earlier copy stays as it was";
        // A read must not count as a change, so the new copy is shared in turn.
        EXPECT_EQ(record.snapshot(), after) << field.name;
    }
}

// The updates that store past the setters: each leaves the earlier snapshot behind.
TEST(ItemReportTest, EveryUpdateOfTheRecordLeavesTheEarlierSnapshotBehind) {
    struct Update {
        const char* name;
        // Applies the update, with any checks of its own return value inside.
        std::function<void(ItemReport&)> apply;
        // Must hold for the copy taken right after the update; later updates may overwrite the
        // value again.
        std::function<bool(const QuoteReport&)> shows;
    };
    // The order matters, because the updates run on one record and build on each other. The pushed
    // last price of 12.25 is what gives a change of 2.25 against the previous close of 10, and the
    // best bid of 8 needs the best ask of 9 from the first entry.
    const std::vector<Update> updates = {
        {"ladder replaced",
         [](ItemReport& r) {
             BidAskLadder ladder{};
             ladder.bid[3] = 7.5f;
             ladder.ask[0] = 9;  // a best bid below it is taken later
             r.setBid_Ask(ladder);
         },
         [](const QuoteReport& q) { return q.bid_ask().bid[3] == 7.5f; }},
        {"ladder edited", [](ItemReport& r) { r.updateBid_Ask([](BidAskLadder& l) { l.ask[2] = 8.5f; }); },
         [](const QuoteReport& q) { return q.bid_ask().ask[2] == 8.5f; }},
        {"ladder edited under the report's lock",
         [](ItemReport& r) {
             // The report itself serves as the mutex, through its lock() and unlock(). The guard
             // has to cover the store below, which goes through a reference after bid_askLocked()
             // has returned. It is released when the lambda ends, before the next snapshot is
             // taken.
             std::lock_guard guard(r);
             r.bid_askLocked().AskQunlity[4] = 900;
         },
         [](const QuoteReport& q) { return q.bid_ask().AskQunlity[4] == 900; }},
        {"one-float push, last",
         [](ItemReport& r) { EXPECT_TRUE(r.FixBy_TTFRAME_DATA_FLOAT(ItemReport::kValueLast, 12.25f)); },
         [](const QuoteReport& q) { return q.nominal() == 12.25f; }},
        {"one-float push, best bid",
         [](ItemReport& r) { EXPECT_TRUE(r.FixBy_TTFRAME_DATA_FLOAT(ItemReport::kValueBestBid, 8)); },
         [](const QuoteReport& q) { return q.bid_ask().bid[0] == 8; }},
        {"derived values",
         [](ItemReport& r) {
             r.setPrevclose(10);
             // Without this read the setter alone would already have made the earlier copy
             // outdated, and the test could not tell whether caculateValue() does so for its own
             // stores.
             r.snapshot();  // taken between the stores and the recomputation
             r.caculateValue(ItemReport::DerivedInputs{});
         },
         [](const QuoteReport& q) { return q.chg() == 2.25f; }},
        {"market-list row",
         [](ItemReport& r) {
             SnapShotInternet row;
             row.setNominal(13);
             row.setPrvClose(10);
             // Takes the row's prices and derives the change in the same call: 13 - 10 = 3.
             r.setReportDataWithSnapShotInternet(&row);
         },
         [](const QuoteReport& q) { return q.nominal() == 13 && q.chg() == 3; }},
        {"grey-market flag worked out",
         [](ItemReport& r) {
             r.setDate(20240315);
             r.setStockCode("E00700");
             // Uses up the changes made by the two setters, so that only the flag stored by
             // anpanWithCalendar() can call for a new copy.
             r.snapshot();
             EXPECT_EQ(r.anpanWithCalendar(20240315, {"E00700"}), "1");
         },
         [](const QuoteReport& q) { return q.anpan() == "1"; }},
    };
    ItemReport record;
    for (const auto& update : updates) {
        // Taken anew for each update, so that a stale copy is blamed on the update that caused it.
        const auto before = record.snapshot();
        update.apply(record);
        const auto after = record.snapshot();
        EXPECT_NE(after, before) << update.name;
        // A new object is not enough: it must also contain what was stored.
        EXPECT_TRUE(update.shows(*after)) << update.name;
        EXPECT_EQ(record.snapshot(), after) << update.name;
    }
}

// A writer storing while a reader takes snapshots: whatever copy a read met on the way, the first read once
// the writer is done shows its last store.
TEST(ItemReportTest, ASnapshotTakenDuringWritesNeverHidesTheLastOne) {
    // Floats hold whole numbers of this size exactly, so the counts can be compared with ==.
    constexpr int kStores = 20000;
    ItemReport record;
    // Atomic because both threads use it without holding a lock.
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 1; i <= kStores; ++i) {
            // Two separate stores, so a copy may fall between them and show a price one step ahead
            // of the shares. The reading loop therefore looks at the price only.
            record.setNominal(static_cast<float>(i));
            record.setShares(static_cast<double>(i));
        }
        // Set after the last store, so the reading loop goes on for as long as the writer does.
        done.store(true);
    });
    float seen = 0;
    // The loop may not run at all if the writer finishes first; the checks after the join hold
    // either way.
    while (!done.load()) {
        const auto copy = record.snapshot();
        // The writer counts upwards, so a smaller price would mean that an older copy had been
        // handed out again.
        EXPECT_GE(copy->nominal(), seen) << "a later read never goes back";
        seen = copy->nominal();
    }
    // Joining comes first, so that the stores are complete and visible to this thread before the
    // final read.
    writer.join();
    // A copy begun during the last stores could lack them. It must not be kept as the current one,
    // as no later store would come to replace it, and both final values would then be missed.
    const auto last = record.snapshot();
    EXPECT_EQ(last->nominal(), static_cast<float>(kStores));
    EXPECT_EQ(last->shares(), static_cast<double>(kStores));
}

}  // namespace
}  // namespace kq
