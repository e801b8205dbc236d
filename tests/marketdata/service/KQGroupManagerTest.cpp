/*
 * Drives the request queue with a hand-moved clock and a recording writer, and checks which
 * packages reach the writer and in what order. The queue works beside the test thread, so a case
 * adds requests and then waits on the writer or the clock before it asserts. Holding the writer
 * keeps later requests pending together, which is how replacing, merging and ordering become
 * visible. Pauses and throttle intervals pass only when the test advances the clock. A flush
 * queues a sentinel and moves the clock until it is written; a request absent from the writes by
 * then was replaced, merged or dropped.
 */
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/service/KQGroupManager.h"
#include "marketdata/service/KQRequestPackage.h"
#include "platform/ManualClock.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using kq::KQGroupManager;
using kq::KQRequestPackage;
using kq::ManualClock;
using kq::RDSREQUEST_ITEM_CHANNELRequest;
using kq::test::RecordingWriter;
using kq::test::TaggedRequest;
using kq::test::waitFor;
using namespace std::chrono_literals;

// The two types must differ: a request of kOtherType keeps the writer busy in several cases, and
// its cancel key must not meet the keys of the kQuoteType requests under test.
constexpr int16_t kQuoteType = 18002;
constexpr int16_t kOtherType = 18006;
// No case may use this value as an ordinary tag, because tagsWithoutSentinel filters by value and
// would hide that write.
constexpr int32_t kSentinelTag = 999;

class KQGroupManagerTest : public ::testing::Test {
protected:
    // The delegate has to be in place before the first request, since a queue without a writer
    // takes its packages and drops them. The fixed security type is what the channel permission
    // callback receives later.
    void SetUp() override {
        m_queue->setDelegate(m_writer);
        m_queue->setSecurityTypeLookup([](const std::string&) { return std::string("EQTY"); });
    }
    // A case that fails between hold and release leaves a write blocked, so the writer is released
    // first and the queue is stopped afterwards.
    void TearDown() override {
        m_writer->release();
        m_queue->stopWorking();
    }

    // An ordinary package keyed as the manager keys a request about a security.
    std::shared_ptr<KQRequestPackage> about(const void* sender, int16_t type, const std::string& code,
                                            int32_t tag) {
        // The cancel key comes from sender and type, the merge key from type and code. Two calls
        // with one sender and two codes therefore share only the cancel key; two senders with one
        // code share only the merge key.
        return KQRequestPackage::packageWithRequest(std::make_shared<TaggedRequest>(type, tag),
                                                    KQRequestPackage::cancelIDForSender(sender, type),
                                                    KQRequestPackage::mergeIDForProtocoType(type, code));
    }
    // Carries no merge key, so such a package can meet another one only through its sender and
    // type.
    std::shared_ptr<KQRequestPackage> plain(const void* sender, int16_t type, int32_t tag) {
        return KQRequestPackage::packageWithRequest(std::make_shared<TaggedRequest>(type, tag),
                                                    KQRequestPackage::cancelIDForSender(sender, type));
    }
    // The writer records the action of a channel request as its tag, so an expected {1, 0} reads
    // as an open followed by a close. The cancel key ignores the code: channels of different codes
    // opened by one sender all carry the same key.
    std::shared_ptr<KQRequestPackage> channel(const std::shared_ptr<void>& sender, const std::string& code,
                                              int8_t action, int16_t channelType = 0) {
        auto request = std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>(code, action, channelType);
        request->setSender(sender);
        return KQRequestPackage::packageWithRequest(
            request, KQRequestPackage::cancelIDForSender(sender.get(), request->type()));
    }

