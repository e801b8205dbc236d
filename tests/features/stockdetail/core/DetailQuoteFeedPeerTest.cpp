#include "features/stockdetail/core/DetailQuote.h"
#include "features/stockdetail/core/DetailQuoteFeed.h"

#include "StockDetailTestSupport.h"
#include "foundation/ServerHost.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "net/KQCommunicator.h"
#include "peers/MarketDataPeer.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"

#include <chrono>
#include <thread>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using peers::MarketDataPeer;

constexpr auto kWait = 30s;
constexpr int16_t kTypeItemsData = 10006;

// A last-price push (11007, value type 4) of 350.5 for E00700, and the same for E00005, written as bytes.
const char* const kPushE00700 =
    "1f 00 00 00 ff 2a bb d7 34 01 48 6b 01 00 45 30 30 37 30 30 00 00 00 00 00 04 00 00 40 af 43";
const char* const kPushE00005 =
    "1f 00 00 00 ff 2a bb d7 34 01 48 6b 01 00 45 30 30 30 30 35 00 00 00 00 00 04 00 00 40 af 43";

bool pumpUntil(const std::function<bool()>& predicate) {
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (!MainQueue::shared().runUntil(predicate, 1ms)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
    }
    return true;
}

// The feed on the real market-data chain: its frames reach the test peer, the peer's pushes come back
// through the manager's cache.
class DetailQuoteFeedPeerTest : public StockDetailFixture {
protected:
    void SetUp() override {
        StockDetailFixture::SetUp();
        registerQuoteMessages();
        std::string error;
        ASSERT_TRUE(m_peer.start(&error)) << error;
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        // The Hong Kong market with the two securities the pushes name, as the start-up files give it.
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "market").string(), "HK");
        for (const char* code : {"E00700", "E00005"}) {
            group->findMarketWithType('E')->addToStockCopyFromStock(code, CStock::create());
        }
        m_manager->cacheManager()->setMarketGroup(group);
        m_smart = KQSmartCommunicator::smartWithCommunicator(std::make_shared<KQCommunicator>("detail"), m_clock);
        auto server = ServerHost::serverWithHost(m_peer.host(), m_peer.port());
        server->setKey("A");
        m_smart->setServerHost(server);
        m_manager->setCommunicator(m_smart);
        Error connectError;
        ASSERT_TRUE(m_smart->connectServerWithTimeOut(3, &connectError)) << connectError.description;
        ASSERT_TRUE(m_peer.waitForConnections(1, kWait));
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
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
    std::vector<int> channelActions(const std::string& code) const {
        std::vector<int> actions;
        for (const auto& frame : m_peer.frames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel)) {
            const std::string held(reinterpret_cast<const char*>(frame.body.data()), code.size());
            if (held == code) {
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
    std::shared_ptr<DetailQuoteFeed> m_feed;
};

TEST_F(DetailQuoteFeedPeerTest, RequestChannelAndPushesOfItsCodeOnly) {
    m_feed = DetailQuoteFeed::create(QuoteReportDepth::kIndex, m_manager);
    std::vector<float> shown;
    m_feed->setReportHandler([&](const std::shared_ptr<const DetailQuote>& quote) {
        if (quote->code() == "E00700") {
            shown.push_back(quote->nominal());
        }
    });
    m_feed->changeStockCode("E00700");
    m_feed->appear();
    ASSERT_TRUE(m_peer.waitForFrames(kTypeItemsData, 1, kWait));
    // The channel request may wait its turn in the paced send queue: the clock moves on while the test waits.
    ASSERT_TRUE(pumpUntil([&] {
        m_clock->advance(1s);
        return !channelActions("E00700").empty();
    }));
    EXPECT_EQ(channelActions("E00700"), (std::vector<int>{1}));

    shown.clear();
    m_peer.pushToAll(fromHex(kPushE00005));
    m_peer.pushToAll(fromHex(kPushE00700));
    ASSERT_TRUE(pumpUntil([&] { return !shown.empty(); }));
    // The other code's push came first on the same connection; a second show of this one would be queued
    // behind the first.
    drainMainQueue();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0], 350.5f);

    m_feed->disappear();
    // The send queue paces keyed requests on the manager's clock, which the test moves on while it waits.
    ASSERT_TRUE(pumpUntil([&] {
        m_clock->advance(1s);
        return channelActions("E00700").size() == 2;
    }));
    EXPECT_EQ(channelActions("E00700"), (std::vector<int>{1, 0}));
}

}  // namespace
}  // namespace kq::test
