#include "ScreenTest.h"
#include "features/chart/ui/ChartViewController.h"
#include "features/chart/ui/KlineViewController.h"
#include "features/chart/ui/MiniKlineViewController.h"
#include "features/chart/ui/TimeSharingViewController.h"
#include "support/QuietPort.h"

#include "features/chart/core/KlineIndicatorChoice.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/ServerHost.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteRequest.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/service/KQGroupManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "net/KQCommunicator.h"
#include "peers/MarketDataPeer.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"
#include "ui/controls/NSSelectedButton.h"

#include <QTest>

#include <chrono>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using Choice = KlineIndicatorChoice;
using peers::MarketDataPeer;

constexpr auto kWait = 30s;

// The full chart screen's push channel on the real market-data chain against the market-data peer: the bar
// and time-sharing charts read no server here, so every channel frame the peer sees is this screen's.
class KlineChannelPeerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        AppUser::defaultUser().setUAPID("7");
        std::string error;
        ASSERT_TRUE(m_peer.start(&error)) << error;
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        m_smart =
            KQSmartCommunicator::smartWithCommunicator(std::make_shared<KQCommunicator>("chart"), m_clock);
        auto server = ServerHost::serverWithHost(m_peer.host(), m_peer.port());
        server->setKey("A");
        m_smart->setServerHost(server);
        m_manager->setCommunicator(m_smart);
        Error connectError;
        ASSERT_TRUE(m_smart->connectServerWithTimeOut(3, &connectError)) << connectError.description;
        ASSERT_TRUE(m_peer.waitForConnections(1, kWait));
        m_bars = std::make_unique<ChartViewController>(test::quietPort());
        m_minutes = std::make_unique<TimeSharingViewController>(test::quietPort(), AppUser::defaultUser());
        m_screen = std::make_unique<KlineViewController>(
            m_manager, *m_bars, *m_minutes, AppUser::defaultUser(), AppSetting::defaultSetting());
        m_screen->view()->resize(900, 600);
    }
    void TearDown() override {
        m_screen.reset();
        m_bars.reset();
        m_minutes.reset();
        if (m_smart) {
            m_smart->disConnectServer();
            m_manager->setCommunicator(nullptr);
        }
        m_manager.reset();
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        AppUserPreference::resetForTesting();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    // The send queue paces requests on the manager's clock, which the test moves on while it waits.
    bool pumpUntil(const std::function<bool()>& predicate) {
        const auto deadline = std::chrono::steady_clock::now() + kWait;
        while (!MainQueue::shared().runUntil(predicate, 1ms)) {
            m_clock->advance(1s);
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
        }
        return true;
    }
    // The channel frames of `code` the peer received: their actions (1 open, 0 close), checking the type.
    std::vector<int> channelActions(const std::string& code) const {
        std::vector<int> actions;
        for (const auto& frame : m_peer.frames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel)) {
            // code (11 bytes), action (1 byte), channel type (4 bytes, little-endian)
            if (frame.body.size() < 16 ||
                std::string(reinterpret_cast<const char*>(frame.body.data()), code.size()) != code) {
                continue;
            }
            EXPECT_EQ(frame.body[12], 8) << "the ten-level channel";
            actions.push_back(frame.body[11]);
        }
        return actions;
    }
    // The screen's channel frames, the test's markers left out.
    std::vector<MarketDataPeer::Frame> screenChannelFrames() const {
        auto frames = m_peer.frames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel);
        std::erase_if(frames, [](const MarketDataPeer::Frame& frame) {
            return frame.body.size() >= 2 && frame.body[0] == 'E' && frame.body[1] == '9';
        });
        return frames;
    }
    size_t channelFrames() const { return screenChannelFrames().size(); }
    // Waits for the `count`th channel frame of the screen in all, then until none can still come: the
    // screen's delayed calls are due, what they queued has been taken by the send queue, and a marker of the
    // test's, sent after it on the same connection, has reached the peer.
    bool waitForChannelFrames(size_t count) {
        if (!pumpUntil([&] { return channelFrames() >= count; })) {
            return false;
        }
        m_clock->advance(20s);
        drainMainQueue();
        if (!pumpUntil([&] { return m_manager->groupManager()->pendingCount() == 0; })) {
            return false;
        }
        const size_t frames = m_peer.frames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel).size();
        const std::string code = "E9" + std::to_string(1000 + m_markers.size());
        m_markers.push_back(std::make_shared<int>(0));
        m_manager->sendRequest(std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>(
                                   code, RDSREQUEST_ITEM_CHANNELRequest::kActionOpen, 8),
                               code, m_markers.back());
        if (!pumpUntil([&] {
                return m_peer.frames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel).size() > frames;
            })) {
            return false;
        }
        return channelFrames() == count;
    }

    MarketDataPeer m_peer;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    // The holders of the test's marker channels.
    std::vector<std::shared_ptr<int>> m_markers;
    std::unique_ptr<ChartViewController> m_bars;
    std::unique_ptr<TimeSharingViewController> m_minutes;
    std::unique_ptr<KlineViewController> m_screen;
};