    // The pause after an ordinary write passes on the clock.
    void passPace() {
        // The wait comes first because the pause must already be pending on the clock when it
        // advances; time moved earlier would not count towards it. A failed ASSERT here returns
        // from this helper only, and the calling test carries on.
        ASSERT_TRUE(waitFor([&] { return m_clock->pendingCount() == 1; }));
        m_clock->advance(KQGroupManager::kPaceInterval);
    }
    // Everything queued before it has been decided once the sentinel (an ordinary package, taken last) is
    // written. It has no keys, so it is neither throttled nor followed by a pause; the pauses of the writes
    // before it pass on the clock meanwhile. A sentinel held back earlier goes out first: all are waited for.
    void flush() {
        addSentinel();
        ASSERT_TRUE(waitFor([&] {
            const auto tags = m_writer->tags();
            // Compares with every sentinel queued so far in the test, not just the one added
            // above. After an earlier flush and one sentinel held back, this flush waits for
            // three.
            if (static_cast<size_t>(std::count(tags.begin(), tags.end(), kSentinelTag)) == m_sentinels)
                return true;
            // Runs on each poll and moves time only while something waits on the clock. A package
            // waiting out its throttle interval is therefore carried through as well, one pace at
            // a time.
            if (m_clock->pendingCount() > 0) m_clock->advance(KQGroupManager::kPaceInterval);
            return false;
        }));
    }
    // Called on its own when a case needs a sentinel to stay queued; the count still rises, so
    // that the next flush waits for this one too.
    void addSentinel() {
        ++m_sentinels;
        m_queue->addRequest(
            KQRequestPackage::packageWithRequest(std::make_shared<TaggedRequest>(12345, kSentinelTag)));
    }
    size_t m_sentinels = 0;
    std::vector<int32_t> tagsWithoutSentinel() const {
        std::vector<int32_t> out;
        for (const int32_t tag : m_writer->tags()) {
            if (tag != kSentinelTag) out.push_back(tag);
        }
        return out;
    }

    // The clock must stay declared above the queue, whose initializer uses it; members are
    // initialized in declaration order.
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<KQGroupManager> m_queue = std::make_shared<KQGroupManager>(m_clock);
    std::shared_ptr<RecordingWriter> m_writer = std::make_shared<RecordingWriter>();
    // The screens stand for senders: their distinct addresses give distinct cancel keys, and the
    // numbers they hold are never read. They live as long as the fixture, so their channels keep a
    // live holder.
    std::shared_ptr<int> m_screenA = std::make_shared<int>(1);
    std::shared_ptr<int> m_screenB = std::make_shared<int>(2);
};

// --- channel counting

TEST_F(KQGroupManagerTest, TwoHoldersOfAChannelSendOneOpenAndOneClose) {
    m_queue->addRequest(channel(m_screenA, "E00700", 1));
    m_queue->addRequest(channel(m_screenB, "E00700", 1));
    flush();
    // One of two holders leaves, so nothing is written and the channel stays subscribed. Only the
    // close by the second holder, further down, brings the count to zero and sends the 0.
    m_queue->addRequest(channel(m_screenA, "E00700", 0));
    flush();
    EXPECT_EQ(tagsWithoutSentinel(), (std::vector<int32_t>{1}));
    EXPECT_TRUE(m_queue->hasSubscribleChannel(0, "E00700"));
    m_queue->addRequest(channel(m_screenB, "E00700", 0));
    flush();
    EXPECT_EQ(tagsWithoutSentinel(), (std::vector<int32_t>{1, 0}));
    EXPECT_FALSE(m_queue->hasSubscribleChannel(0, "E00700"));
}

