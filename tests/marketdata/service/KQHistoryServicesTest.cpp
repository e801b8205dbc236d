/*
 * Drives the history service over a real socket to a test peer and checks both ends: the stored
 * bars a call returns at once, and the bytes of the request the peer then reads. Bars are seeded
 * through the bar cache into files under a temporary cache directory, so a test must write them
 * before it calls the service. The fixture connects the communicator and hands it to the data
 * manager, through which the service reaches the link. The other direction is covered by pushing
 * packets from the peer and reading the day file until the merge shows. The last test has neither
 * link nor manager.
 */
#include "marketdata/service/KQHistoryServices.h"

#include "ServiceTestSupport.h"
#include "foundation/FileManager.h"
#include "foundation/ServerHost.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/quotes/KQHistoryBarCache.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "net/KQCommunicator.h"
#include "peers/FrameBuilder.h"
#include "peers/MarketDataPeer.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

using kq::KQHistoryBarCache;
using kq::KQHistoryServices;
using kq::KQRDSDataManager;
using kq::peers::MarketDataPeer;
using kq::test::waitFor;
using namespace std::chrono_literals;

constexpr const char* kStockCode = "E00700";
constexpr int32_t kFirstDay = 20260101;
constexpr int16_t kDayRequest = 11002;
constexpr int16_t kMinuteRequest = 11000;

// Dates come from adding to the number itself, so a run must stay within one month: 20260101 with
// a count of 3 gives 20260101, 20260102 and 20260103. The close of 10 in each bar lets the merge
// test tell stored bars from pushed ones, which close at 10.5.
KQHistoryBarCache::Days dayBars(int32_t first, int count) {
    KQHistoryBarCache::Days days;
    for (int i = 0; i < count; ++i) {
        auto bar = std::make_shared<kq::DayBarDiao>();
        bar->setDate(first + i);
        bar->setClose(10);
        days.push_back(bar);
    }
    return days;
}

// Goes through memcpy because a field may start at an unaligned offset, such as the period at 15.
// When the four bytes don't all lie inside the body the result is 0, and nothing past the end is
// read.
int32_t int32At(const kq::Bytes& body, size_t offset) {
    int32_t value = 0;
    if (offset + 4 <= body.size()) std::memcpy(&value, body.data() + offset, 4);
    return value;
}

class KQHistoryServicesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        kq::registerQuoteMessages();
        kq::registerHistoryMessages();
    }

    // Each ASSERT leaves the set-up at the first failure, and gtest then skips the test body, so a
    // test can take a connected link for granted.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_peer.start(&error)) << error;
        m_manager = KQRDSDataManager::create(nullptr, kq::NotificationCenter::create());
        m_smart = kq::KQSmartCommunicator::smartWithCommunicator(
            std::make_shared<kq::KQCommunicator>("historyServices"), nullptr);
        m_smart->setServerHost(kq::ServerHost::serverWithHost(m_peer.host(), m_peer.port()));
        m_manager->setCommunicator(m_smart);
        kq::Error connectError;
        ASSERT_TRUE(m_smart->connectServerWithTimeOut(3, &connectError)) << connectError.description;
        // The client's connect can succeed before the peer has accepted and listed the connection,
        // so the peer's own count is awaited too.
        ASSERT_TRUE(m_peer.waitForConnections(1, 30s));
    }

    // The order matters: the link closes first, then the manager lets go of it and is released,
    // and the queued work runs last, while the temporary directory and the cache variable still
    // exist.
    void TearDown() override {
        m_smart->disConnectServer();
        m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // Clean-ups the link's end brings run before the next test.
        m_peer.waitForOpenConnectionsAtMost(0, std::chrono::seconds(30));
        kq::test::drainMainQueue();
    }

    // The body (after the head) of the first request of `type` the peer read, once it has.
    std::optional<kq::Bytes> received(int16_t type) {
        // Gives up with nullopt when no such frame comes in time, so callers assert on the result
        // before they look inside it.
        if (!waitFor([&] { return !m_peer.frames(type).empty(); })) return std::nullopt;
        return m_peer.frames(type).front().body;
    }

    // Must stay declared before m_cache, whose initialiser reads its path. Members are destroyed
    // in reverse order, so the variable goes before the directory it points into.
    kq::test::TempDir m_home;
    kq::test::ScopedVariable m_cache{"XDG_CACHE_HOME", (m_home.path() / "cache").c_str()};
    MarketDataPeer m_peer;
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<kq::KQSmartCommunicator> m_smart;
    // Passed by address to name the sender of a request; no test sets or reads its value.
    int m_sender = 0;
};

