#include "features/stockdetail/core/FoudDistributionCard.h"
#include "features/stockdetail/core/FoudFlowCard.h"

#include "ManualCardScheduler.h"
#include "StockDetailTestSupport.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQGroupManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "net/KQCommunicator.h"
#include "peers/FrameBuilder.h"
#include "peers/MarketDataPeer.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"

#include <chrono>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using peers::FrameBuilder;
using peers::MarketDataPeer;

constexpr auto kFlowWait = 30s;
constexpr int16_t kFlowTodayTicks = 11035;
constexpr int16_t kFlowMarketRows = 12029;
constexpr int16_t kFlowMarketSum = 12031;
constexpr int16_t kFlowItemsData = 10006;

bool spinFlowUntil(const std::function<bool()>& predicate) {
    const auto deadline = std::chrono::steady_clock::now() + kFlowWait;
    while (!MainQueue::shared().runUntil(predicate, 1ms)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
    }
    return true;
}

// The money-flow cards on the real market-data chain against the market-data peer: the frames each
// life-cycle step puts on the wire, the replies the peer sends back.
class MoneyFlowCardPeerTest : public StockDetailFixture {
protected:
    void SetUp() override {
        StockDetailFixture::SetUp();
        stock("E00700", 'A');
        stock("EHSI", 'I');
        registerQuoteMessages();
        registerHistoryMessages();
        std::string error;
        ASSERT_TRUE(m_peer.start(&error)) << error;
        m_manager = KQRDSDataManager::create(m_clock, m_center, m_tables);
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "market").string(), "HK");
        for (const char* code : {"E00700", "EHSI"}) {
            group->findMarketWithType('E')->addToStockCopyFromStock(code, CStock::create());
        }
        m_manager->cacheManager()->setMarketGroup(group);
        m_smart = KQSmartCommunicator::smartWithCommunicator(std::make_shared<KQCommunicator>("moneyflow"),
                                                             m_clock);
        auto server = ServerHost::serverWithHost(m_peer.host(), m_peer.port());
        server->setKey("A");
        m_smart->setServerHost(server);
        m_manager->setCommunicator(m_smart);
        Error connectError;
        ASSERT_TRUE(m_smart->connectServerWithTimeOut(3, &connectError)) << connectError.description;
        ASSERT_TRUE(m_peer.waitForConnections(1, kFlowWait));
    }
    void TearDown() override {
        m_smart->disConnectServer();
        m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        StockDetailFixture::TearDown();
    }
    DetailCardFrame::Environment environment() {
        DetailCardFrame::Environment env;
        env.user = &AppUser::defaultUser();
        env.port = m_manager;
        env.scheduler = m_cards;
        env.dataRule = [](const std::string&) { return int64_t{2}; };
        env.channelPermission = [](const std::string&, const std::string&) { return true; };
        return env;
    }
    // Waits for `predicate`, moving the manager's clock on, on which the send queue paces its requests.
    bool waitFor(const std::function<bool()>& predicate) {
        return spinFlowUntil([&] {
            m_clock->advance(1s);
            return predicate();
        });
    }
    // Waits until the peer holds `count` frames of `type`.
    bool waitForFrames(int16_t type, size_t count) {
        return waitFor([&] { return m_peer.frames(type).size() >= count; });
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
    bool waitForActions(const std::string& code, std::vector<int> actions) {
        return waitFor([&] { return channelActions(code) == actions; });
    }
    // The send queue is done with what it held: a marker channel queued once it is empty goes out only after
    // the queue has stamped the request before it with its write time, from which on it drops a repeat of
    // that request for a moment.
    bool settleWrites() {
        if (!waitFor([&] { return m_manager->groupManager()->pendingCount() == 0; })) {
            return false;
        }
        const std::string code = "EMARK";
        m_manager->sendRequest(std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>(
                                   code, RDSREQUEST_ITEM_CHANNELRequest::kActionOpen,
                                   RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel5),
                               code, m_marker);
        return waitForActions(code, {1});
    }

    MarketDataPeer m_peer;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<ManualCardScheduler> m_cards = std::make_shared<ManualCardScheduler>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    // The holder of the marker channel, kept open to the end.
    std::shared_ptr<int> m_marker = std::make_shared<int>(0);
};