TEST_F(KQGroupManagerTest, OneHolderOpeningTwiceAndClosingOnceSendsOneOfEach) {
    m_queue->addRequest(channel(m_screenA, "E00700", 1));
    // The same sender counts once per channel however often it opens it, so the single close below
    // is enough to write the 0 and leave no record behind.
    m_queue->addRequest(channel(m_screenA, "E00700", 1));
    flush();  // pending channel packages leave newest first
    m_queue->addRequest(channel(m_screenA, "E00700", 0));
    flush();
    EXPECT_EQ(tagsWithoutSentinel(), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(m_queue->dispatchObjectCount(), 0u);
}

TEST_F(KQGroupManagerTest, CloseOfUnheldChannelGoesOutOnlyWhileOthersExist) {
    m_queue->addRequest(channel(m_screenA, "E00700", 0));
    flush();
    EXPECT_TRUE(tagsWithoutSentinel().empty()) << "no records at all: dropped";

    // A record of another code is enough to change the outcome: the close of E00700 by a screen
    // that never opened it is now written, whereas the same kind of close was dropped above while
    // there were no records.
    m_queue->addRequest(channel(m_screenA, "E00005", 1));
    flush();
    m_queue->addRequest(channel(m_screenB, "E00700", 0));
    flush();
    EXPECT_EQ(tagsWithoutSentinel(), (std::vector<int32_t>{1, 0}));
}

TEST_F(KQGroupManagerTest, AfterTheRecordsAreCleanedTheFirstOpenGoesOutAgain) {
    m_queue->addRequest(channel(m_screenA, "E00700", 1));
    flush();
    // Without this the second open would only join the record of the first screen, and the tags
    // would stay {1}.
    m_queue->cleanChannelCache();
    m_queue->addRequest(channel(m_screenB, "E00700", 1));
    flush();
    EXPECT_EQ(tagsWithoutSentinel(), (std::vector<int32_t>{1, 1}));
}

TEST_F(KQGroupManagerTest, ChannelsHeldAcrossALossAreWhatLiveHoldersStillAskFor) {
    auto leaving = std::make_shared<int>(3);
    auto arriving = std::make_shared<int>(4);
    m_queue->addRequest(channel(m_screenA, "E00700", 1));
    m_queue->addRequest(channel(m_screenB, "E00005", 1));
    m_queue->addRequest(channel(leaving, "E00001", 1));
    flush();
    // Four so far: three opens and the sentinel of the flush. The end of the test looks only at
    // what is written after these.
    const size_t written = m_writer->tags().size();

    m_queue->holdChannelsForLogin();
    m_queue->addRequest(channel(m_screenA, "E00700", 0));  // closed while the link is down
    m_queue->addRequest(channel(m_screenB, "E00005", 1));  // asked again: kept once
    m_queue->addRequest(channel(arriving, "E00002", 1));   // first asked while the link is down
    // The test gives up its reference here. E00001 can be missing from the held channels below
    // only if neither the queue nor the written request keeps the sender alive.
    leaving.reset();                                       // its screen has gone
    // During a hold no channel counts as subscribed, even one whose holder has just asked for it
    // again.
    EXPECT_FALSE(m_queue->hasSubscribleChannel(0, "E00005"));
    // Nothing is taken from the queue while held: the request asked for meanwhile waits for the log-in.
    addSentinel();
    // Only the sentinel is pending: the three channel requests made during the hold changed the
    // held set and did not enter the queue.
    EXPECT_EQ(m_queue->pendingCount(), 1u);

    std::vector<std::string> reopened;
    // Taking the held channels also ends the hold. Of the four codes asked for, E00700 was closed
    // and E00001 lost its holder, which leaves E00005 and E00002 in the order they were asked.
    for (const auto& record : m_queue->takeHeldChannels())
        reopened.push_back(record.stockCode());
    EXPECT_EQ(reopened, (std::vector<std::string>{"E00005", "E00002"}));
    EXPECT_FALSE(m_queue->isHoldingChannels());
    EXPECT_TRUE(m_queue->takeHeldChannels().empty()) << "reopened once";
    flush();
    // The tail must be exactly two sentinels, the one that waited through the hold and the one
    // from the flush. Reopening the taken channels is left to the caller, so no open appears here.
    const auto tags = m_writer->tags();
    ASSERT_GE(tags.size(), written);
    EXPECT_EQ(std::vector<int32_t>(tags.begin() + static_cast<std::ptrdiff_t>(written), tags.end()),
              std::vector<int32_t>(2, kSentinelTag))
        << "the waiting request goes out after the log-in, no channel request of the hold does";
}

TEST_F(KQGroupManagerTest, ASecurityWithoutPushRightsSendsNeitherOpenNorClose) {
    std::vector<std::pair<std::string, std::string>> asked;
    m_queue->setChannelPermission([&](const std::string& code, const std::string& type) {
        asked.emplace_back(code, type);
        return code != "E00700";
    });
    // The callback refuses E00700, so its open leaves no record and its close has nothing to end.
    // It is consulted for closes as well as opens, hence three calls for three requests.
    m_queue->addRequest(channel(m_screenA, "E00700", 1));
    m_queue->addRequest(channel(m_screenA, "E00700", 0));
    m_queue->addRequest(channel(m_screenA, "E00005", 1));
    flush();
    EXPECT_EQ(tagsWithoutSentinel(), (std::vector<int32_t>{1}));
    EXPECT_EQ(m_writer->writes()[0].code, "E00005");
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], (std::pair<std::string, std::string>{"E00700", "EQTY"}));
}

