/*
 * Runs the status bar against a real connection to a test server on loopback and follows one
 * dropped link through to the new log-in. The link reports through a notification centre that
 * belongs to the test; the bar listens to the same centre and changes its state, its network
 * button and its banner. The quotes play no part, so the bar gets a port that sends nothing.
 * Waiting is done by running the event loop, because the notifications and the banner's fade
 * depend on it.
 */
#include "ScreenTest.h"
#include "foundation/MarketLinkNotifications.h"
#include "support/QuietPort.h"

#include "features/statusbar/ui/BottomStateBarController.h"
#include "features/statusbar/ui/BottomStatesBarView.h"
#include "features/statusbar/ui/ReConnectServerShowView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "net/KQCommunicator.h"
#include "peers/MarketDataPeer.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"

#include <QTest>

namespace kq::test {
namespace {

// The status bar over a real market-data link to the test server on loopback: the server drops the
// connection, the link reconnects and logs in again, and the bar follows through its notifications.
class StatusBarReconnectTest : public ScreenTest {
protected:
    // The order matters: the hooks are in place before the manager gets its communicator, and the
    // communicator knows its server before it connects. A failed ASSERT leaves SetUp, and the test
    // body is then skipped.
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        std::string error;
        ASSERT_TRUE(m_peer.start(&error)) << error;
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        KQConnectionLifeHooks hooks;
        // The log-in after a reconnection, as the terminal's log-in object announces its success.
        hooks.reLogin = [center = m_center](bool) {
            // Posting through the main queue makes the observers, which touch widgets, run on the
            // main thread and outside the hook's own call. The lambda holds its own reference, so
            // the centre lives until the block has run.
            MainQueue::shared().async([center] { center->post(std::string(kNotificationDidReLogin)); });
        };
        m_manager->setConnectionLifeHooks(hooks);
        m_smart = KQSmartCommunicator::smartWithCommunicator(std::make_shared<KQCommunicator>("smartZaziv"),
                                                             m_clock);
        auto site = ServerHost::serverWithHost(m_peer.host(), m_peer.port());
        site->setKey("local");
        m_smart->setServerHost(site);
        m_manager->setCommunicator(m_smart);
        Error connectError;
        ASSERT_TRUE(m_smart->connectServerWithTimeOut(3, &connectError)) << connectError.description;
        // The client can finish connecting before the server has counted the connection, and the
        // test picks its victim from the server's list.
        ASSERT_TRUE(m_peer.waitForConnections(1, std::chrono::seconds(30)));
    }

    void TearDown() override {
        // The link is closed and taken from the manager before either is released, so nothing is
        // left connected while the objects go away.
        m_smart->disConnectServer();
        m_manager->setCommunicator(nullptr);
        m_manager.reset();
        m_smart.reset();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    peers::MarketDataPeer m_peer;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
};

TEST_F(StatusBarReconnectTest, ADroppedLinkShowsTheBannerUntilTheLinkLogsInAgain) {
    QWidget window;
    window.resize(900, 300);
    BottomStateBarController::Services services;
    services.port = std::make_shared<QuietPort>();
    // The services hold a plain pointer to this user, so it is declared before the bar and
    // outlives it.
    AppUser user;
    services.user = &user;
    services.setting = &AppSetting::defaultSetting();
    BottomStateBarController bar(std::move(services));
    // The bar must listen to the centre the link posts to; notifications sent there do not reach
    // the default centre.
    bar.setNotificationCenter(m_center.get());
    bar.view()->setParent(&window);
    bar.view()->setGeometry(0, 276, 900, 24);
    window.show();
    // The banner deletes itself after fading, and a QPointer then turns null, which is what the
    // last wait looks for.
    QPointer<ReConnectServerShowView> banner;
    bool sawConnecting = false;
    QString firstText;
    // The first text is caught inside the notification, before later ticks add dots to it. The
    // observer reads the state the bar has set for the same notification, so it is added after the
    // bar was given the centre.
    auto watch = m_center->addObserver(std::string(kNotificationWillReConnect), [&](const Notification&) {
        banner = bar.reConnectShowView();
        firstText = banner ? banner->shownText() : QString();
        sawConnecting = bar.linkState() == BottomStateBarController::LinkState::kConnecting;
    });

    const auto open = m_peer.openConnections();
    ASSERT_FALSE(open.empty());
    m_peer.dropConnection(open.back());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !firstText.isEmpty(); }, 10000)) << "no reconnect announced";
    EXPECT_TRUE(sawConnecting);
    EXPECT_EQ(firstText, QStringLiteral("连接失败，4秒后重连"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return bar.linkState() == BottomStateBarController::LinkState::kMeasured; }, 10000))
        << "the link's re-login reaches the bar";
    EXPECT_EQ(bar.statesBarView()->viewWithTag(BottomStateBarController::kTagNetwork)->toolTip(),
              QStringLiteral("网络状态"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return banner.isNull(); }, 30000)) << "the banner fades away";
}

}  // namespace
}  // namespace kq::test