TEST_F(KQHistoryServicesTest, StoredDayBarsAreAnsweredOnlyWhatFollowsIsAskedFor) {
    const auto path = *KQHistoryBarCache::dayFilePath(kStockCode);
    ASSERT_TRUE(kq::FileManager::createFilePathIfNotExist(path, false));
    ASSERT_TRUE(KQHistoryBarCache::writeDays(path, dayBars(kFirstDay, 3)));
    KQHistoryServices services(m_manager);
    // The three bars are returned by this call, with no reply from the peer. The request that goes
    // out beside them tells the peer what is already held: 20260101 to 20260103, three bars.
    const auto stored = services.requestItemHisDataDayWithStockCode(kStockCode, &m_sender);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored.back().date(), kFirstDay + 2);
    // Body: code (11), five zero bytes, begin date at 16, end date at 20, bar count at 24.
    const auto body = received(kDayRequest);
    ASSERT_TRUE(body);
    // The code field is 11 bytes wide, but the six characters of the code are all that is
    // compared.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(body->data()), 6), kStockCode);
    EXPECT_EQ(int32At(*body, 16), kFirstDay);
    EXPECT_EQ(int32At(*body, 20), kFirstDay + 2);
    EXPECT_EQ(int32At(*body, 24), 3);
}

TEST_F(KQHistoryServicesTest, WithNothingStoredTheWholeSeriesIsAskedFor) {
    KQHistoryServices services(m_manager);
    EXPECT_TRUE(services.requestItemHisDataDayWithStockCode(kStockCode, &m_sender).empty());
    const auto body = received(kDayRequest);
    ASSERT_TRUE(body);
    // With no bars there is no first date, last date or count to send, so all three fields go out
    // as zero.
    EXPECT_EQ(int32At(*body, 16), 0);
    EXPECT_EQ(int32At(*body, 20), 0);
    EXPECT_EQ(int32At(*body, 24), 0);
}

TEST_F(KQHistoryServicesTest, StoredMinutesCarryTheirDayCountIntoTheRequest) {
    const auto path = *KQHistoryBarCache::minuteFilePath(kStockCode, KQHistoryBarCache::kFifteenMinutes);
    ASSERT_TRUE(kq::FileManager::createFilePathIfNotExist(path, false));
    kq::VEZItemHisDataMinuteResponse minutes;
    minutes.setType(11001);
    minutes.setItemCode(kStockCode);
    minutes.setPeriodArg(KQHistoryBarCache::kFifteenMinutes);
    // Two days against four stored bars on purpose: the request must carry 2 at offset 28 and 4 at
    // offset 32, which shows that the day count is taken from the stored record and not worked out
    // from the bars.
    minutes.setDayCount(2);
    minutes.setDays(dayBars(kFirstDay, 4));
    ASSERT_TRUE(KQHistoryBarCache::writeMinutes(path, minutes));
    KQHistoryServices services(m_manager);
    EXPECT_EQ(services.requestItemHisDataMinuteWithStockCode(kStockCode, &m_sender, 15).size(), 4u);
    // Body: code (11), price type, period at 15, a zero byte, begin 20, end 24, days 28, bars 32.
    const auto body = received(kMinuteRequest);
    ASSERT_TRUE(body);
    EXPECT_EQ(int32At(*body, 15), 15);
    EXPECT_EQ(int32At(*body, 20), kFirstDay);
    EXPECT_EQ(int32At(*body, 24), kFirstDay + 3);
    EXPECT_EQ(int32At(*body, 28), 2);
    EXPECT_EQ(int32At(*body, 32), 4);
}

