/*
 * Follows quote pushes from raw frame bytes to the handlers that subscribed to them. Frames enter
 * KQRDSDataManager through onReceiveData, with one onReceiveBatchEnd after each read, and the
 * updates reach the handlers when the test pumps the main queue. The QuoteRoadTest fixture calls
 * the manager directly, while the tests after it run a scripted peer behind a real connection.
 * Message classes have to be registered before a manager is made. Absence is mostly proved with a
 * second subscriber: once a push sent later has been heard, an unwanted earlier one would have
 * shown.
 */
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "foundation/ServerHost.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_VCMResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "marketdata/quotes/QuoteRows.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQGroupManager.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "net/KQCommunicator.h"
#include "peers/FrameBuilder.h"
#include "peers/MarketDataPeer.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "platform/ThreadReaper.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using kq::Bytes;
using kq::KQRDSDataManager;
using kq::QuoteRouter;
using kq::QuoteSnapshot;
using kq::QuoteUpdate;
using kq::peers::FrameBuilder;
using kq::test::pumpUntil;

constexpr int32_t kDate = 20240315;
constexpr int16_t kFloat = kq::VEZ_TTFRAME_DATA_FLOAT_Response::kType;
constexpr int16_t kLastSnapshot = kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType;

// The item push head from the byte table: date, time, code char[11].
FrameBuilder itemPush(int16_t type, const std::string& code, int32_t time) {
    // The frame is returned unbuilt, so that each caller appends the body of its own type before
    // build().
    FrameBuilder frame(type);
    frame.i32(kDate).i32(time).fixedText(code, 11);
    return frame;
}

// 11007: value type int16, value float32.
Bytes floatPush(const std::string& code, int16_t valType, float value, int32_t time = 93000) {
    return itemPush(kFloat, code, time).i16(valType).f32(value).build();
}

// 11011: last, volume, turnover as float32.
Bytes lastSnapshotPush(const std::string& code, float last, float volume, int32_t time = 93000) {
    // The turnover is derived from the other two: 350.5 for 100 shares gives 35050.
    return itemPush(kLastSnapshot, code, time).f32(last).f32(volume).f32(last * volume).build();
}

// 11049, the volatility control of a security: status lead (date int32, time uint16, code char[11]), flag,
// trigger, start and end int32, reference, lower and upper price float32.
Bytes vcmPush(const std::string& code, float refPrice) {
    // The tests read back the reference price alone, so it doubles as the tag that tells one push
    // from another; a reference of 1 comes with limits of 0.9 and 1.1.
    return FrameBuilder(kq::RDSTTFRAME_DATA_VCMResponse::kType)
        .i32(kDate)
        .u16(36000)
        .fixedText(code, 11)
        .u8('Y')
        .u8('Y')
        .i32(36000)
        .i32(36300)
        .f32(refPrice)
        .f32(refPrice * 0.9f)
        .f32(refPrice * 1.1f)
        .build();
}

// 11041, ten levels a side: date, time, code char[11], bid prices, bid quantities, ask prices, ask
// quantities as ten float32 each, then ten int16 broker counts a side. Level n bids `price - n`, asks
// `price + n`, each for `quantity`.
Bytes ladderPush(const std::string& code, float price, float quantity) {
    // Level 0 has the same price on both sides. A price of 349 gives bid[1] = 348 and ask[9] =
    // 358, which the tests use to recognise the book.
    FrameBuilder frame(kq::RDSTTFRAME_DATA_BID_ASK_10Response::kType);
    frame.i32(kDate).i32(93000).fixedText(code, 11);
    for (int side = 0; side < 2; ++side) {
        for (int n = 0; n < 10; ++n) {
            frame.f32(side == 0 ? price - static_cast<float>(n) : price + static_cast<float>(n));
        }
        for (int n = 0; n < 10; ++n) {
            frame.f32(quantity);
        }
    }
    for (int n = 0; n < 20; ++n) {
        frame.i16(1);
    }
    return frame.build();
}

// 11040, one trade: date, frame time uint16, code char[11], type, price float32, shares int32, turnover
// float32, tick id uint16, side, broker uint16.
Bytes tickPush(const std::string& code, float price, int32_t shares, uint16_t tickId) {
    // Turnover is a float product of price and shares; the reading side has to repeat the same
    // expression to compare it exactly.
    return FrameBuilder(kq::VEZItemTodayTradeTicksExtResponse::kSerialPushType)
        .i32(kDate)
        .u16(16740)
        .fixedText(code, 11)
        .u8(' ')
        .f32(price)
        .i32(shares)
        .f32(price * static_cast<float>(shares))
        .u16(tickId)
        .u8(0)
        .u16(0)
        .build();
}

std::string codeOf(int i) {
    // Counting from 1000 keeps the codes at six characters: 0 gives E01000 and 49 gives E01049,
    // well within the 11 bytes of the frame's code field.
    return "E0" + std::to_string(1000 + i);
}