TEST_F(KQGroupManagerTest, MarketAndNewsChannelsGoOutUncounted) {
    // Refuses everything, to show that market and news channels go out without regard to the
    // permission.
    m_queue->setChannelPermission([](const std::string&, const std::string&) { return false; });
    m_queue->addRequest(channel(m_screenA, "", 1, RDSREQUEST_ITEM_CHANNELRequest::kChannelMarketTicks));
    m_queue->addRequest(channel(m_screenB, "", 0, RDSREQUEST_ITEM_CHANNELRequest::kChannelMarketTicks));
    flush();
    m_queue->addRequest(channel(m_screenA, "", 1, RDSREQUEST_ITEM_CHANNELRequest::kChannelNews));
    flush();
    const auto writes = m_writer->writes();
    // The writes are the two market requests, a sentinel at index 2, the news request at 3 and the
    // last sentinel at 4. The close by the second screen goes out although that screen never
    // opened the channel, since nothing is counted.
    ASSERT_EQ(writes.size(), 5u);
    EXPECT_EQ(writes[0].type, RDSREQUEST_ITEM_CHANNELRequest::kTypeMarketChannel);
    EXPECT_EQ(writes[1].type, RDSREQUEST_ITEM_CHANNELRequest::kTypeMarketChannel);
    EXPECT_EQ(writes[3].type, RDSREQUEST_ITEM_CHANNELRequest::kTypeNewsChannel);
    EXPECT_EQ(m_queue->dispatchObjectCount(), 0u);
}

TEST_F(KQGroupManagerTest, AnEmptyCodeOnACountedChannelIsDropped) {
    // The channel type defaults to 0, which is counted per code. An empty code is accepted only
    // for the market and news types.
    m_queue->addRequest(channel(m_screenA, "", 1));
    flush();
    EXPECT_TRUE(tagsWithoutSentinel().empty());
}

// --- replace and merge

TEST_F(KQGroupManagerTest, NewerRequestOfSameSenderAndTypeReplacesPending) {
    m_writer->hold();
    m_queue->addRequest(plain(m_screenB.get(), kOtherType, 0));
    // Waiting for the block proves that the first package has left the queue. The next two are
    // then pending at the same time, which replacing needs; otherwise the first of them might be
    // written before the second arrives.
    ASSERT_TRUE(m_writer->waitForBlocked());
    m_queue->addRequest(about(m_screenA.get(), kQuoteType, "E00700", 1));
    m_queue->addRequest(about(m_screenA.get(), kQuoteType, "E00005", 2));
    m_writer->release();
    passPace();
    flush();
    EXPECT_EQ(tagsWithoutSentinel(), (std::vector<int32_t>{0, 2}));
}

TEST_F(KQGroupManagerTest, EqualRequestsOfTwoSendersGoOutOnce) {
    m_writer->hold();
    m_queue->addRequest(plain(m_screenB.get(), kOtherType, 0));
    ASSERT_TRUE(m_writer->waitForBlocked());
    m_queue->addRequest(about(m_screenA.get(), kQuoteType, "E00700", 1));
    // Equal merge keys keep the older package, so tag 1 survives. That is the reverse of an equal
    // cancel key, where the newer one wins.
    m_queue->addRequest(about(m_screenB.get(), kQuoteType, "E00700", 2));
    m_writer->release();
    passPace();
    flush();
    EXPECT_EQ(tagsWithoutSentinel(), (std::vector<int32_t>{0, 1}));
}

TEST_F(KQGroupManagerTest, RequestsWithoutASenderReplaceEachOtherByTheirBareType) {
    // With no sender the key is the type number itself, so all senderless requests of one type
    // share one key and the later one replaces the pending one.
    EXPECT_EQ(KQRequestPackage::cancelIDForSender(nullptr, kQuoteType), kQuoteType);
    m_writer->hold();
    m_queue->addRequest(plain(m_screenB.get(), kOtherType, 0));
    ASSERT_TRUE(m_writer->waitForBlocked());
    m_queue->addRequest(plain(nullptr, kQuoteType, 1));
    m_queue->addRequest(plain(nullptr, kQuoteType, 2));
    m_writer->release();
    passPace();
    flush();
    EXPECT_EQ(tagsWithoutSentinel(), (std::vector<int32_t>{0, 2}));
}

