// Under the ThreadSanitizer build this shows that frames applied on several receive queues at once, the
// combination-series snapshot that comes without the stock's lock, and screens reading meanwhile share no
// unguarded data.

#include <gtest/gtest.h>

#include "fixtures/QuoteFrames.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CStockHandlers.h"
#include "marketdata/model/ItemReportFlags.h"
#include "marketdata/model/ItemReportUpdates.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/transport/KQProtocolParser.h"

#include <cstddef>
#include <functional>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kq {
namespace {

using test::QuoteFrame;

// The stock, the frames and the ticks carry this one code. A handler ignores a record of another
// code, so with a mismatch the threads would hardly touch shared state.
constexpr const char* kSharedCode = "E00700";
// Five of the six frames carry this day and the combination-series one has no date, so the
// market's final date does not depend on which thread runs first.
constexpr int32_t kSharedDay = 20240315;
// Passes made by each thread. It also fixes the totals checked at the end: 300 ticks of 100 shares
// give 30000.
constexpr int kRounds = 300;

// Parses a frame and casts the reply to T, giving null when the parser yields some other type. The
// test calls it before any thread starts, so neither parsing nor registration is part of the race
// under examination.
template <class T>
std::shared_ptr<T> parseShared(const Bytes& frame) {
    // A static local in a template exists once per T, so registration runs once for each record
    // type parsed here and has to tolerate being repeated.
    static const bool registered = [] {
        registerQuoteMessages();
        return true;
    }();
    static_cast<void>(registered);
    KQProtocolParser parser;
    return std::dynamic_pointer_cast<T>(parser.parseData(frame));
}

TEST(CStockHandlersConcurrencyTest, FramesFromSeveralQueuesAndReadersAtOnce) {
    const auto market = CMarket::initWithMarketType('E', "/bin", "HK");
    const auto stock = CStock::create(market);
    stock->baseInfo()->setItemcode(std::string(kSharedCode));
    const auto report = stock->reportData();
    BlockManager blocks;

    const Bytes l1 = QuoteFrame(RDSTTFRAME_DATA_BID_ASK_1Response::kTypeQuantities)
                         .i32(kSharedDay)
                         .i32(93000)
                         .text(kSharedCode, 11)
                         .f32(350.2f)
                         .f32(1000)
                         .f32(350.4f)
                         .f32(2000)
                         .bytes();
    // Same lead as the best bid and ask, then forty floats (bid prices, bid quantities, ask
    // prices, ask quantities, ten of each) and twenty broker counts. The values are only filler:
    // no check below reads the ladder.
    QuoteFrame ten(RDSTTFRAME_DATA_BID_ASK_10Response::kType);
    ten.i32(kSharedDay).i32(93001).text(kSharedCode, 11);
    for (int i = 0; i < 40; ++i) ten.f32(350 + static_cast<float>(i) * 0.1f);
    for (int i = 0; i < 20; ++i) ten.i16(static_cast<int16_t>(i));
    const auto bidAsk1 = parseShared<RDSTTFRAME_DATA_BID_ASK_1Response>(l1);
    const auto bidAsk10 = parseShared<RDSTTFRAME_DATA_BID_ASK_10Response>(ten.bytes());
    const auto last =
        parseShared<VEZ_TTFRAME_DATA_LASTSNAPSHOT>(QuoteFrame(VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType)
                                                       .i32(kSharedDay)
                                                       .i32(93002)
                                                       .text(kSharedCode, 11)
                                                       .f32(350.4f)
                                                       .f32(1.0e6f)
                                                       .f32(3.5e8f)
                                                       .bytes());
    const auto high =
        parseShared<VEZ_TTFRAME_DATA_FLOAT_Response>(QuoteFrame(VEZ_TTFRAME_DATA_FLOAT_Response::kType)
                                                         .i32(kSharedDay)
                                                         .i32(93003)
                                                         .text(kSharedCode, 11)
                                                         .i16(ItemReport::kValueHigh)
                                                         .f32(351)
                                                         .bytes());
    const auto status =
        parseShared<RDSTTFRAME_DATA_ZQXXResponse>(QuoteFrame(RDSTTFRAME_DATA_ZQXXResponse::kType)
                                                      .i32(kSharedDay)
                                                      .text(kSharedCode, 11)
                                                      .i8('T')
                                                      .f32(385)
                                                      .f32(315)
                                                      .zeros(32)
                                                      .bytes());
    // The code field is 40 bytes wide here, against 11 in the frames above, and no date or time
    // follows it.
    const auto combo = parseShared<VEZ_ComboSeries_QueryItemSnapshot_Response>(
        QuoteFrame(VEZ_ComboSeries_QueryItemSnapshot_Response::kType)
            .text(kSharedCode, 40)
            .f32(350.4f)
            .f32(350.2f)
            .f32(349)
            .f32(352)
            .f32(348)
            .f32(349.5f)
            .i32(10)
            .i32(20)
            .i32(3000)
            .i32(40)
            .bytes());
    // A null record would make its handler return at once, and the test could pass without
    // exercising that path, so it stops here instead.
    ASSERT_TRUE(bidAsk1 && bidAsk10 && last && high && status && combo);

    // One job per thread, each called with its round number. The lambdas hold references to locals
    // of this test, which stay valid because the threads are joined before it returns. The parsed
    // records are only read, so one copy serves the whole run.
    const std::vector<std::function<void(int)>> work = {
        [&](int) { CStockHandlers::onReceiveL1(*stock, bidAsk1.get()); },
        [&](int) { CStockHandlers::onReceiveL10(*stock, bidAsk10.get()); },
        [&](int) { CStockHandlers::onReceiveVEZ_TTFRAME_DATA_LASTSNAPSHOT(*stock, last.get()); },
        [&](int) { CStockHandlers::onReceiveVEZ_TTFRAME_DATA_FLOAT_Response(*stock, high.get()); },
        [&](int) { CStockHandlers::onReceiveTTFRAME_DATA_ZQXX(*stock, status.get()); },
        // The service applies the combination-series snapshot straight to the report.
        [&](int) {
            // This call receives the report and not the stock, so it cannot rely on a lock held by
            // the stock; the report has to guard its own fields against the handlers running
            // beside it.
            ItemReportUpdates::setReportDataWithVEZ_ComboSeries_QueryItemSnapshot_Response(*report,
                                                                                           combo.get());
        },
        // The serial tick queue.
        [&](int round) {
            // A new tick is made on each pass because the stock keeps what it is given. Ids run
            // from 1 to 300 without gap or repeat, and only this job appends, so the final count
            // is exact.
            auto tick = std::make_shared<ItemTradeTick>();
            tick->setTickId(round + 1);
            tick->setItemCode(std::string(kSharedCode));
            tick->setDate(kSharedDay);
            tick->setTime(93000 + round);
            tick->setType(' ');
            tick->setInOutFlag(1);
            tick->setShares(100);
            stock->appendTickData(tick);
        },
        // A screen.
        [&](int) {
            BidAskLadder ladder;
            report->copyBid_Ask(&ladder);
            // The bound is deliberately loose. Prices here lie near 350, so the difference of any
            // two, even with one still at 0, stays far above -1000. A NaN would fail the
            // comparison.
            EXPECT_GE(report->chg() + 1000, 0);
            // The results below are thrown away: the reads themselves matter, as they overlap with
            // the writers.
            static_cast<void>(report->marketStates());
            static_cast<void>(report->avgPrice() + report->shakePer());
            static_cast<void>(ItemReportFlags::m_rzrq(*report, blocks));
            static_cast<void>(stock->getTickData().size());
        },
    };
    // The count must equal the number of threads. Each one arrives and then waits, so no job
    // starts until the last thread is running; a larger count would block them forever.
    std::latch start(static_cast<std::ptrdiff_t>(work.size()));
    std::vector<std::thread> threads;
    for (const auto& job : work) {
        // The captured job refers to the element inside the work vector, not to a copy, so that
        // vector must stay unchanged until the join.
        threads.emplace_back([&start, &job] {
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round) job(round);
        });
    }
    // After the join nothing runs in parallel, so the checks below read final values.
    for (std::thread& thread : threads) thread.join();

    // A lost or doubled append would show in the count of 300, and a lost update of the running
    // sum would leave lp below 30000.
    EXPECT_EQ(stock->getRequestTickData().size(), static_cast<size_t>(kRounds));
    EXPECT_EQ(report->lp(), 100 * kRounds);
    EXPECT_EQ(market->date(), kSharedDay);
}

}  // namespace
}  // namespace kq