// Plays the reading thread against a manager without a communicator. Handlers run when the test
// pumps the main queue, so a test can hand in several frames before any handler is called.
class QuoteRoadTest : public ::testing::Test {
protected:
    // GoogleTest runs this before it constructs the first fixture, and so before the initialiser
    // of m_manager makes a manager.
    static void SetUpTestSuite() {
        kq::registerQuoteMessages();
        kq::registerHistoryMessages();
    }

    // The manager goes first, then the queue is emptied, so that work left by one test does not
    // run during the next. The locals of the test body, tokens included, are already gone by now.
    void TearDown() override {
        m_manager.reset();
        kq::test::drainMainQueue();
    }

    // What the reading thread of a link does with one read's frames.
    void receive(const std::vector<Bytes>& frames) {
        // The batch end follows the whole read, not each frame. The call runs on the caller's
        // thread, which lets the tests below use it from threads of their own.
        for (const auto& frame : frames) {
            m_manager->onReceiveData(frame);
        }
        m_manager->onReceiveBatchEnd();
    }

    // GoogleTest makes a new fixture for each test, so no subscription or cached quote carries
    // over from one test to another.
    std::shared_ptr<KQRDSDataManager> m_manager =
        KQRDSDataManager::create(std::make_shared<kq::ManualClock>(), kq::NotificationCenter::create());
};

TEST_F(QuoteRoadTest, ASubscriberHearsOnlyItsKindsAndCodesUntilItsTokenGoes) {
    // Declared ahead of the token, so the token is destroyed first and the subscription ends
    // before the vector its handler writes to.
    std::vector<QuoteUpdate> heard;
    auto token = m_manager->subscribeQuotes({"E00700"}, {kLastSnapshot},
                                            [&](const QuoteUpdate& update) { heard.push_back(update); });
    // The sentinel's push is the last frame of each read. Its count going up is the sign that the
    // frames before it have been dealt with, which gives the check for nothing more heard its
    // meaning.
    int sentinel = 0;
    auto sentinelToken =
        m_manager->subscribeQuotes({"E00005"}, {kFloat}, [&](const QuoteUpdate&) { ++sentinel; });
    // Each subscriber gets one frame that fits and others that miss by code, by kind or by both.
    // For the first one, only the opening frame has both E00700 and the last-snapshot kind.
    receive({lastSnapshotPush("E00700", 350.5f, 100), lastSnapshotPush("E00005", 60, 1),
             floatPush("E00700", kq::ItemReport::kValueHigh, 351), floatPush("E00005", 4, 61)});
    ASSERT_TRUE(pumpUntil([&] { return sentinel == 1; }));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].kind, kLastSnapshot);
    EXPECT_EQ(heard[0].code, "E00700");
    ASSERT_NE(heard[0].as<kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT>(), nullptr);
    ASSERT_NE(heard[0].snapshot, nullptr);
    EXPECT_TRUE(heard[0].sets(QuoteSnapshot::kLast));
    EXPECT_FLOAT_EQ(heard[0].snapshot->value(QuoteSnapshot::kLast), 350.5f);
    // The high of the same security came in the same read, but as a kind this subscriber did not
    // name, so the update must not claim to set it.
    EXPECT_FALSE(heard[0].sets(QuoteSnapshot::kHigh));

    // The push of E00700 would have matched a moment ago. The sentinel reaching 2 shows that the
    // read was delivered, and one update heard shows that the token had ended the subscription.
    token.reset();
    receive({lastSnapshotPush("E00700", 352, 100), floatPush("E00005", 4, 62)});
    ASSERT_TRUE(pumpUntil([&] { return sentinel == 2; }));
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(QuoteRoadTest, OtherPushesComeOneEachInOrderToTheCodeTheyEcho) {
    std::vector<float> heard;
    auto token = m_manager->subscribeQuotes(
        {"E00700"}, {kq::RDSTTFRAME_DATA_VCMResponse::kType}, [&](const QuoteUpdate& update) {
            ASSERT_EQ(update.code, "E00700");
            const auto* vcm = update.as<kq::RDSTTFRAME_DATA_VCMResponse>();
            // A fatal assertion inside a handler returns from the handler only, before the null
            // pointer is read. The test goes on, and the value missing from the list fails the
            // comparison at the end.
            ASSERT_NE(vcm, nullptr);
            heard.push_back(vcm->fRefPrice());
        });
    int sentinel = 0;
    auto sentinelToken = m_manager->subscribeQuotes({"E00005"}, {kq::RDSTTFRAME_DATA_VCMResponse::kType},
                                                    [&](const QuoteUpdate&) { ++sentinel; });
    // Three of one code in one read: none stands in for another, as a status push says what happened.
    receive({vcmPush("E00700", 1), vcmPush("E00005", 9), vcmPush("E00700", 2), vcmPush("E00700", 3)});
    ASSERT_TRUE(pumpUntil([&] { return sentinel == 1; }));
    EXPECT_EQ(heard, (std::vector<float>{1, 2, 3}));
}