TEST_F(MoneyFlowCardPeerTest, StockHoldsChannel8BriefHideSendsNothing) {
    auto card = FoudFlowCard::create(environment());
    card->onItemChangeWithStockCode("E00700");
    card->viewWillAppear();
    ASSERT_TRUE(waitForFrames(kFlowTodayTicks, 1));
    ASSERT_TRUE(waitForActions("E00700", {1}));

    // Away and back within 0.2 s: nothing on the wire; away for 0.2 s: the channel closes.
    card->viewWillDisappear();
    m_cards->advance(0.15);
    card->viewWillAppear();
    m_cards->advance(1);
    card->viewWillDisappear();
    m_cards->advance(0.2);
    ASSERT_TRUE(waitForActions("E00700", {1, 0}));
    EXPECT_EQ(m_peer.frames(kFlowTodayTicks).size(), 1u);
}

TEST_F(MoneyFlowCardPeerTest, AnIndexIsPolledEvery15sAndItsRowsAndSummaryShow) {
    FrameBuilder rows(12030);
    rows.fixedText("EHSI", 11).i16(2);
    for (const float in : {5.0f, 3.0f}) {
        rows.u16(930).f32(in).f32(0).f32(0).f32(0).f32(in == 5.0f ? 2.0f : 4.0f).f32(0).f32(0).f32(0);
    }
    m_peer.reply(kFlowMarketRows, rows.build());
    m_peer.reply(kFlowMarketSum, FrameBuilder(12032)
                                     .fixedText("EHSI", 11)
                                     .u16(1000)
                                     .f32(7)
                                     .f32(0)
                                     .f32(0)
                                     .f32(0)
                                     .f32(1)
                                     .f32(0)
                                     .f32(0)
                                     .f32(0)
                                     .build());
    auto flow = FoudFlowCard::create(environment());
    std::vector<float> captions;
    flow->setShowHandler([&](const FoudFlowSeries& series) { captions.push_back(series.stockNumber()); });
    auto distribution = FoudDistributionCard::create(environment());
    distribution->onItemChangeWithStockCode("EHSI");
    flow->onItemChangeWithStockCode("EHSI");
    flow->viewWillAppear();
    distribution->viewWillAppear();
    ASSERT_TRUE(waitForFrames(kFlowMarketRows, 1));
    ASSERT_TRUE(waitFor([&] { return !captions.empty(); }));
    EXPECT_EQ(captions.back(), 2);
    ASSERT_TRUE(waitFor([&] { return distribution->chooseToDayData()->inflow[0] == 7; }));
    const Bytes body = m_peer.frames(kFlowMarketRows).at(0).body;
    ASSERT_EQ(body.size(), 11u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(body.data()), 4), "EHSI");

    // The first poll 15 s after the start, none while hidden; the history is asked once, then held. The
    // poll repeats the first requests: the send queue must have finished with them, or the card's clock
    // steps 15 s while the queue's has not moved past its repeat throttle.
    ASSERT_TRUE(settleWrites());
    m_cards->advance(14.9);
    m_cards->advance(0.1);
    ASSERT_TRUE(waitForFrames(kFlowMarketRows, 2));
    ASSERT_TRUE(waitForFrames(kFlowMarketSum, 2));
    flow->_viewWillDisappear();
    distribution->timeButton1Action(FoudDistributionCard::k5Days);
    ASSERT_TRUE(waitForFrames(kFlowItemsData, 1));
    distribution->_viewWillDisappear();
    m_cards->advance(45);
    flow->_viewWillAppear();
    ASSERT_TRUE(waitForFrames(kFlowMarketRows, 3));
    EXPECT_EQ(m_peer.frames(kFlowMarketRows).size(), 3u);
    EXPECT_EQ(m_peer.frames(kFlowMarketSum).size(), 2u);
    flow->_viewWillDisappear();
}

}  // namespace
}  // namespace kq::test