// Keys are exact per sender and type: two screens' keys never meet, whatever their addresses. A sender
// 0xDEB bytes from another once gave its item-channel key to the other's items-data request (11005 ^ 10006).
TEST(KQRequestPackageKeys, DifferentSendersOrTypesNeverShareACancelKey) {
    // Made-up addresses, used only as numbers and never dereferenced.
    const auto* a = reinterpret_cast<const void*>(uintptr_t{0x7f0012340000});
    // Chosen so that a plain xor of address and type would collide: 11005 is 0x2AFD and 10006 is
    // 0x2716, their xor is 0xDEB, so a ^ 11005 equals b ^ 10006.
    const auto* b = reinterpret_cast<const void*>(uintptr_t{0x7f0012340000} ^ (11005 ^ 10006));
    EXPECT_NE(KQRequestPackage::cancelIDForSender(a, 11005), KQRequestPackage::cancelIDForSender(b, 10006));
    EXPECT_NE(KQRequestPackage::cancelIDForSender(a, 11005), KQRequestPackage::cancelIDForSender(a, 10006));
    EXPECT_NE(KQRequestPackage::cancelIDForSender(a, 11005), KQRequestPackage::cancelIDForSender(b, 11005));
    EXPECT_EQ(KQRequestPackage::cancelIDForSender(a, 11005), KQRequestPackage::cancelIDForSender(a, 11005));
    // A negative type must not turn into the value that marks a package as having no cancel key.
    EXPECT_NE(KQRequestPackage::cancelIDForSender(a, -1), KQRequestPackage::kNoCancelID);
}

// A queued channel open is counted with its holders: a later request that happens to carry its cancel key
// (any other kind) leaves it in the queue, or the channel would stay shut while its screen shows.
TEST_F(KQGroupManagerTest, AQueuedChannelRequestIsNeverReplacedByAnotherKind) {
    m_writer->hold();
    m_queue->addRequest(plain(m_screenB.get(), kOtherType, 0));
    ASSERT_TRUE(m_writer->waitForBlocked());
    const auto open = channel(m_screenA, "E00700", 1);
    m_queue->addRequest(open);
    // An ordinary request given the cancel key of the queued open. Both are recorded with tag 1,
    // so the code of writes[1] is what shows that the open went out, and ahead of this one.
    m_queue->addRequest(KQRequestPackage::packageWithRequest(std::make_shared<TaggedRequest>(kQuoteType, 1),
                                                             open->cancelID()));
    m_writer->release();
    passPace();
    flush();
    const auto writes = m_writer->writes();
    ASSERT_GE(writes.size(), 3u);
    EXPECT_EQ(writes[1].code, "E00700");
    EXPECT_EQ(tagsWithoutSentinel(), (std::vector<int32_t>{0, 1, 1}));
}

TEST_F(KQGroupManagerTest, BlockedWriterQueuesChannelsNewestFirstOthersInOrder) {
    m_writer->hold();
    m_queue->addRequest(channel(m_screenA, "", 1, RDSREQUEST_ITEM_CHANNELRequest::kChannelMarketTicks));
    ASSERT_TRUE(m_writer->waitForBlocked());
    m_queue->addRequest(plain(m_screenA.get(), kQuoteType, 1));
    m_queue->addRequest(plain(m_screenB.get(), kQuoteType, 2));
    m_queue->addRequest(channel(m_screenA, "E00001", 1));
    m_queue->addRequest(channel(m_screenA, "E00002", 1));
    m_writer->release();
    // Four writes arrive without the clock moving, so neither the market channel nor the two
    // counted ones is followed by a pause. Tag 1 is, which is why tag 2 needs passPace first.
    ASSERT_TRUE(m_writer->waitForWrites(4));
    passPace();
    ASSERT_TRUE(m_writer->waitForWrites(5));
    passPace();
    const auto writes = m_writer->writes();
    ASSERT_EQ(writes.size(), 5u);
    EXPECT_EQ(writes[1].code, "E00002");
    EXPECT_EQ(writes[2].code, "E00001");
    EXPECT_EQ(writes[3].tag, 1);
    EXPECT_EQ(writes[4].tag, 2);
}