TEST_F(QuoteRoadTest, AMarketWideFeedHearsEveryCodeOnceInArrivalOrder) {
    std::vector<std::pair<std::string, float>> wide;
    // Naming a code beside every code still hears each push once.
    auto token =
        m_manager->subscribeQuotes({std::string(QuoteRouter::kEveryCode), "E00700"},
                                   {kq::RDSTTFRAME_DATA_VCMResponse::kType}, [&](const QuoteUpdate& update) {
                                       const auto* vcm = update.as<kq::RDSTTFRAME_DATA_VCMResponse>();
                                       ASSERT_NE(vcm, nullptr);
                                       wide.emplace_back(update.code, vcm->fRefPrice());
                                   });
    // These two run beside the wide feed: one shows that a feed for every code takes nothing away
    // from a subscriber of one code, the other that every code still means only the kinds asked
    // for.
    int oneCode = 0;
    auto oneCodeToken = m_manager->subscribeQuotes({"E00005"}, {kq::RDSTTFRAME_DATA_VCMResponse::kType},
                                                   [&](const QuoteUpdate&) { ++oneCode; });
    int otherKind = 0;
    auto otherKindToken = m_manager->subscribeQuotes({std::string(QuoteRouter::kEveryCode)}, {kLastSnapshot},
                                                     [&](const QuoteUpdate&) { ++otherKind; });
    receive({vcmPush("E00700", 1), vcmPush("E00005", 2), vcmPush("E00388", 3), vcmPush("E00700", 4)});
    ASSERT_TRUE(pumpUntil([&] { return wide.size() == 4; }));
    EXPECT_EQ(wide, (std::vector<std::pair<std::string, float>>{
                        {"E00700", 1}, {"E00005", 2}, {"E00388", 3}, {"E00700", 4}}));
    EXPECT_EQ(oneCode, 1);
    EXPECT_EQ(otherKind, 0);

    token.reset();
    // E00388 reaches the wide feed through the every-code entry alone. The last-snapshot push
    // behind it serves as the sentinel, so four entries left in `wide` prove the token's end.
    receive({vcmPush("E00388", 5), lastSnapshotPush("E00388", 10, 1)});
    ASSERT_TRUE(pumpUntil([&] { return otherKind == 1; }));
    EXPECT_EQ(wide.size(), 4u);
}

TEST_F(QuoteRoadTest, AFrameWithoutAReplyClassGoesToThoseOfItsTypeOnly) {
    // The two subscriptions differ in nothing but the type, 12999 against 13000, so the second one
    // staying at 0 shows that the type decides.
    constexpr int16_t kUnclassed = 12999;
    std::vector<Bytes> heard;
    auto token = m_manager->subscribeQuotes(
        {std::string()}, {kUnclassed}, [&](const QuoteUpdate& update) { heard.push_back(update.frame); });
    int other = 0;
    auto otherToken =
        m_manager->subscribeQuotes({std::string()}, {kUnclassed + 1}, [&](const QuoteUpdate&) { ++other; });
    const Bytes frame = FrameBuilder(kUnclassed).i32(7).build();
    receive({frame, lastSnapshotPush("E00700", 1, 1)});
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 1; }));
    // With no reply object to read, the handler works from the raw bytes, so the frame has to
    // arrive whole and unchanged.
    EXPECT_EQ(heard.front(), frame);
    EXPECT_EQ(other, 0);
}

// An order-book push carries the book the cache merged from it, so that a list row takes prices and book
// from what it heard and never goes back to the cache; the book stays on the snapshots after it.
TEST_F(QuoteRoadTest, AnOrderBookPushCarriesTheCachesMergedBook) {
    kq::test::TempDir data;
    auto group = std::make_shared<kq::CMarketGroup>();
    group->addMarketWithType('E', data.path().string(), "HK");
    group->findMarketWithType('E')->addToStockCopyFromStock("E00700", kq::CStock::create());
    m_manager->cacheManager()->setMarketGroup(group);
    // Stored straight into the cached record, with no push. A bid[9] of 9.1 in an update that
    // brought only best prices can therefore have come from the merge with the cache alone.
    kq::BidAskLadder cached;
    cached.bid[9] = 9.1f;  // a deeper level an earlier ten-level push left
    m_manager->itemReportOfStockCode("E00700")->setBid_Ask(cached);

    std::vector<QuoteUpdate> heard;
    auto token =
        m_manager->subscribeQuotes({"E00700"}, {kq::RDSTTFRAME_DATA_BID_ASK_1Response::kTypePrices, kFloat},
                                   [&](const QuoteUpdate& update) { heard.push_back(update); });
    // 11009: best bid and ask as float32.
    receive({itemPush(kq::RDSTTFRAME_DATA_BID_ASK_1Response::kTypePrices, "E00700", 93000)
                 .f32(10)
                 .f32(10.1f)
                 .build()});
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 1; }));
    ASSERT_TRUE(heard[0].snapshot && heard[0].snapshot->book);
    const auto book = heard[0].snapshot->book;
    EXPECT_FLOAT_EQ(book->bid[0], 10);
    EXPECT_FLOAT_EQ(book->ask[0], 10.1f);
    EXPECT_FLOAT_EQ(book->bid[9], 9.1f);
    // The book is carried beside the fields: a push of best prices does not mark the last price as
    // set.
    EXPECT_FALSE(heard[0].sets(QuoteSnapshot::kLast));

    receive({floatPush("E00700", kq::ItemReport::kValueLast, 10.05f)});
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 2; }));
    ASSERT_TRUE(heard[1].snapshot);
    // This compares pointers, not contents. A push that touches no level hands on the same book
    // object, so a holder can tell an unchanged book without comparing levels.
    EXPECT_EQ(heard[1].snapshot->book, book);
    EXPECT_FLOAT_EQ(heard[1].snapshot->value(QuoteSnapshot::kLast), 10.05f);
}

