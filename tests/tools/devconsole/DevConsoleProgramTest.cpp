#include "ScreenTest.h"

#include "app/DesktopNotifierHook.h"
#include "app/ToastNotifier.h"
#include "app/road/RoadStop.h"
#include "devconsole/ui/DevConsoleScreens.h"
#include "devconsole/ui/DevConsoleWindow.h"
#include "devconsole/ui/RDSAPIPlaygroundViewController2.h"
#include "features/stockdetail/ui/StockDetailOfBuySellView.h"
#include "features/stockdetail/ui/StockDetailOfBuySellViewController.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/VEZProxy.h"
#include "platform/MainQueue.h"
#include "support/LocalQuoteServer.h"
#include "support/PoolsAtExit.h"
#include "support/QueuedWork.h"
#include "ui/ChildWindow.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace kq::test {
namespace {

using devconsole::DevConsoleScreenWindow;
using devconsole::DevConsoleWindow;
using devconsole::VEZService;
using namespace std::chrono_literals;

// The console's window as its program makes it, over the local market on loopback: nothing registers the
// market-data messages first, and console 2 and the screen list share the process-wide managers. A process
// of its own, so that no earlier test has made those managers.
class DevConsoleProgramTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        std::string error;
        m_server = startQuoteServer(*m_universe, m_dir / "root", &error);
        ASSERT_NE(m_server, nullptr) << error;
        m_settings.port = m_server->port();
        m_settings.userName = "demo";
        m_settings.password = "demo1234";
        m_settings.sampleCodes = {"E00700", "E00005"};
        m_window = std::make_unique<DevConsoleWindow>(m_service, m_settings);
        m_window->show();
        // The shared managers' links end as the terminal's exit ends them, once the tests are over.
        static const bool stopsLinks = [] {
            stopAtExit([] {
                road::stopMarketLinks({KQRDSDataManager::defaultManager(), KQRDSRequestProxy::shareProxy(),
                                       VEZProxy::shareProxy()});
            });
            return true;
        }();
        (void)stopsLinks;
    }
    void TearDown() override {
        m_window.reset();
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        // What the window's end queued runs before the next test.
        test::drainMainQueue();
        if (m_server) m_server->stop();
        AppUserPreference::resetForTesting();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    devconsole::DevConsoleSettings m_settings;
    VEZService m_service;
    std::unique_ptr<DevConsoleWindow> m_window;
};

// Console 2 takes the shared data manager when the window is made, before the Screens menu is first used:
// the older depth ladder still fills with the market's report.
TEST_F(DevConsoleProgramTest, TheScreensMenuFillsTheOlderLadderOnTheSharedManager) {
    QWidget* opened = nullptr;
    std::string error = "not answered";
    m_window->screens().open(0, {}, [&](QWidget* window, const std::string& why) {
        opened = window;
        error = why;
    });
    ASSERT_TRUE(pumpEventsUntil([&] { return error != "not answered"; }, 20s));
    ASSERT_EQ(error, "");
    auto* window = dynamic_cast<DevConsoleScreenWindow*>(opened);
    ASSERT_NE(window, nullptr);
    auto* card = dynamic_cast<StockDetailOfBuySellViewController*>(window->controller());
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(pumpEventsUntil(
        [&] {
            const auto& rows = card->mStockDetailOfBuySellView()->dataSource();
            return rows.size() == 5 && rows.front().buyVolume > 0;
        },
        20s));
    const QPointer<QWidget> closed(window);
    window->close();
    // The window deletes itself on close: gone before the fixture ends the link its card reads.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
}

// A host makes console 2 the delegate of the shell's notifier through a hook: a click on a toast, or on one
// of its actions, reaches the console's answer, and the console would have every notification shown.
TEST_F(DevConsoleProgramTest, AHostsNotifierReachesConsoleTwosAnswers) {
    devconsole::RDSAPIPlaygroundViewController2* console = m_window->console2();
    DesktopNotifierHook hook(
        [console](const UserNotification& notification, const std::optional<std::string>& actionIdentifier) {
            console->userNotificationCenterDidActivateNotification(notification, actionIdentifier);
        });
    ToastNotifier toasts;
    toasts.setDelegate(&hook);
    UserNotification note = UserNotification::notificationWithTitle("提醒", "腾讯控股 到价");
    note.identifier = "a";
    note.additionalActions.push_back({"open", "打开"});
    EXPECT_TRUE(console->userNotificationCenterShouldPresentNotification(note));
    toasts.deliverNotification(note);
    ASSERT_EQ(toasts.toasts().size(), 1u);
    QTest::mouseClick(toasts.toasts()[0], Qt::LeftButton);
    EXPECT_EQ(console->activatedNotifications(), 1);
    note.identifier = "b";
    toasts.deliverNotification(note);
    ASSERT_FALSE(toasts.toasts().empty());
    QPushButton* open = toasts.toasts().back()->findChild<QPushButton*>("open");
    ASSERT_NE(open, nullptr);
    open->click();
    EXPECT_EQ(console->activatedNotifications(), 2);
    toasts.setDelegate(nullptr);
}

}  // namespace
}  // namespace kq::test