TEST_F(KlineChannelPeerTest, TabsOpenAndCloseTheStocksChannelOnceEach) {
    // Hidden, the screen holds no channel; shown, the time-sharing tab opens it.
    m_screen->setStock("E00700");
    EXPECT_TRUE(m_screen->channelCode().empty());
    m_screen->view()->show();
    ASSERT_TRUE(waitForChannelFrames(1));
    EXPECT_EQ(channelActions("E00700"), (std::vector<int>{1}));

    // Each tab and the channel state it leaves (open or not), and the frames seen so far.
    struct Step {
        int tab;
        bool open;
        size_t frames;
    };
    for (const Step& step : {Step{Choice::kTabDay, true, 1}, Step{Choice::kTabWeek, false, 2},
                             Step{Choice::kTabMonth, false, 2}, Step{Choice::kTabYear, false, 2},
                             Step{Choice::kTab15Minutes, true, 3}, Step{Choice::kTab30Minutes, true, 3},
                             Step{Choice::kTabMinuteMenu, true, 3}, Step{Choice::kTabTicks, true, 3},
                             Step{Choice::kTabMonth, false, 4}, Step{Choice::kTabTimeSharing, true, 5}}) {
        QTest::mousePress(m_screen->tabButton(step.tab), Qt::LeftButton, {}, QPoint(2, 2));
        ASSERT_TRUE(waitForChannelFrames(step.frames)) << step.tab;
        EXPECT_EQ(m_screen->channelCode().empty(), !step.open) << step.tab;
    }
    EXPECT_EQ(channelActions("E00700"), (std::vector<int>{1, 0, 1, 0, 1}));

    // Another stock: the old channel closes first; the same stock again sends nothing.
    m_screen->setStock("E00005");
    ASSERT_TRUE(waitForChannelFrames(7));
    m_screen->setStock("E00005");
    ASSERT_TRUE(waitForChannelFrames(7));
    EXPECT_EQ(channelActions("E00700"), (std::vector<int>{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(channelActions("E00005"), (std::vector<int>{1}));

    // Hidden: closed; shown again: opened.
    m_screen->view()->hide();
    ASSERT_TRUE(waitForChannelFrames(8));
    m_screen->view()->show();
    ASSERT_TRUE(waitForChannelFrames(9));
    EXPECT_EQ(channelActions("E00005"), (std::vector<int>{1, 0, 1}));
}

// The order the server sees on a stock switch. The screen closes the old channel before it opens the new one;
// the send queue sends the newest pending channel request first, so while it is pacing an earlier request
// both are pending and the new security's open reaches the server before the old one's close. Only one
// code's own close and open keep their order, and the old channel is closed either way.
TEST_F(KlineChannelPeerTest, ASwitchWhileTheQueuePacesSendsTheNewOpenFirst) {
    m_screen->view()->show();
    m_screen->setStock("E00700");
    ASSERT_TRUE(waitForChannelFrames(1));
    // An ordinary keyed request: once written, the queue waits its pace on the test's clock.
    auto request = std::make_shared<VEZItemHisDataMinuteRequest>();
    request->setItemCode("E00001");
    request->setPeriodArg(1);
    m_manager->sendRequest(std::move(request), "E00001", std::weak_ptr<void>(m_manager));
    ASSERT_TRUE(m_peer.waitForFrames(VEZItemHisDataMinuteRequest::kType, 1, kWait));
    m_screen->setStock("E00005");
    drainMainQueue();
    ASSERT_TRUE(waitForChannelFrames(3));
    std::vector<std::string> order;
    for (const auto& frame : screenChannelFrames()) {
        ASSERT_GE(frame.body.size(), 12u);
        order.push_back(std::string(reinterpret_cast<const char*>(frame.body.data()), 6) + " " +
                        std::to_string(frame.body[11]));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"E00700 1", "E00005 1", "E00700 0"}));
}

// The small chart card on the same chain: the channel opens after a time-sharing or day load and is closed
// before a week, month or year load; hidden, the card gives it back.
TEST_F(KlineChannelPeerTest, CardClosesTheChannelBeforeWeekMonthYearLoads) {
    m_screen.reset();  // only the card's frames from here on
    const size_t before = channelFrames();
    auto card = std::make_unique<MiniKlineViewController>(m_manager, AppUser::defaultUser(),
                                                          AppSetting::defaultSetting());
    card->setKnownCode([](const std::string&) { return true; });
    card->setRights({[](const std::string&) { return true; }, [](const std::string&) { return false; }});
    card->onItemChangeWithStockCode("E00388");
    card->_viewWillAppear();
    ASSERT_TRUE(waitForChannelFrames(before + 1));
    struct Step {
        int tab;
        bool open;
        size_t frames;
    };
    for (const Step& step :
         {Step{2, false, 2}, Step{3, false, 2}, Step{1, true, 3}, Step{4, false, 4}, Step{0, true, 5}}) {
        card->tabBarAction(step.tab);
        ASSERT_TRUE(waitForChannelFrames(before + step.frames)) << step.tab;
        EXPECT_EQ(card->channelCode().empty(), !step.open) << step.tab;
    }
    EXPECT_EQ(channelActions("E00388"), (std::vector<int>{1, 0, 1, 0, 1}));
    card->_viewWillDisappear();
    ASSERT_TRUE(waitForChannelFrames(before + 6));
    EXPECT_EQ(channelActions("E00388").back(), 0);
    EXPECT_FALSE(card->isSubscribed());
}

}  // namespace
}  // namespace kq::test