// A screen hidden and shown again while the writer is busy: its close and its new open of the same channel go
// out in that order (newest first would leave the channel closed), other channels still newest first.
TEST_F(KQGroupManagerTest, ACloseAndTheOpenAfterItOfOneChannelKeepTheirOrder) {
    m_queue->addRequest(channel(m_screenA, "E00700", 1));
    flush();
    m_writer->hold();
    m_queue->addRequest(channel(m_screenA, "", 1, RDSREQUEST_ITEM_CHANNELRequest::kChannelMarketTicks));
    ASSERT_TRUE(m_writer->waitForBlocked());
    m_queue->addRequest(channel(m_screenA, "E00700", 0));
    m_queue->addRequest(channel(m_screenA, "E00005", 1));
    m_queue->addRequest(channel(m_screenA, "E00700", 1));
    m_writer->release();
    // The six are the first open, its sentinel, the market request, E00005, and then the close and
    // the open of E00700. The last open is written only because the close before it removed the
    // record; taken first, it would have found the channel still held.
    ASSERT_TRUE(m_writer->waitForWrites(6));
    const auto writes = m_writer->writes();
    ASSERT_EQ(writes.size(), 6u);
    EXPECT_EQ(writes[3].code, "E00005");
    EXPECT_EQ(writes[4].code, "E00700");
    EXPECT_EQ(writes[4].tag, 0);
    EXPECT_EQ(writes[5].code, "E00700");
    EXPECT_EQ(writes[5].tag, 1);
    EXPECT_TRUE(m_queue->hasSubscribleChannel(0, "E00700"));
}

// --- throttle and pace

struct ThrottleCase {
    const char* name;
    bool sameSender;  // same cancel key; otherwise another sender with an equal merge key
    // Time from the first write to the second request. It must not be shorter than one pace,
    // because the test has already let one pass and advances by the difference.
    std::chrono::milliseconds after;
    bool goesOut;
};

class KQGroupManagerThrottleTest : public KQGroupManagerTest,
                                   public ::testing::WithParamInterface<ThrottleCase> {};

// Within the interval an equal request (merge key) is dropped; another request of the same sender and kind
// (cancel key only) waits out the interval and goes out, so a list's next page is never lost.
TEST_P(KQGroupManagerThrottleTest, RepeatWithinIntervalDroppedOtherWaits) {
    const ThrottleCase& c = GetParam();
    m_queue->addRequest(about(m_screenA.get(), kQuoteType, "E00700", 1));
    ASSERT_TRUE(m_writer->waitForWrites(1));
    passPace();
    // One pace has passed since the write, so this brings the total to exactly c.after, for
    // example 100 ms. The flush moves time only while something waits, so a repeat with an equal
    // merge key is judged at that moment.
    m_clock->advance(c.after - KQGroupManager::kPaceInterval);
    const void* sender = c.sameSender ? m_screenA.get() : m_screenB.get();
    // Another code for the same sender keeps only the cancel key equal.
    m_queue->addRequest(about(sender, kQuoteType, c.sameSender ? "E00005" : "E00700", 2));
    flush();
    EXPECT_EQ(tagsWithoutSentinel(), c.goesOut ? (std::vector<int32_t>{1, 2}) : (std::vector<int32_t>{1}))
        << c.name;
}

// The merge rows place the end of the interval after 100 ms and no later than 200 ms. The cancel
// rows go out at both times; the earlier one merely waits first.
INSTANTIATE_TEST_SUITE_P(Keys, KQGroupManagerThrottleTest,
                         ::testing::Values(ThrottleCase{"cancel key at 0.1 s", true, 100ms, true},
                                           ThrottleCase{"cancel key at 0.2 s", true, 200ms, true},
                                           ThrottleCase{"merge key at 0.1 s", false, 100ms, false},
                                           ThrottleCase{"merge key at 0.2 s", false, 200ms, true}));