// The port's quote record is one shared copy until something changes the security's record: a push, or its
// stock's base information or warrant terms.
TEST_F(QuoteRoadTest, AQuoteReportIsSharedUntilAPushOrTheStocksInfoChangesIt) {
    kq::test::TempDir data;
    auto group = std::make_shared<kq::CMarketGroup>();
    group->addMarketWithType('E', data.path().string(), "HK");
    const auto market = group->findMarketWithType('E');
    market->addToStockCopyFromStock("E00700", kq::CStock::create());
    m_manager->cacheManager()->setMarketGroup(group);
    const auto stock = market->findStockWithStockCode("E00700");
    ASSERT_TRUE(stock);
    const auto record = m_manager->itemReportOfStockCode("E00700");
    ASSERT_TRUE(record);
    const auto terms = std::make_shared<kq::VQWarrantInfo>("E00700");
    const auto lotOf100 = kq::CStock::create();
    // A copy of the stock's own base information with 100 as the changed value, so the copied-in
    // case can be recognised by its lot.
    lotOf100->setBaseInfoWithTBaseInfo(stock->baseInfo()->baseInfo(), 100);

    // `apply` makes one change and `shows` looks for it in the copy fetched afterwards. The cases
    // run in order on one security, so each starts from the record the one before it left.
    struct Change {
        const char* name;
        std::function<void()> apply;
        std::function<bool(const kq::QuoteReport&)> shows;
    };
    const std::vector<Change> changes = {
        {"last-price push", [&] { receive({lastSnapshotPush("E00700", 350.5f, 100)}); },
         [](const kq::QuoteReport& q) { return q.nominal() == 350.5f; }},
        {"one-float push", [&] { receive({floatPush("E00700", kq::ItemReport::kValueHigh, 352)}); },
         [](const kq::QuoteReport& q) { return q.high() == 352; }},
        {"ten-level push", [&] { receive({ladderPush("E00700", 349, 5000)}); },
         [](const kq::QuoteReport& q) { return q.bid_ask().bid[1] == 348 && q.bid_ask().ask[9] == 358; }},
        {"base information copied in", [&] { market->addToStockCopyFromStock("E00700", lotOf100); },
         [](const kq::QuoteReport& q) { return q.lot() == 100 && q.baseInfo()->msgs() == 100; }},
        {"warrant terms replaced", [&] { stock->setWarrantInfo(terms); },
         [&](const kq::QuoteReport& q) { return q.warrantInfo() == terms; }},
    };
    for (const auto& change : changes) {
        const auto before = m_manager->quoteReport("E00700");
        ASSERT_TRUE(before) << change.name;
        EXPECT_EQ(m_manager->quoteReport("E00700"), before) << change.name << ": nothing between, one copy";
        // Read before the change is applied, as a count taken afterwards could already include it
        // and the wait below would never end well.
        const uint64_t changed = record->changes();
        change.apply();
        // Pushes reach the record on the reading side; wait until it has taken this one.
        ASSERT_TRUE(pumpUntil([&] { return record->changes() != changed; })) << change.name;
        const auto after = m_manager->quoteReport("E00700");
        // `before` is still held here, so its memory cannot be reused and a different pointer
        // really means a new copy. An identical one would mean a stale record had been handed out.
        EXPECT_NE(after, before) << change.name;
        EXPECT_TRUE(change.shows(*after)) << change.name;
        // The new copy is shared in its turn: asking again without a change between gives the same
        // object, not a third one.
        EXPECT_EQ(m_manager->quoteReport("E00700"), after) << change.name;
    }
}

