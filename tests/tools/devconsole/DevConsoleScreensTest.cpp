/*
 * Opens the console's screens against a quote server that the fixture starts, and checks the
 * controller and the data in each window. SetUp generates the market, starts the server and fills
 * the settings; a test builds the screen list from those settings and opens screens by index,
 * running the event loop until the answer comes. A card's data arrives after its window, so the
 * tests wait a second time for that. The user state is shared by the whole process and is reset on
 * both sides of a test, and windows must be gone before the link they read is taken down.
 */
#include "devconsole/ui/DevConsoleScreens.h"

#include "ScreenTest.h"
#include "features/boards/ui/KQSmartViewController.h"
#include "features/stockdetail/core/TickListFeed.h"
#include "features/stockdetail/ui/StockDetailOfBuySellView.h"
#include "features/stockdetail/ui/StockDetailOfBuySellViewChooseDController.h"
#include "features/stockdetail/ui/StockDetailOfBuySellViewController.h"
#include "features/stockdetail/ui/StockDetailOfTickDataView.h"
#include "features/stockdetail/ui/StockDetailOf_TickDataViewController.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "platform/MainQueue.h"
#include "support/LocalQuoteServer.h"
#include "support/QueuedWork.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using devconsole::DevConsoleScreens;
using devconsole::DevConsoleScreenWindow;
using namespace std::chrono_literals;

// The console's screen list over the local market's quote server on loopback: each screen opens in its own
// window and shows the market's data.
class DevConsoleScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerQuoteMessages();
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        std::string error;
        m_server = startQuoteServer(*m_universe, m_dir / "root", &error);
        ASSERT_NE(m_server, nullptr) << error;
        // The port is known only once the server runs, so the settings are filled after the start
        // has been checked.
        m_settings.port = m_server->port();
        m_settings.userName = "demo";
        m_settings.password = "demo1234";
        // The tests expect E00700, the first of these, in the depth ladder and in the venue panel.
        m_settings.sampleCodes = {"E00700", "E00005"};
    }
    void TearDown() override {
        // The screens go first, while the server still runs. The proxy is shared by the process,
        // so its data manager is cleared before another test can find it.
        m_screens.reset();
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        // What the window's end queued runs before the next test.
        test::drainMainQueue();
        // TearDown also runs when an assertion in SetUp failed, and then there may be no server.
        if (m_server) m_server->stop();
        AppUserPreference::resetForTesting();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
    // Opens the screen at `index` and returns its window. The result is null when the open failed
    // or the window has another class; the checks in here do not end the test, so callers assert
    // on the result.
    DevConsoleScreenWindow* open(size_t index) {
        QWidget* opened = nullptr;
        // An empty string is the success answer, so the wait starts from a text that both success
        // and failure replace.
        std::string error = "not answered";
        m_screens->open(index, {}, [&](QWidget* window, const std::string& why) {
            opened = window;
            error = why;
        });
        EXPECT_TRUE(pumpEventsUntil([&] { return error != "not answered"; }, 20s));
        EXPECT_EQ(error, "");
        return dynamic_cast<DevConsoleScreenWindow*>(opened);
    }

    // Members are destroyed in reverse order: the screens, then the server, then the universe it
    // was started from.
    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    devconsole::DevConsoleSettings m_settings;
    std::unique_ptr<DevConsoleScreens> m_screens;
};

// Screens 0, 1, 2 and 4 are opened on one screen list and stay open side by side until the end.
TEST_F(DevConsoleScreensTest, TheOlderCardsAndTheChooserOpenOverTheLocalMarket) {
    m_screens = std::make_unique<DevConsoleScreens>(m_settings);
    // The indexes used below are positions in this list, so its length and first title are pinned
    // before they are relied on.
    ASSERT_EQ(DevConsoleScreens::screens().size(), 5u);
    EXPECT_EQ(DevConsoleScreens::screens()[0].title, "Older depth ladder");

    DevConsoleScreenWindow* ladderWindow = open(0);
    ASSERT_NE(ladderWindow, nullptr);
    EXPECT_TRUE(m_screens->isLoggedIn());
    auto* card = dynamic_cast<StockDetailOfBuySellViewController*>(ladderWindow->controller());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->mStockCode(), "E00700");
    // The market's full report fills five levels with volumes.
    ASSERT_TRUE(pumpEventsUntil(
        [&] {
            // Five rows alone are not enough: the levels may be there before their volumes.
            const auto& rows = card->mStockDetailOfBuySellView()->dataSource();
            return rows.size() == 5 && rows.front().buyVolume > 0;
        },
        20s));
    EXPECT_EQ(card->high(), 140);
    saveShot(*ladderWindow, "devconsole-older-ladder");

    DevConsoleScreenWindow* chooserWindow = open(1);
    ASSERT_NE(chooserWindow, nullptr);
    EXPECT_NE(dynamic_cast<StockDetailOfBuySellViewChooseDController*>(chooserWindow->controller()), nullptr);

    // The older tick list shows the market's ticks of the day.
    DevConsoleScreenWindow* ticksWindow = open(2);
    ASSERT_NE(ticksWindow, nullptr);
    auto* ticks = dynamic_cast<StockDetailOf_TickDataViewController*>(ticksWindow->controller());
    ASSERT_NE(ticks, nullptr);
    // The message on a time-out tells where the ticks stopped: a count above zero with an empty
    // view means the feed had them and the view did not.
    ASSERT_TRUE(
        pumpEventsUntil([&] { return !ticks->mStockDetailOfTickDataView()->dataSource().empty(); }, 20s))
        << ticks->feed().model().ticksArray().size() << " " << ticks->is_DisplayInScreen() << " "
        << ticks->isShowData() << " " << ticks->mStockCode();
    saveShot(*ticksWindow, "devconsole-older-tick-list");

    // The empty venue panel keeps the code it opens with and shows nothing.
    DevConsoleScreenWindow* smartWindow = open(4);
    ASSERT_NE(smartWindow, nullptr);
    auto* smart = dynamic_cast<KQSmartViewController*>(smartWindow->controller());
    ASSERT_NE(smart, nullptr);
    EXPECT_EQ(smart->stockCode(), "E00700");
    // A QPointer turns null when its widget is destroyed, which is what the last loop checks; a
    // plain pointer would be left dangling.
    const std::vector<QPointer<QWidget>> windows = {smartWindow, ticksWindow, chooserWindow, ladderWindow};
    for (const QPointer<QWidget>& window : windows)
        window->close();
    // Each window deletes itself on close: all are gone before the fixture ends the link their cards read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget>& window : windows)
        EXPECT_TRUE(window.isNull());
}

TEST_F(DevConsoleScreensTest, AServerThatIsNotThereIsReported) {
    // The settings keep the port the server had, so the open goes to a port nobody serves any
    // more. TearDown stops the same server again, so stop() has to bear a second call.
    m_server->stop();
    m_screens = std::make_unique<DevConsoleScreens>(m_settings);
    QWidget* opened = nullptr;
    // Here a failure is expected, so the text starts empty and any reason ends the wait. An open
    // that succeeded would leave it empty and run into the time limit.
    std::string error;
    m_screens->open(0, {}, [&](QWidget* window, const std::string& why) {
        opened = window;
        error = why;
    });
    ASSERT_TRUE(pumpEventsUntil([&] { return !error.empty(); }, 20s));
    EXPECT_EQ(opened, nullptr);
    EXPECT_FALSE(m_screens->isLoggedIn());
}

}  // namespace
}  // namespace kq::test