TEST_F(KQGroupManagerTest, AWaitingRequestGivesWayToANewerOneOfItsKey) {
    m_queue->addRequest(about(m_screenA.get(), kQuoteType, "E00700", 1));
    ASSERT_TRUE(m_writer->waitForWrites(1));
    passPace();
    m_clock->advance(100ms - KQGroupManager::kPaceInterval);
    m_queue->addRequest(about(m_screenA.get(), kQuoteType, "E00005", 2));
    // The second waits out the rest of the interval; a third of the same key arrives meanwhile.
    ASSERT_TRUE(waitFor([&] { return m_clock->pendingCount() == 1; }));
    // The pause after the first write is already over, so the wait seen on the clock just above is
    // the throttle wait of tag 2. A package in that wait can still be replaced, and only tag 3 is
    // written.
    m_queue->addRequest(about(m_screenA.get(), kQuoteType, "E00006", 3));
    flush();
    EXPECT_EQ(tagsWithoutSentinel(), (std::vector<int32_t>{1, 3}));
}

TEST_F(KQGroupManagerTest, ANewsChannelCloseRightAfterItsOpenIsThrottled) {
    m_queue->addRequest(channel(m_screenA, "", 1, RDSREQUEST_ITEM_CHANNELRequest::kChannelNews));
    ASSERT_TRUE(m_writer->waitForWrites(1));
    passPace();
    // Open and close share a cancel key, since the action is not part of it. Unlike an ordinary
    // request with an equal cancel key, this one is dropped and not delayed: it is still absent
    // after the flush.
    m_queue->addRequest(channel(m_screenA, "", 0, RDSREQUEST_ITEM_CHANNELRequest::kChannelNews));
    flush();
    EXPECT_EQ(tagsWithoutSentinel(), (std::vector<int32_t>{1}));
}

TEST_F(KQGroupManagerTest, ARefusedWriteIsNotTimedSoItsRepeatGoesOut) {
    m_writer->setAccept(false);
    m_queue->addRequest(plain(m_screenA.get(), kQuoteType, 1));
    // The writer records a refused write too, which is why tag 1 is among the expected tags.
    ASSERT_TRUE(m_writer->waitForWrites(1));
    passPace();  // the pause follows a refused write too
    m_writer->setAccept(true);
    m_queue->addRequest(plain(m_screenA.get(), kQuoteType, 2));
    flush();
    EXPECT_EQ(tagsWithoutSentinel(), (std::vector<int32_t>{1, 2}));
}

TEST_F(KQGroupManagerTest, CountedChannelsGoOutBackToBackWithoutPause) {
    for (int i = 0; i < 5; ++i) {
        // All five share one sender and type and so one cancel key, yet none replaces or delays
        // another. The clock is never advanced here, so any pause between them would make the wait
        // below fail.
        m_queue->addRequest(channel(m_screenA, "E0000" + std::to_string(i), 1));
    }
    ASSERT_TRUE(m_writer->waitForWrites(5));
    EXPECT_EQ(m_clock->pendingCount(), 0u);
}

// --- stop

TEST_F(KQGroupManagerTest, StopWorkingDropsPendingPackagesNextStartsAFreshWorker) {
    m_writer->hold();
    m_queue->addRequest(plain(m_screenB.get(), kOtherType, 0));
    ASSERT_TRUE(m_writer->waitForBlocked());
    m_queue->addRequest(plain(m_screenA.get(), kQuoteType, 1));
    m_queue->addRequest(plain(m_screenB.get(), kQuoteType, 2));
    // Called while the first write is still blocked: it empties the queue without waiting for the
    // writer to be released. Tags 1 and 2 are lost, while tag 0 was already with the writer and
    // stays among the writes.
    m_queue->stopWorking();
    EXPECT_TRUE(m_queue->isStopped());
    EXPECT_EQ(m_queue->pendingCount(), 0u);
    m_writer->release();

    // Adding a request is enough to start work again. It has the same key as the dropped tag 1,
    // which was never written and so does not delay it.
    m_queue->addRequest(plain(m_screenA.get(), kQuoteType, 3));
    EXPECT_FALSE(m_queue->isStopped());
    flush();
    EXPECT_EQ(tagsWithoutSentinel(), (std::vector<int32_t>{0, 3}));
}

TEST_F(KQGroupManagerTest, WithoutAWriterPackagesAreTakenAndDropped) {
    // A separate queue, because the fixture has given its own a writer. TearDown does not know
    // this one, so the test stops it itself.
    auto queue = std::make_shared<KQGroupManager>(m_clock);
    queue->addRequest(plain(m_screenA.get(), kQuoteType, 1));
    EXPECT_TRUE(waitFor([&] { return queue->pendingCount() == 0; }));
    queue->stopWorking();
}

}  // namespace