TEST_F(QuoteRoadTest, ABurstWhileTheMainThreadIsBusyWaitsAsTheNewestPerCode) {
    constexpr int kCodes = 20;
    constexpr int kPushes = 10000;
    std::vector<std::string> codes;
    for (int i = 0; i < kCodes; ++i) {
        codes.push_back(codeOf(i));
    }
    std::map<std::string, std::vector<QuoteUpdate>> heard;
    auto token = m_manager->subscribeQuotes(
        codes, {kFloat}, [&](const QuoteUpdate& update) { heard[update.code].push_back(update); });
    // The main thread does not come to the queue until the whole burst is in: one read per 50 frames.
    // Round k pushes k * 20 + c as code c's last price, and every fifth round as its high instead.
    constexpr int kRounds = kPushes / kCodes;
    // Rounds 4, 9, 14 and so on up to 499 push the high, so the burst ends with a high and the
    // newest last price is from round 498. Merging must keep both.
    const auto isHighRound = [](int round) { return round % 5 == 4; };
    std::thread reader([&] {
        std::vector<Bytes> read;
        for (int round = 0; round < kRounds; ++round) {
            for (int c = 0; c < kCodes; ++c) {
                const int16_t valType =
                    isHighRound(round) ? kq::ItemReport::kValueHigh : kq::ItemReport::kValueLast;
                read.push_back(floatPush(codes[static_cast<size_t>(c)], valType,
                                         static_cast<float>(round * kCodes + c)));
                // 50 frames are two and a half rounds, so reads end in the middle of a round. As
                // 10000 divides by 50, the last read is a full one and no frames are left unsent
                // after the loop.
                if (read.size() == 50) {
                    receive(read);
                    read.clear();
                }
            }
        }
    });
    // Joined before anything is pumped, so the whole burst piles up without one delivery between.
    reader.join();
    // What waits is bounded by the number of codes, 20 at most, not by the 10000 pushes.
    EXPECT_LE(m_manager->waitingQuoteCount(), static_cast<size_t>(kCodes));

    ASSERT_TRUE(pumpUntil([&] { return heard.size() == static_cast<size_t>(kCodes); }));
    // The expectations below take the last round to be a high round; this stops the test if
    // changed constants make that untrue.
    ASSERT_TRUE(isHighRound(kRounds - 1));
    for (int c = 0; c < kCodes; ++c) {
        const auto& updates = heard[codes[static_cast<size_t>(c)]];
        ASSERT_EQ(updates.size(), 1u) << codes[static_cast<size_t>(c)];
        const QuoteUpdate& update = updates.front();
        // The newest push of the code, with every field the merged pushes set as the last of them left it.
        const auto value = [&](int round) { return static_cast<float>(round * kCodes + c); };
        // For code 3 the newest push is 499 * 20 + 3 = 9983. Whole numbers of this size are exact
        // in a float, so plain equality holds.
        EXPECT_EQ(update.as<kq::VEZ_TTFRAME_DATA_FLOAT_Response>()->val(), value(kRounds - 1));
        EXPECT_TRUE(update.sets(QuoteSnapshot::kLast));
        EXPECT_TRUE(update.sets(QuoteSnapshot::kHigh));
        // The last price comes from round 498, 9963 for code 3, although the frame kept in the
        // update is the high of round 499.
        EXPECT_FLOAT_EQ(update.snapshot->value(QuoteSnapshot::kLast), value(kRounds - 2));
        EXPECT_FLOAT_EQ(update.snapshot->value(QuoteSnapshot::kHigh), value(kRounds - 1));
        // Expected at the last price of round 498, which is also the highest one pushed, and not
        // at the larger value that came as a high.
        EXPECT_FLOAT_EQ(update.snapshot->lastHigh, value(kRounds - 2));
    }
}

