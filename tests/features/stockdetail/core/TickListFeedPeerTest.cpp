#include "features/stockdetail/core/TickListFeed.h"

#include "StockDetailTestSupport.h"
#include "foundation/ServerHost.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "net/KQCommunicator.h"
#include "peers/FrameBuilder.h"
#include "peers/MarketDataPeer.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"

#include <chrono>
#include <cstring>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using peers::FrameBuilder;
using peers::MarketDataPeer;

constexpr auto kFeedWait = 30s;
constexpr int16_t kItemsDataType = 10006;
constexpr int16_t kTypeTodayTicks = 11035;
constexpr int32_t kDate = 20240315;
// Frame times count two-second units: 16740 is 09:18:00, then two seconds a tick.
constexpr uint16_t kFirstFrameTime = 16740;

bool spinUntil(const std::function<bool()>& predicate) {
    const auto deadline = std::chrono::steady_clock::now() + kFeedWait;
    while (!MainQueue::shared().runUntil(predicate, 1ms)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
    }
    return true;
}

// Today's ticks reply 11036 of ticks 1 to `count`: code, verify record (date, version, first and last id,
// count, first and last frame time and price), 4 bytes, last-packet flag, count, 20-byte ticks.
Bytes ticksReply(const std::string& code, int count) {
    FrameBuilder frame(11036);
    frame.fixedText(code, 11)
        .i32(kDate)
        .u8(3)
        .i32(1)
        .i32(count)
        .i32(count)
        .u16(kFirstFrameTime)
        .f32(10.0f)
        .u16(static_cast<uint16_t>(kFirstFrameTime + count - 1))
        .f32(10.0f + 0.5f * static_cast<float>(count - 1))
        .u32(0)
        .u8(1)
        .i32(count);
    for (int i = 0; i < count; ++i) {
        frame.u16(static_cast<uint16_t>(kFirstFrameTime + i))
            .u8(' ')
            .f32(10.0f + 0.5f * static_cast<float>(i))
            .i32(1000 * (i + 1))
            .f32(10000.0f * static_cast<float>(i + 1))
            .u16(static_cast<uint16_t>(i + 1))
            .u8(i % 2 == 0 ? 0xff : 0x01)
            .u16(0);
    }
    return frame.build();
}

// A pushed tick 11040 with its broker number: date, frame time, code, type, price, shares, turnover, id,
// side, broker.
Bytes tickPush(const std::string& code, uint16_t id, uint16_t frameTime) {
    return FrameBuilder(11040)
        .i32(kDate)
        .u16(frameTime)
        .fixedText(code, 11)
        .u8(' ')
        .f32(12.0f)
        .i32(500)
        .f32(6000.0f)
        .u16(id)
        .u8(0x01)
        .u16(0)
        .build();
}

int32_t readI32(const Bytes& body, size_t offset) {
    int32_t value = 0;
    std::memcpy(&value, body.data() + offset, sizeof value);
    return value;
}

// The list's data on the real market-data chain against the market-data peer.
class TickListFeedPeerTest : public StockDetailFixture {
protected:
    void SetUp() override {
        StockDetailFixture::SetUp();
        registerQuoteMessages();
        registerHistoryMessages();
        std::string error;
        ASSERT_TRUE(m_peer.start(&error)) << error;
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "market").string(), "HK");
        for (const char* code : {"E00700", "E00005"}) {
            group->findMarketWithType('E')->addToStockCopyFromStock(code, CStock::create());
        }
        m_manager->cacheManager()->setMarketGroup(group);
        m_smart = KQSmartCommunicator::smartWithCommunicator(std::make_shared<KQCommunicator>("ticks"),
                                                             m_clock);
        auto server = ServerHost::serverWithHost(m_peer.host(), m_peer.port());
        server->setKey("A");
        m_smart->setServerHost(server);
        m_manager->setCommunicator(m_smart);
        Error connectError;
        ASSERT_TRUE(m_smart->connectServerWithTimeOut(3, &connectError)) << connectError.description;
        ASSERT_TRUE(m_peer.waitForConnections(1, kFeedWait));
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
        m_feed = TickListFeed::create(m_manager);
        m_feed->setReloadHandler([this] { ++m_reloads; });
    }
    void TearDown() override {
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        m_feed.reset();
        m_smart->disConnectServer();
        m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        StockDetailFixture::TearDown();
    }
    // The send queue paces keyed requests on the manager's clock, which the test moves on while it waits.
    bool waitForFrames(int16_t type, size_t count) {
        return spinUntil([&] {
            m_clock->advance(1s);
            return m_peer.frames(type).size() >= count;
        });
    }
    std::vector<int> channelActions(const std::string& code) const {
        std::vector<int> actions;
        for (const auto& frame : m_peer.frames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel)) {
            if (std::string(reinterpret_cast<const char*>(frame.body.data()), code.size()) == code) {
                actions.push_back(frame.body.at(11));
            }
        }
        return actions;
    }

    MarketDataPeer m_peer;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    std::shared_ptr<TickListFeed> m_feed;
    int m_reloads = 0;
};

