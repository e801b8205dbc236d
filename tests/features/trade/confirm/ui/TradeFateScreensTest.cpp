#include "EnglishScreens.h"
#include "ScreenTest.h"

#include "features/trade/ui/TradeConfirmViewController.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/ManualClock.h"
#include "platform/MarketClock.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeOrderLedger.h"
#include "ui/ModalLoop.h"
#include "ui/controls/JZVConfirmView.h"

#include <QLabel>
#include <QTimer>

#include <string>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// What the terminal killed after OK left in its ledger: the order filed, its answer never heard. `measured`:
// that run had measured the broker's clock (it ran with ours), so the order's time on it is known.
void writeKilledRun(const std::filesystem::path& file, bool measured) {
    TradeOrderLedger killed;
    ASSERT_TRUE(killed.open(file));
    killed.clear();
    if (measured) {
        const TradeMoment now = killed.now();
        killed.brokerTimeStated("WUE", MarketClock::now(), now, now);
    }
    TradeOrderIntent intent;
    intent.org = "WUE";
    intent.account = "demo01";
    intent.marketCode = "HKG";
    intent.stockCode = "00001";
    intent.side = "1";
    intent.price = "5.02";
    intent.quantity = "500";
    intent.msgnum = 7;
    intent.sentAt = MarketClock::at(MarketClock::today(), 130537);
    killed.record(intent);
}

class FateScreens : public ScreenTest {
protected:
    // An afternoon of the market's day, whatever the machine's: the killed run's order went at 13:05:37 of
    // today, which must not lie ahead of now.
    void SetUp() override {
        ScreenTest::SetUp();
        MarketClock::setClock(std::make_shared<ManualClock>(), MarketClock::at(20261231, 150000));
    }
    void TearDown() override {
        MarketClock::useSystemClock();
        ScreenTest::TearDown();
    }

    // The alert the next run raises once today's orders have told, as its text and its picture.
    // `elsewhere`: the account was logged in elsewhere since, and the broker has an order like it.
    QString restoredAlert(const std::string& shot, bool elsewhere = false, bool measured = true) {
        const auto file = m_dir / "trade" / "order_ledger.json";
        writeKilledRun(file, measured);
        TradeOrderLedger ledger;
        EXPECT_TRUE(ledger.open(file));
        const auto dialogs = makeTradeConfirmDialogs(ledger, m_sessions, KQRDSDataManager::create());
        QString content;
        bool closed = false;
        int seen = 0;
        // The alert runs its own loop: the test looks at it from inside that loop.
        QTimer look;
        look.setInterval(5);
        QObject::connect(&look, &QTimer::timeout, [&] {
            QWidget* window = ModalLoop::modalWindow();
            auto* view = window ? window->findChild<JZVConfirmView*>() : nullptr;
            // Its picture once it has been laid out and painted.
            if (!view || !view->isVisible() || ++seen < 10) return;
            content = view->contentString();
            const QLabel* text = view->contentLabel();
            EXPECT_LE(text->heightForWidth(text->width()), text->height()) << content.toStdString();
            saveShot(*window, shot);
            look.stop();
            view->OKButtonAction();
            closed = true;
        });
        look.start();
        if (elsewhere) {
            ledger.loggedInElsewhere("WUE", "demo01", ledger.now());
            ledger.loggedIn("WUE", "demo01", ledger.now(), ledger.now(), {});
            ledger.reconcile("WUE", "demo01",
                             {{"10000204", "00001", "1", "5.020", "500", "1", "", "130540"}});
        } else {
            // The broker's list does not show it: the order never reached the broker.
            ledger.reconcile("WUE", "demo01", {});
        }
        EXPECT_TRUE(pumpEventsUntil([&] { return closed && !ModalLoop::isRunning(); }, 10s));
        ledger.setRestoredWatcher(nullptr);
        return content;
    }

    TradeInstancetype m_sessions;
};

TEST_F(FateScreens, ARestoredFateNamesTheOrderInBothLanguages) {
    EXPECT_EQ(restoredAlert("restored_fate_not_found_zh"),
              QStringLiteral("未找到委托：买入 00001 500股 @ 5.02（13:05:37）"));
    const EnglishScreens english(m_dir / "resources");
    EXPECT_EQ(restoredAlert("restored_fate_not_found_en"),
              QStringLiteral("Not found at the broker: Buy 00001 500 shares @ 5.02 (13:05:37)"));
}

// The run that sent it never measured the broker's clock: no time is told, as our own clock's would stand
// for the broker's.
TEST_F(FateScreens, AFateWithoutTheBrokersTimeTellsNoneInBothLanguages) {
    EXPECT_EQ(restoredAlert("restored_fate_untimed_zh", false, false),
              QStringLiteral("未找到委托：买入 00001 500股 @ 5.02"));
    const EnglishScreens english(m_dir / "resources");
    EXPECT_EQ(restoredAlert("restored_fate_untimed_en", false, false),
              QStringLiteral("Not found at the broker: Buy 00001 500 shares @ 5.02"));
}

// An order like it that another login may have placed: said as such, with its number and its time as today's
// orders show it, and never as placed.
TEST_F(FateScreens, AnOrderLikeItFromAnotherLoginIsSaidAsSuchInBothLanguages) {
    EXPECT_EQ(restoredAlert("restored_fate_elsewhere_zh", true),
              QStringLiteral("券商处有一笔相同委托（委托号 10000204），可能来自其他登录：买入 00001 500股 @ "
                             "5.02（13:05:40）"));
    const EnglishScreens english(m_dir / "resources");
    EXPECT_EQ(
        restoredAlert("restored_fate_elsewhere_en", true),
        QStringLiteral("The broker has an order like it (order number 10000204), which may have been placed "
                       "from another login: Buy 00001 500 shares @ 5.02 (13:05:40)"));
}

}  // namespace
}  // namespace kq::test