TEST_F(QuoteRoadTest, FourPushingThreadsNeverShowAFieldOrBookLevelOfAnotherPush) {
    constexpr int kCodes = 50;
    constexpr int kThreads = 4;
    constexpr int kRounds = 60;
    // Set on each record before the first push, as the change and percentage checks all measure
    // from it. 100 also keeps the expected percentages easy to read: 102.5 is a change of 2.5 and
    // of 2.5%.
    constexpr float kPrevClose = 100.0f;
    kq::test::TempDir data;
    auto group = std::make_shared<kq::CMarketGroup>();
    group->addMarketWithType('E', data.path().string(), "HK");
    const auto market = group->findMarketWithType('E');
    const auto source = kq::CStock::create();
    std::vector<std::string> codes;
    for (int i = 0; i < kCodes; ++i) {
        codes.push_back(codeOf(i));
        market->addToStockCopyFromStock(codes.back(), source);
    }
    m_manager->cacheManager()->setMarketGroup(group);
    for (const auto& code : codes) {
        m_manager->itemReportOfStockCode(code)->setPrevclose(kPrevClose);
    }
    // The rows of a list, updated from what it hears.
    std::map<std::string, kq::SnapShotInternet> rows;
    // The handlers and readRows both run on the main thread while the test pumps, so the maps they
    // share need no lock.
    auto token = m_manager->subscribeQuotes(codes, {kLastSnapshot, kFloat}, [&](const QuoteUpdate& update) {
        kq::applyQuotePush(rows[update.code], update);
    });
    // The depth panels, each holding the book of the last update it heard.
    constexpr int16_t kLadder = kq::RDSTTFRAME_DATA_BID_ASK_10Response::kType;
    std::map<std::string, std::shared_ptr<const kq::BidAskLadder>> books;
    auto depthToken = m_manager->subscribeQuotes(codes, {kLadder}, [&](const QuoteUpdate& update) {
        ASSERT_NE(update.snapshot, nullptr);
        ASSERT_NE(update.snapshot->book, nullptr);
        // The other pushes of the same code do set the last price, from other threads at the same
        // time. An update for a ladder subscriber must still not claim a field that the ladder did
        // not bring.
        EXPECT_FALSE(update.sets(QuoteSnapshot::kLast));
        books[update.code] = update.snapshot->book;
    });
    // The tick strips, each showing the last ticks it heard; a tick names its thread and round by its id.
    constexpr size_t kShownTicks = 8;
    // The price names its thread and round. Round 59 adds less than 1, so the threads' ranges
    // never meet, and steps of 1/64 are exact in a float, which allows EXPECT_EQ: thread 2 in
    // round 32 pushes 102.5.
    const auto priceOf = [&](int t, int round) {
        return kPrevClose + static_cast<float>(t) + static_cast<float>(round) / 64.0f;
    };
    // Unique as well, since round + 1 stays far below 1000: thread 2 in round 32 gives 2033. A
    // book or tick mixed from two pushes would show two different quantities.
    const auto quantityOf = [](int t, int round) { return t * 1000 + round + 1; };
    std::map<std::string, std::deque<std::shared_ptr<const kq::ItemTradeTick>>> strips;
    std::map<std::pair<std::string, int>, int32_t> lastTickOfThread;
    size_t ticksHeard = 0;
    constexpr int16_t kTick = kq::VEZItemTodayTradeTicksExtResponse::kSerialPushType;
    auto tickToken = m_manager->subscribeQuotes(codes, {kTick}, [&](const QuoteUpdate& update) {
        const auto* push = update.as<kq::VEZItemTodayTradeTicksExtResponse>();
        ASSERT_NE(push, nullptr);
        ASSERT_EQ(push->tradeTicks().size(), 1u);
        const auto& tick = push->tradeTicks()[0];
        // One thread's ticks of a code come in the order it pushed them.
        int32_t& last = lastTickOfThread[{update.code, (tick->tickId() - 1) / kRounds}];
        // Order is promised within one thread only; ticks of different threads may interleave
        // freely. Gaps would pass here and are caught by the total of ticksHeard.
        EXPECT_GT(tick->tickId(), last) << update.code;
        last = tick->tickId();
        auto& strip = strips[update.code];
        // The strip keeps the shared tick itself, not a copy, so later passes of readRows also
        // notice if a tick already shown were altered.
        strip.push_back(tick);
        if (strip.size() > kShownTicks) {
            strip.pop_front();
        }
        ++ticksHeard;
    });
    // Atomic because the pushing threads count it down while the main thread reads it in readRows.
    std::atomic<int> running{kThreads};
    std::vector<std::thread> pushers;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is captured by value, as the loop changes it while the threads run. The rest is
        // captured by reference and has to outlive the threads, which are joined before the test
        // ends.
        pushers.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                std::vector<Bytes> read;
                for (const auto& code : codes) {
                    const float price = priceOf(t, round);
                    // Even rounds push the last price by a last-snapshot frame and odd rounds by a
                    // one-float frame, so both paths to the same field compete across the threads.
                    read.push_back(round % 2 ? floatPush(code, kq::ItemReport::kValueLast, price)
                                             : lastSnapshotPush(code, price, 10));
                    // Each thread's and round's book has a quantity of its own.
                    read.push_back(ladderPush(code, price, static_cast<float>(quantityOf(t, round))));
                    read.push_back(tickPush(code, price, quantityOf(t, round),
                                            static_cast<uint16_t>(t * kRounds + round + 1)));
                }
                // One read holds three frames for each of 50 codes, 150 in all, and ends with a
                // single batch end.
                receive(read);
            }
            // Counted down after the last receive has returned, so zero means that every push has
            // been handed to the manager.
            --running;
        });
    }
    size_t reads = 0;
    // Serves as the condition of pumpUntil, so the checks run again and again while the threads
    // still push, and not just on the final state. The result says whether everything has arrived.
    const auto readRows = [&] {
        for (const auto& [code, row] : rows) {
            ++reads;
            // Equality is exact on purpose: a change worked out from one push and shown beside the
            // price of another would differ by at least 1/64.
            EXPECT_EQ(row.zde(), row.nominal() - kPrevClose) << code;
            EXPECT_EQ(row.zdf(), (row.nominal() - kPrevClose) / kPrevClose * 100.0f) << code;
        }
        // Every level of a book is of one push: one quantity, prices one apart from the best.
        for (const auto& [code, book] : books) {
            ++reads;
            for (size_t n = 0; n < kq::BidAskLadder::kLevels; ++n) {
                EXPECT_EQ(book->BidQunlity[n], book->BidQunlity[0]) << code;
                // The ask side is held against the bid side's first quantity and best price, so a
                // book with its sides from two pushes fails even if each side agrees with itself.
                EXPECT_EQ(book->AskQunlity[n], book->BidQunlity[0]) << code;
                EXPECT_EQ(book->bid[n], book->bid[0] - static_cast<float>(n)) << code;
                EXPECT_EQ(book->ask[n], book->bid[0] + static_cast<float>(n)) << code;
            }
        }
        // Every tick shown is one push's: the price, quantity and turnover of the thread and round it names.
        for (const auto& [code, strip] : strips) {
            for (const auto& tick : strip) {
                ++reads;
                // Undoes the id: 153 gives thread 152 / 60 = 2 and round 152 % 60 = 32, and so the
                // price 102.5 and the 2033 shares to expect.
                const int t = (tick->tickId() - 1) / kRounds;
                const int round = (tick->tickId() - 1) % kRounds;
                EXPECT_EQ(tick->price(), priceOf(t, round)) << code;
                EXPECT_EQ(tick->shares(), quantityOf(t, round)) << code;
                // The same float expression that tickPush used, so the rounding is the same and
                // the products can be compared exactly.
                EXPECT_EQ(tick->amount(), priceOf(t, round) * static_cast<float>(quantityOf(t, round)))
                    << code;
            }
        }
        // Another reader takes the published snapshots themselves: the header's price beside its change.
        for (const auto& code : codes) {
            // Both numbers are read from one snapshot held here, however many pushes replace the
            // published one meanwhile. A null snapshot is passed over.
            if (const auto snapshot = m_manager->quoteSnapshotOfStockCode(code)) {
                EXPECT_EQ(snapshot->change, snapshot->value(QuoteSnapshot::kLast) - kPrevClose) << code;
            }
        }
        // Rows and books may skip pushes, so one entry for each code is enough for them. Ticks may
        // not: all 50 * 4 * 60 = 12000 must be heard.
        return running == 0 && m_manager->waitingQuoteCount() == 0 && rows.size() == codes.size() &&
               books.size() == codes.size() && ticksHeard == static_cast<size_t>(kCodes * kThreads * kRounds);
    };
    ASSERT_TRUE(pumpUntil(readRows, std::chrono::seconds(60)));
    for (auto& pusher : pushers) {
        pusher.join();
    }
    // One more pass after the threads are gone checks the settled state.
    ASSERT_TRUE(pumpUntil(readRows));
    // Guards against passing on empty maps, where none of the loops would have compared anything.
    EXPECT_GT(reads, 0u);
}

}  // namespace