TEST_F(KQHistoryServicesTest, NoSenderNoCodeOrNoCachedPeriodAsksForNothing) {
    KQHistoryServices services(m_manager);
    EXPECT_TRUE(services.requestItemHisDataDayWithStockCode(kStockCode, nullptr).empty());
    EXPECT_TRUE(services.requestItemHisDataDayWithStockCode("", &m_sender).empty());
    // Nothing is stored in this test, so an empty result says little by itself. The frame counts
    // at the end are what show that no request left.
    EXPECT_TRUE(services.requestItemHisDataMinuteWithStockCode(kStockCode, &m_sender, 5).empty());
    // A later request shows that nothing went before it.
    services.requestItemHisDataMinuteWithStockCode(kStockCode, &m_sender, 1);
    ASSERT_TRUE(received(kMinuteRequest));
    EXPECT_TRUE(m_peer.frames(kDayRequest).empty());
    // One frame, not two: it belongs to the 1-minute call, so the 5-minute call sent none of the
    // same type.
    EXPECT_EQ(m_peer.frames(kMinuteRequest).size(), 1u);
}

// A 10009 packet from its byte table: head, code (11), 10 bytes, int32 count at 27, last-packet flag at 31,
// then 28-byte day bars (date, open, high, low, close, volume, amount).
kq::Bytes itemHistoryPacket(int32_t first, int count, bool last) {
    kq::peers::FrameBuilder packet(10009);
    // The builder calls follow the wire order. The 6-byte head, 11 bytes of code and 10 zero bytes
    // put the count at 27; its four bytes put the flag at 31, and the bars start at 32. Two bars
    // make a frame of 32 + 2 * 28 = 88 bytes.
    packet.fixedText(kStockCode, 11).bytes(kq::Bytes(10, 0)).i32(count).u8(last ? 1 : 0);
    for (int i = 0; i < count; ++i) {
        packet.i32(first + i).f32(10).f32(11).f32(9).f32(10.5f).f32(1000).f32(10500);
    }
    return packet.build();
}

TEST_F(KQHistoryServicesTest, AnItemHistoryReplyOnTheWireIsMergedIntoTheDayFile) {
    const auto path = *KQHistoryBarCache::dayFilePath(kStockCode);
    ASSERT_TRUE(kq::FileManager::createFilePathIfNotExist(path, false));
    ASSERT_TRUE(KQHistoryBarCache::writeDays(path, dayBars(kFirstDay, 3)));
    // The two packets continue the stored dates without a gap or an overlap, and the second alone
    // carries the last-packet flag. Three stored bars and two from each packet make the seven
    // awaited below, 20260101 to 20260107.
    m_peer.pushToAll(itemHistoryPacket(kFirstDay + 3, 2, false));
    m_peer.pushToAll(itemHistoryPacket(kFirstDay + 5, 2, true));
    // The merge happens on the receiving side some time after the push returns, so the file is
    // read again and again until it is complete.
    ASSERT_TRUE(waitFor([&] {
        const auto stored = KQHistoryBarCache::readDays(path);
        return stored && stored->size() == 7;
    }));
    const auto stored = KQHistoryBarCache::readDays(path);
    EXPECT_EQ(stored->front()->close(), 10);
    EXPECT_EQ(stored->back()->date(), kFirstDay + 6);
    // Both 10 and 10.5 are exact in binary floating point, so plain equality is enough.
    EXPECT_EQ(stored->back()->close(), 10.5f);
}

TEST(KQHistoryServices, WithoutAManagerStoredBarsAreStillRead) {
    kq::test::TempDir home;
    kq::test::ScopedVariable cache{"XDG_CACHE_HOME", (home.path() / "cache").c_str()};
    const auto path = *KQHistoryBarCache::dayFilePath(kStockCode);
    ASSERT_TRUE(kq::FileManager::createFilePathIfNotExist(path, false));
    ASSERT_TRUE(KQHistoryBarCache::writeDays(path, dayBars(kFirstDay, 2)));
    // An empty weak pointer stands for a manager that is gone. Stored bars come from the file and
    // need none, while the security type and the listing date have nobody to ask and come back
    // empty.
    KQHistoryServices services{std::weak_ptr<KQRDSDataManager>()};
    int sender = 0;
    EXPECT_EQ(services.requestItemHisDataDayWithStockCode(kStockCode, &sender).size(), 2u);
    EXPECT_FALSE(services.securityTypeOfStockCode(kStockCode));
    EXPECT_FALSE(services.listingDateOfStockCode(kStockCode));
}

}  // namespace