TEST_F(TickListFeedPeerTest, AsksDayThenMissingTicksRedrawsOnRepliesAndPushes) {
    m_peer.reply(kTypeTodayTicks, ticksReply("E00700", 3));
    m_feed->onItemChangeWithStockCode("E00700");
    m_feed->appear();

    // No previous close yet: the ten-level snapshot is asked for, then the day's ticks with nothing held.
    ASSERT_TRUE(waitForFrames(kItemsDataType, 1));
    ASSERT_TRUE(waitForFrames(kTypeTodayTicks, 1));
    const Bytes first = m_peer.frames(kTypeTodayTicks).at(0).body;
    ASSERT_EQ(first.size(), 40u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(first.data()), 6), "E00700");
    for (size_t i = 11; i < 40; ++i) {
        EXPECT_EQ(first[i], 0) << i;
    }
    ASSERT_TRUE(spinUntil([&] {
        m_clock->advance(1s);
        return !channelActions("E00700").empty();
    }));
    EXPECT_EQ(channelActions("E00700"), (std::vector<int>{1}));

    // The reply is merged by the quote model, then the whole day is handed over.
    ASSERT_TRUE(spinUntil([&] { return m_feed->model().ticksArray().size() == 3; }));
    EXPECT_EQ(m_feed->model().ticksArray().back()->tickId(), 3);
    EXPECT_FALSE(m_feed->model().isPush());

    // Another security's push changes nothing; the list's own redraws with the pushed tick after the day.
    const int reloads = m_reloads;
    m_peer.pushToAll(tickPush("E00005", 1, kFirstFrameTime));
    m_peer.pushToAll(tickPush("E00700", 4, kFirstFrameTime + 3));
    ASSERT_TRUE(spinUntil([&] { return m_feed->model().ticksArray().size() == 4 && m_reloads > reloads; }));
    // A second redraw, if one were wrongly asked for, would be queued behind the first.
    drainMainQueue();
    EXPECT_EQ(m_reloads, reloads + 1);
    EXPECT_TRUE(m_feed->model().isPush());
    EXPECT_EQ(m_feed->model().ticksArray().back()->tickId(), 4);

    // Shown again: the request now describes the held ticks, so only newer ones come back.
    m_feed->disappear();
    m_feed->appear();
    ASSERT_TRUE(waitForFrames(kTypeTodayTicks, 2));
    const Bytes again = m_peer.frames(kTypeTodayTicks).at(1).body;
    ASSERT_EQ(again.size(), 40u);
    EXPECT_EQ(readI32(again, 11), kDate);
    EXPECT_EQ(again[15], 1);           // filled
    EXPECT_EQ(readI32(again, 16), 1);  // first id
    EXPECT_EQ(readI32(again, 20), 4);  // last id
    EXPECT_EQ(readI32(again, 24), 4);  // count
    ASSERT_TRUE(spinUntil([&] {
        m_clock->advance(1s);
        return channelActions("E00700").size() == 3;
    }));
    EXPECT_EQ(channelActions("E00700"), (std::vector<int>{1, 0, 1}));
}

}  // namespace
}  // namespace kq::test