namespace {

// A link to a scripted peer, through the manager's send queue.
struct PeerLink {
    // The peer starts first because its host and port are known only then, and the link gets its
    // communicator role before it connects, so that nothing it receives lacks a manager. A
    // constructor cannot use ASSERT, so the outcome is left in `connected` for the test to check.
    PeerLink() {
        std::string error;
        started = peer.start(&error);
        link->setServerHost(kq::ServerHost::serverWithHost(peer.host(), peer.port()));
        manager->setCommunicator(link);
        kq::Error connectError;
        // The chain stops at the first failure, so no connection is tried to a peer that did not
        // start. Waiting for the peer's side as well means that a push to all its connections will
        // include this one.
        connected = started && link->connectServerWithTimeOut(3, &connectError) &&
                    peer.waitForConnections(1, kq::test::kServiceWait);
    }
    // Runs before the members are destroyed, so the manager is stopped and has let go of the link
    // while both, and the peer, still exist.
    ~PeerLink() {
        manager->stopWorking();
        manager->setCommunicator(nullptr);
    }

    // Before the manager: its parser takes the message classes registered when it is made.
    bool registered = (kq::registerQuoteMessages(), true);
    kq::peers::MarketDataPeer peer;
    // Members are initialised in the order they are declared, and the manager and link below are
    // both built with this clock, so it has to stay above them.
    std::shared_ptr<kq::ManualClock> clock = std::make_shared<kq::ManualClock>();
    std::shared_ptr<KQRDSDataManager> manager =
        KQRDSDataManager::create(clock, kq::NotificationCenter::create());
    std::shared_ptr<kq::KQSmartCommunicator> link = kq::KQSmartCommunicator::smartWithCommunicator(
        std::make_shared<kq::KQCommunicator>("smartZaziv"), clock);
    bool started = false;
    bool connected = false;
};

TEST(QuoteRoadRequestTest, ARequestsRepliesGoToItsOwnHandlerByTheCodeTheyEcho) {
    PeerLink road;
    ASSERT_TRUE(road.connected);
    // The server answers the items-data request with the asked security's record after another's.
    road.peer.on(kq::RDSREQUESTITEMSDATAHEADRequest::kType,
                 {.replies = {vcmPush("E00005", 9), vcmPush("E00700", 1)}});
    const auto sender = std::make_shared<int>(0);
    auto request = std::make_shared<kq::RDSREQUESTITEMSDATAHEADRequest>(
        kq::RDSREQUESTITEMSDATAHEADRequest::ITEMSDATATYPE_VCM);
    request->itemcodes().push_back("E00700");
    std::vector<QuoteUpdate> heard;
    // The handler is tied to the code given here. Both records come as answers to this one
    // request, yet only the one that echoes E00700 may reach it.
    auto token = kq::requestReplies(road.manager, request, "E00700", sender,
                                    [&](const QuoteUpdate& update) { heard.push_back(update); });
    int others = 0;
    auto otherToken = road.manager->subscribeQuotes({"E00005"}, {kq::RDSTTFRAME_DATA_VCMResponse::kType},
                                                    [&](const QuoteUpdate&) { ++others; });
    // Waits for both sides: the record of E00005 is not lost for being in the answer to another's
    // request, but goes to the ordinary subscriber of that code.
    ASSERT_TRUE(pumpUntil([&] { return others == 1 && !heard.empty(); }));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].code, "E00700");
    ASSERT_NE(heard[0].as<kq::RDSTTFRAME_DATA_VCMResponse>(), nullptr);
    EXPECT_FLOAT_EQ(heard[0].as<kq::RDSTTFRAME_DATA_VCMResponse>()->fRefPrice(), 1);

    // Once the token is gone, the code's later records reach the others only.
    token.reset();
    road.peer.pushToAll(vcmPush("E00700", 2));
    // Sent second on the same link, so hearing it shows that the push of E00700 before it has
    // already passed by the ended handler.
    road.peer.pushToAll(vcmPush("E00005", 3));
    ASSERT_TRUE(pumpUntil([&] { return others == 2; }));
    EXPECT_EQ(heard.size(), 1u);
}

