// Runs in the records test binary and, compiled with ThreadSanitizer, in kq_md_records_tsan_tests, where
// an unguarded first use shows up as a reported race even when every thread happens to get the same object.

#include <gtest/gtest.h>

#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/VEZ_FinanceDY.h"
#include "marketdata/model/records/VQWarrantInfo.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kq {
namespace {

// Indexes run from 0 to 7, and the tests pick roles by them: one writer and seven readers in the
// ladder test, three writers and five readers in the last one.
constexpr size_t kThreads = 8;

// Runs `body(index)` on kThreads threads released together.
void runTogether(const std::function<void(size_t)>& body) {
    // Starting a thread takes time, so without the latch the first body could be finished before
    // the last thread exists, and nothing would overlap.
    std::latch start(static_cast<std::ptrdiff_t>(kThreads));
    std::vector<std::thread> threads;
    for (size_t index = 0; index < kThreads; ++index) {
        // The index is captured by value because the loop goes on changing it. The latch and the
        // body are captured by reference, which holds because every thread is joined before this
        // function returns.
        threads.emplace_back([&start, &body, index] {
            start.arrive_and_wait();
            body(index);
        });
    }
    // Joining also makes everything the threads wrote visible to the caller, so the tests read the
    // results afterwards without a lock.
    for (std::thread& thread : threads) {
        thread.join();
    }
}

// What one thread was given, in a fixed order whatever order it asked in.
struct Members {
    std::shared_ptr<ItemBaseInfo> baseInfo;
    std::shared_ptr<ItemReport> report;
    std::shared_ptr<VQWarrantInfo> warrant;
    std::shared_ptr<CStock::TickList> ticks;
    std::shared_ptr<CStock::TickList> heldTicks;
};

// A member is first touched only once per stock, so each round needs a new one; 25 rounds give the
// threads that many chances to collide.
TEST(CStockConcurrencyTest, MembersFirstTouchedByEightThreadsAreOneEach) {
    constexpr int kRounds = 25;
    for (int round = 0; round < kRounds; ++round) {
        const auto stock = CStock::create();
        // Each thread writes only the slot of its own index, so the array itself needs no guard.
        std::array<Members, kThreads> given;
        runTogether([&stock, &given](size_t index) {
            Members& mine = given[index];
            // The starting point is the index modulo 5: thread 3 asks for ticks, heldTicks,
            // baseInfo, report, then warrant. Threads 5, 6 and 7 start where 0, 1 and 2 do, but
            // with the opposite choice about the lock, so those three members are first asked for
            // both with and without it.
            const std::array<std::function<void()>, 5> asks = {
                [&] { mine.baseInfo = stock->baseInfo(); },
                [&] { mine.report = stock->reportData(); },
                [&] { mine.warrant = stock->warrantInfo(); },
                [&] { mine.ticks = stock->tickPool(); },
                [&] { mine.heldTicks = stock->tempTickPool(); },
            };
            // Half the callers hold the stock lock, as the handlers do; each starts with another member.
            std::unique_lock<CStock> lock(*stock, std::defer_lock);
            // Odd threads call the getters while they already hold the stock's lock, so a getter
            // must not block on a lock its own thread has. The unique_lock releases it when the
            // body ends.
            if (index % 2 == 1) {
                lock.lock();
            }
            for (size_t step = 0; step < asks.size(); ++step) {
                asks[(index + step) % asks.size()]();
            }
        });

        SCOPED_TRACE(round);
        const Members& first = given[0];
        // Null pointers would all compare equal below, so the first set is checked for being there
        // before the others are held against it.
        ASSERT_TRUE(first.baseInfo && first.report && first.warrant && first.ticks && first.heldTicks);
        for (const Members& other : given) {
            EXPECT_EQ(other.baseInfo, first.baseInfo);
            EXPECT_EQ(other.report, first.report);
            EXPECT_EQ(other.warrant, first.warrant);
            EXPECT_EQ(other.ticks, first.ticks);
            EXPECT_EQ(other.heldTicks, first.heldTicks);
        }
        // Both lists have the same type, so one list handed out for both members would pass every
        // comparison above.
        EXPECT_NE(first.ticks, first.heldTicks);
        EXPECT_EQ(first.report->stock(), stock);
        EXPECT_EQ(stock->baseInfo(), first.baseInfo);
        EXPECT_EQ(stock->reportData(), first.report);
    }
}

// The maker belongs to the class and not to one stock, so eight stocks made at once compete for a
// single call. The counter is atomic because a second call could come from another thread.
TEST(CStockConcurrencyTest, FirstStocksMadeTogetherMakeOneHistoryEngine) {
    std::atomic<int> made{0};
    CStock::setHistoryEngineMaker([&made] { ++made; });
    std::array<std::shared_ptr<CStock>, kThreads> stocks;
    runTogether([&stocks](size_t index) { stocks[index] = CStock::create(); });
    // The maker refers to the local counter, so it is taken out before the test returns; a later
    // create() must not find it.
    CStock::setHistoryEngineMaker({});
    EXPECT_EQ(made.load(), 1);
}

// Every copy is one whole ladder, never half of one write and half of the next.
TEST(CStockConcurrencyTest, LadderCopiesAreWholeWhileItIsReplaced) {
    constexpr int kWrites = 2000;
    const auto stock = CStock::create();
    const auto report = stock->reportData();
    // Every field gets the same number, so a copy mixed from two writes equals neither of them.
    // The values 1 and 2 are exact in all the field types, which lets whole ladders be compared
    // with ==.
    auto filledWith = [](float value) {
        BidAskLadder ladder;
        ladder.date = static_cast<int32_t>(value);
        ladder.time = static_cast<int32_t>(value);
        ladder.ItemCode.fill(static_cast<uint8_t>(value));
        ladder.bid.fill(value);
        ladder.BidQunlity.fill(value);
        ladder.ask.fill(value);
        ladder.AskQunlity.fill(value);
        ladder.BidBrokerSize.fill(static_cast<int16_t>(value));
        ladder.AskBrokerSize.fill(static_cast<int16_t>(value));
        return ladder;
    };
    // The first entry is the default ladder, which a reader may still get before the first write.
    // The writer alternates between the other two: write 0 stores whole[1], write 1 stores
    // whole[2].
    const std::array<BidAskLadder, 3> whole = {BidAskLadder(), filledWith(1), filledWith(2)};
    std::atomic<int> torn{0};
    runTogether([&](size_t index) {
        if (index == 0) {
            for (int write = 0; write < kWrites; ++write) {
                report->setBid_Ask(whole[1 + write % 2]);
            }
            return;
        }
        for (int read = 0; read < kWrites / 4; ++read) {
            BidAskLadder copy;
            report->copyBid_Ask(&copy);
            // Counting gives one number at the end instead of a failure line for each bad copy.
            if (copy != whole[0] && copy != whole[1] && copy != whole[2]) {
                ++torn;
            }
        }
    });
    EXPECT_EQ(torn.load(), 0);
}

// Thread 0 is the only writer. The readers can't know which turn they meet, so they check only
// what is true at every moment.
TEST(CStockConcurrencyTest, KeptRecordsMayBeSwappedWhileRead) {
    const auto stock = CStock::create();
    runTogether([&stock](size_t index) {
        for (int turn = 0; turn < 200; ++turn) {
            if (index == 0) {
                stock->setTrendDic(nlohmann::json::object({{"turn", turn}}));
                stock->setTickPool(std::make_shared<CStock::TickList>());
                stock->setRegisted(turn % 2 == 0);
            } else {
                const nlohmann::json trend = stock->trendDic();
                // Null is accepted because a reader may come before the first setTrendDic().
                EXPECT_TRUE(trend.is_object() || trend.is_null()) << trend.dump();
                EXPECT_TRUE(stock->tickPool());
                static_cast<void>(stock->isRegisted());
            }
        }
    });
}

// Pushes, a full reply, fundamentals, frame-like report updates and screen reads, all at once on one stock:
// the stock's lock orders the writers, and readers get copies or whole values.
TEST(CStockConcurrencyTest, PushesRepliesAndReadsAtOnce) {
    constexpr int32_t kTicks = 400;
    const auto stock = CStock::create();
    stock->baseInfo()->setItemcode(std::string("E00700"));
    // Each call makes a new tick, so the pushed ticks and those of the reply share ids but no
    // objects.
    auto makeTick = [](int32_t id) {
        auto tick = std::make_shared<ItemTradeTick>();
        tick->setTickId(id);
        tick->setItemCode(std::string("E00700"));
        tick->setTime(93000 + id);
        tick->setType(' ');
        tick->setInOutFlag(id % 2 == 0 ? 1 : -1);
        tick->setShares(100);
        return tick;
    };
    CStock::TickList batch;
    for (int32_t id = 1; id <= kTicks / 2; ++id) {
        batch.push_back(makeTick(id));
    }
    const auto finance = std::make_shared<VEZ_FinanceDY>();
    finance->setLtgs(1.0e9f);
    finance->setFmgsy(250);
    finance->setZgs(2.0e9f);

    runTogether([&](size_t index) {
        const auto report = stock->reportData();
        switch (index) {
        case 0:  // the serial tick queue
            for (int32_t id = 1; id <= kTicks; ++id) {
                stock->appendTickData(makeTick(id));
            }
            break;
        case 1: {  // a full reply on a receive queue
            // The fields are date, first id, last id and count: ids 1 to 200, 200 ticks. The
            // pushes bring 1 to 400, so the two sources overlap in the whole reply.
            const CStock::TickVerifyIDs verify{0, 1, kTicks / 2, kTicks / 2};
            stock->updateTickData(batch, &verify);
            stock->setFinanceData(finance);
            break;
        }
        case 2:  // quote frames as the handlers apply them, under the stock's lock
            for (int turn = 0; turn < 200; ++turn) {
                // The lock keeps one frame's updates together against the other holders. The
                // screen threads read the report without it and may see a frame half applied, so
                // they check no relation between two values.
                const std::lock_guard lock(*stock);
                report->setNominal(50 + static_cast<float>(turn % 7));
                report->setPrevclose(49);
                report->FixBy_TTFRAME_DATA_FLOAT(ItemReport::kValueHigh, 60);
                report->updateBid_Ask(
                    [turn](BidAskLadder& ladder) { ladder.bid[0] = static_cast<float>(turn); });
                report->setMarketStates(turn % 2 == 0 ? "交易中" : "已收市");
                report->caculateValue();
            }
            break;
        default:  // screens
            for (int turn = 0; turn < 100; ++turn) {
                int64_t held = 0;
                const CStock::TickList ticks = stock->getTickData(nullptr, &held);
                // Pool and held-back ticks together stay within the 400 ids; counting the reply's
                // 200 a second time could lead to 600.
                EXPECT_LE(ticks.size(), static_cast<size_t>(kTicks));
                BidAskLadder ladder;
                report->copyBid_Ask(&ladder);
                // The sum means nothing; the calls are there to read these values while they are
                // being written.
                static_cast<void>(report->nominal() + report->chg() + report->ssl() + report->totalValue());
                EXPECT_GE(report->wp(), 0);
                const std::string state = report->marketStates();
                EXPECT_TRUE(state.empty() || state == "交易中" || state == "已收市") << state;
                static_cast<void>(report->anpanWithCalendar(0, {}));
            }
            break;
        }
    });
    // The pushes and the reply joined into one day of ticks, each counted once.
    int64_t held = -1;
    // The starting value of -1 makes a count that was never written fail below. The comparison
    // holds for any split between pool and held-back ticks that the threads' timing leaves.
    const CStock::TickList ticks = stock->getTickData(nullptr, &held);
    EXPECT_EQ(stock->getRequestTickData().size() + static_cast<size_t>(held), ticks.size());
}

}  // namespace
}  // namespace kq