TEST(QuoteRoadStopTest, StopWithALiveLinkLeavesNoScreenToCallNorThreadToJoin) {
    kq::registerQuoteMessages();
    kq::peers::MarketDataPeer peer;
    std::string error;
    ASSERT_TRUE(peer.start(&error)) << error;
    const auto clock = std::make_shared<kq::ManualClock>();
    auto manager = KQRDSDataManager::create(clock, kq::NotificationCenter::create());
    auto socket = std::make_shared<kq::KQCommunicator>("smartZaziv");
    auto link = kq::KQSmartCommunicator::smartWithCommunicator(socket, clock);
    link->setServerHost(kq::ServerHost::serverWithHost(peer.host(), peer.port()));
    manager->setCommunicator(link);
    kq::Error connectError;
    ASSERT_TRUE(link->connectServerWithTimeOut(3, &connectError)) << connectError.description;
    ASSERT_TRUE(peer.waitForConnections(1, kq::test::kServiceWait));

    // A market-wide feed beside a screen of one security.
    int wide = 0;
    auto wideToken = manager->subscribeQuotes({std::string(QuoteRouter::kEveryCode)}, {kFloat},
                                              [&](const QuoteUpdate&) { ++wide; });
    int quotes = 0;
    auto quoteToken = manager->subscribeQuotes({"E00700"}, {kFloat}, [&](const QuoteUpdate&) { ++quotes; });
    peer.pushToAll(floatPush("E00700", kq::ItemReport::kValueLast, 350));
    // Hearing one quote on both feeds proves the link live and the handlers attached, without
    // which the silence after the stop would prove nothing.
    ASSERT_TRUE(pumpUntil([&] { return quotes == 1 && wide == 1; }));

    // The quit, with the screens still open and holding their tokens.
    manager->stopWorking();
    // Checked without pumping or waiting, so all of this has to be done by the time stopWorking
    // returns: the group manager stopped, the link closed, no thread left to be joined.
    EXPECT_TRUE(manager->groupManager()->isStopped());
    EXPECT_FALSE(link->isConnected());
    EXPECT_EQ(kq::ThreadReaper::pendingCount(), 0u);
    // Both tokens are still held here, so the manager must have dropped the subscriptions itself
    // and not waited for their owners.
    EXPECT_EQ(manager->quoteSubscriptionCount(), 0u);
    EXPECT_EQ(manager->waitingQuoteCount(), 0u);
    // What was still on its way reaches no screen, and nothing is left on the main queue for one.
    manager->onReceiveData(floatPush("E00700", kq::ItemReport::kValueLast, 351));
    // The frame and its batch end go in directly, as from a reading thread that had not yet
    // noticed the stop. Draining the queue then gives any delivery its chance before the counts
    // are compared.
    manager->onReceiveBatchEnd();
    kq::test::drainMainQueue();
    EXPECT_EQ(quotes, 1);
    EXPECT_EQ(wide, 1);
    manager->setCommunicator(nullptr);
}

}  // namespace
