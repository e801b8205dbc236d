// The headlines the local market pushes in the day, as the terminal shows them where the desktop runs no
// notification service: each notice stands in the main window clear of the search field, the quote header
// and the order book of the stock screen, and of the order ticket, its book and the order lists of the
// trading window, at 1280 × 800 (the desktop this binary runs on), at 1024 × 700 and at the window's least
// size, where the side bar's foot buttons leave its items clear too; and
// a code typed into the search field with Return opens the stock, never the notice's article: whether the
// field had the focus before the notice came or the user clicks where the field shows while it stands there.
// Each language in a process of its own.
#include "e2e/LocalBrokerLogin.h"
#include "e2e/LocalMarketSession.h"

#include "app/MainScreens.h"
#include "app/MainViewController.h"
#include "app/MainWindowController2.h"
#include "app/ToastNotifier.h"
#include "features/chart/ui/ChartViewController.h"
#include "features/navigation/ui/MainTabItemView.h"
#include "features/navigation/ui/MainTabView.h"
#include "features/statusbar/ui/KQStatusReportView.h"
#include "features/stockdetail/ui/JZVBidAskViewController.h"
#include "features/stockdetail/ui/StockDetailOfBuySellView.h"
#include "features/stockdetail/ui/StockDetailOfFastTransactionViewController.h"
#include "features/stockdetail/ui/StockDetailOfNominalPriceView.h"
#include "features/trade/ui/BuySellandKineViewController.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/trade/ui/TradeOrderTicketView.h"
#include "foundation/AppUserPreference.h"
#include "platform/Bundle.h"
#include "platform/ManualClock.h"
#include "support/TestSupport.h"
#include "ui/ModalLoop.h"
#include "ui/WebPage.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using e2e::pumpUntil;

struct Language {
    const char* locale;
    const char* language;
    bool english;
};

// Pages show in place, as the terminal's page engine shows them; the address of every page is written down.
class RecordingPage : public WebPage {
public:
    explicit RecordingPage(std::shared_ptr<std::vector<std::string>> loaded) : m_loaded(std::move(loaded)) {}
    void setClient(WebPageClient*) override {}
    QWidget* view() override { return m_view.get(); }
    void addScriptMessageHandler(const std::string&) override {}
    bool loadUrl(const std::string& url) override {
        m_loaded->push_back(url);
        return true;
    }

private:
    std::shared_ptr<std::vector<std::string>> m_loaded;
    std::unique_ptr<QWidget> m_view = std::make_unique<QWidget>();
};

QRect globalRectOf(const QWidget& widget) {
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

std::string text(const QRect& rect) {
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) +
           "x" + std::to_string(rect.height());
}

// The notices on screen (the day's grey-market notice and the pushed headlines), or with `waitingToo` those
// waiting for room as well.
std::vector<QWidget*> shownNotices(bool waitingToo = false) {
    std::vector<QWidget*> notices;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if ((waitingToo || top->isVisible()) &&
            top->objectName() == QLatin1String(ToastNotifier::kToastName)) {
            notices.push_back(top);
        }
    }
    return notices;
}

// The pushed headlines delivered, on screen or waiting for room: the notices with a "查看" button.
std::vector<QWidget*> deliveredHeadlines() {
    const QString look = QString::fromStdString(LocalizedString("查看"));
    std::vector<QWidget*> headlines;
    for (QWidget* notice : shownNotices(true)) {
        for (const QPushButton* button : notice->findChildren<QPushButton*>()) {
            if (button->text() == look) {
                headlines.push_back(notice);
                break;
            }
        }
    }
    return headlines;
}

bool says(const QWidget& notice, const QString& words) {
    for (const QLabel* label : notice.findChildren<QLabel*>()) {
        if (label->text().contains(words)) return true;
    }
    return false;
}

// What the notices must leave in sight: the search field, the quote header and the order book of the stock
// page on screen, the order ticket with its book and the order lists of the trading window.
std::vector<std::pair<std::string, QRect>> keptInSight(QWidget& main, MainScreens& screens) {
    std::vector<std::pair<std::string, QRect>> kept;
    kept.emplace_back("the search field", globalRectOf(*MainViewController::shareInstance().searchField()));
    for (QWidget* child : main.findChildren<QWidget*>()) {
        if (!child->isVisible()) continue;
        if (dynamic_cast<StockDetailOfNominalPriceView*>(child)) {
            kept.emplace_back("the quote header", globalRectOf(*child));
        } else if (dynamic_cast<StockDetailOfBuySellView*>(child) || dynamic_cast<JZVBidAskView*>(child)) {
            kept.emplace_back("the order book", globalRectOf(*child));
        } else if (dynamic_cast<BuySellandKineViewController*>(child)) {
            kept.emplace_back("the order ticket and its book", globalRectOf(*child));
        } else if (dynamic_cast<TradeOrderTicketView*>(child)) {
            kept.emplace_back("the order ticket", globalRectOf(*child));
        } else if (dynamic_cast<StockDetailOfFastTransactionView*>(child)) {
            kept.emplace_back("the quick trade button's strip", globalRectOf(*child));
        }
    }
    if (auto* trade = dynamic_cast<MainTradeViewController*>(screens.modeBar().viewControllerAtIndex(4));
        trade && trade->isViewLoaded() && trade->view()->isVisible()) {
        for (const TradeWindowSlot lists : {TradeWindowSlot::OrderTabs, TradeWindowSlot::LowerTabs}) {
            if (const QWidget* part = trade->child(lists); part && part->isVisible())
                kept.emplace_back("the order lists", globalRectOf(*part));
        }
    }
    return kept;
}

// How the side bar's foot buttons cover its items; empty when they do not.
std::string sideBarCoverings(QWidget& main) {
    std::string found;
    // By dynamic_cast: the views declare no meta-object of their own, and findChildren would take any widget.
    for (const QWidget* child : main.findChildren<QWidget*>()) {
        const auto* bar = dynamic_cast<const MainTabView*>(child);
        if (!bar || !bar->isVisible()) continue;
        for (const QWidget* button :
             {static_cast<QWidget*>(bar->lv2Button()), static_cast<QWidget*>(bar->feedbackButton()),
              static_cast<QWidget*>(bar->pushMsgButton())}) {
            if (!button->isVisible()) continue;
            for (const QWidget* inner : bar->findChildren<QWidget*>()) {
                const auto* item = dynamic_cast<const MainTabItemView*>(inner);
                if (item && item->isVisible() && item->geometry().intersects(button->geometry()))
                    found += "a foot button at " + text(globalRectOf(*button)) + " covers an item at " +
                             text(globalRectOf(*item)) + "\n";
            }
        }
    }
    return found;
}

// How the notices cover what they must not, or stand outside the window; empty when they do neither.
std::string coverings(QWidget& main, MainScreens& screens) {
    std::string found;
    const QRect window = main.geometry();
    for (const QWidget* notice : shownNotices()) {
        const QRect at = notice->geometry();
        if (!window.contains(at))
            found += "a notice at " + text(at) + " leaves the window " + text(window) + "\n";
        for (const auto& [what, rect] : keptInSight(main, screens)) {
            if (at.intersects(rect))
                found += "a notice at " + text(at) + " covers " + what + " at " + text(rect) + "\n";
        }
    }
    return found;
}

// A click at `global` as the user's pointer makes it: the press and the release go to the widget on top
// there.
void clickAt(QPoint global) {
    QWidget* target = QApplication::widgetAt(global);
    ASSERT_NE(target, nullptr) << "nothing at " << global.x() << "," << global.y();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFromGlobal(global));
}

// Keys as the user's keyboard sends them: to the widget that has the focus, else to the active window.
void typeAsTheUser(const QString& keys, QWidget& fallback) {
    QWidget* receiver =
        QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    receiver = receiver ? receiver : &fallback;
    QTest::keyClicks(receiver, keys);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : receiver, Qt::Key_Return);
}

bool articleOpened(const std::vector<std::string>& loaded) {
    for (const std::string& url : loaded) {
        if (url.find("/web/news/article.html") != std::string::npos) return true;
    }
    return false;
}

void noticesInTheLanguage(const Language& language);

// The language as a user's session gives it, from the terminal's start.
void noticesLeaveTheSearchFieldItsKeys(const Language& language) {
    test::inChildWith(
        {{"LANG", language.locale}, {"LANGUAGE", language.language}, {"LC_ALL", language.locale}},
        [&] { noticesInTheLanguage(language); });
}

void noticesInTheLanguage(const Language& language) {
    // No notification service (this binary runs without a session bus): the notices show inside the terminal.
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen && screen->availableGeometry().size() == QSize(1280, 800))
        << "this binary's desktop is 1280 x 800 (SCREEN in tests/e2e/CMakeLists.txt): run it through ctest";
    const auto loaded = std::make_shared<std::vector<std::string>>();
    WebPage::setFactory([loaded] { return std::make_unique<RecordingPage>(loaded); });

    const fs::path folder = e2e::freshRunFolder("kq-e2e-pushed-notice-");
    Bundle::setResourcesPath(test::sourceRoot() / "resources");
    const fs::path localMarket = test::buildRoot() / KQ_LOCALMARKET_BINARY;
    e2e::LocalMarketProcess server(folder, localMarket.c_str());
    const auto ready = server.waitUntilReady();
    ASSERT_FALSE(ready.empty()) << "the local market did not start";
    e2e::pointTerminalAt(folder, ready);
    e2e::offerLocalBroker(folder, ready);
    auto delegate = e2e::startTerminal();
    // The notices stay until the user acts on them: their clean-up's clock never moves.
    delegate->setDesktopNotifier(nullptr, std::make_shared<ManualClock>());
    e2e::logInDemo(*delegate);
    ASSERT_TRUE(pumpUntil([&] { return delegate->mainScreens() != nullptr; }, 5min)) << "no main window";
    MainScreens& screens = *delegate->mainScreens();
    QMainWindow* main = delegate->mainWindowController()->window();
    ASSERT_TRUE(pumpUntil([&] { return main->isVisible(); }, 60s));
    // The window fills the desktop, as on the walker's screen.
    main->setGeometry(screen->availableGeometry());
    ASSERT_TRUE(pumpUntil([&] { return main->geometry() == screen->availableGeometry(); }, 60s));
    ASSERT_TRUE(pumpUntil([&] { return !screens.chart().stockCode().empty(); }, 60s)) << "no stock on screen";
    QLineEdit* field = MainViewController::shareInstance().searchField();

    // The US agreement answered and the desktop ticker up (shown a few seconds after the main screen: the
    // offscreen platform makes every window it shows the active one but a tool tip, which the desktop does
    // not do for the ticker), the main window is the active one again.
    ASSERT_TRUE(pumpUntil(
        [] {
            const auto preference = AppUserPreference::defaultPreference();
            bool ticker = false;
            for (const QWidget* top : QApplication::topLevelWidgets()) {
                ticker = ticker || (dynamic_cast<const KQStatusReportView*>(top) && top->isVisible());
            }
            return preference && preference->hasAgreed() && ModalLoop::modalWindow() == nullptr && ticker;
        },
        60s))
        << "the US agreement was not answered or the desktop ticker did not come";
    main->activateWindow();
    ASSERT_TRUE(pumpUntil([&] { return main->isActiveWindow(); }, 15s)) << "the main window is not active";

    // The field has the focus when the notice comes: in Chinese the grey-market headline, in English the
    // first headline the user's watchlist asks for (the grey-market words of an English headline are no
    // keyword). The day's grey-market notice (08017's) is up beside them by then.
    field->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(pumpUntil([&] { return field->hasFocus(); }, 15s));
    const std::vector<QWidget*> before = deliveredHeadlines();
    QPointer<QWidget> pushed;
    const auto arrived = [&] {
        for (QWidget* headline : deliveredHeadlines()) {
            const bool isNew = std::find(before.begin(), before.end(), headline) == before.end();
            if (isNew && (language.english || says(*headline, QStringLiteral("今日暗盘："))))
                pushed = headline;
        }
        return pushed != nullptr;
    };
    ASSERT_TRUE(pumpUntil(arrived, 3min)) << "no headline was pushed";
    EXPECT_TRUE(field->hasFocus()) << "the notice took the focus from the search field";
    EXPECT_TRUE(main->isActiveWindow()) << "the notice took the active window";
    for (const QWidget* notice : shownNotices())
        EXPECT_FALSE(notice->isActiveWindow());
    typeAsTheUser(QStringLiteral("00700"), *main);
    EXPECT_TRUE(pumpUntil([&] { return screens.chart().stockCode() == "E00700"; }, 60s))
        << "the stock screen shows " << screens.chart().stockCode();
    EXPECT_TRUE(pushed) << "the Return reached the notice";

    // The user clicks where the field shows while the notice stands: the click reaches the field, not the
    // notice (which a click opens at once), and the code typed with Return opens its stock.
    ASSERT_FALSE(shownNotices().empty());
    const size_t standing = shownNotices().size();
    clickAt(globalRectOf(*field).center());
    EXPECT_EQ(shownNotices().size(), standing) << "the click meant for the search field opened a notice";
    EXPECT_EQ(QApplication::focusWidget(), field) << "the click did not reach the search field";
    typeAsTheUser(QStringLiteral("00388"), *main);
    EXPECT_TRUE(pumpUntil([&] { return screens.chart().stockCode() == "E00388"; }, 60s))
        << "the stock screen shows " << screens.chart().stockCode();
    EXPECT_FALSE(articleOpened(*loaded)) << "a notice's article opened";

    // At each size the user may give the window, the notices stand clear of what the user reads, on the
    // stock screen and then in the trading window, and the side bar's foot buttons clear of its items.
    const QSize sizes[] = {QSize(1280, 800), QSize(1024, 700), MainWindowController2::kMinimumSize};
    const auto checkSizes = [&](const std::string& where) {
        for (const QSize& size : sizes) {
            SCOPED_TRACE(where + " at " + std::to_string(size.width()) + " x " +
                         std::to_string(size.height()));
            main->setGeometry(QRect(screen->availableGeometry().topLeft(), size));
            EXPECT_TRUE(pumpUntil(
                [&] { return main->geometry().size() == size && coverings(*main, screens).empty(); }, 60s))
                << coverings(*main, screens);
            // Where the window at its least size leaves no room beside what the user reads, the notices wait.
            if (size != MainWindowController2::kMinimumSize) {
                EXPECT_FALSE(shownNotices().empty()) << "no notice shows";
            }
            EXPECT_EQ(sideBarCoverings(*main), "");
        }
        // The window given its size again, the notices that waited show.
        main->setGeometry(screen->availableGeometry());
        EXPECT_TRUE(
            pumpUntil([&] { return !shownNotices().empty() && coverings(*main, screens).empty(); }, 60s))
            << coverings(*main, screens);
    };
    checkSizes("the stock screen");
    std::string failedStep;
    ASSERT_TRUE(e2e::logInLocalBroker(screens, ready, &failedStep)) << "no broker session: " << failedStep;
    auto* trade = dynamic_cast<MainTradeViewController*>(screens.modeBar().viewControllerAtIndex(4));
    ASSERT_TRUE(pumpUntil([&] { return trade && trade->view()->isVisible(); }, 60s)) << "no trading window";
    ASSERT_TRUE(
        pumpUntil([&] { return e2e::childOfType<TradeOrderTicketView>(*trade->view()) != nullptr; }, 60s));
    checkSizes("the trading window");

    delegate->applicationWillTerminate();
    WebPage::setFactory(nullptr);
    EXPECT_TRUE(server.stop());
    e2e::removeRunFolder(folder);
}

TEST(PushedNoticeEndToEndTest, ChineseNoticesLeaveTheSearchFieldItsKeys) {
    noticesLeaveTheSearchFieldItsKeys({"zh_CN.UTF-8", "zh_CN", false});
}

TEST(PushedNoticeEndToEndTest, EnglishNoticesLeaveTheSearchFieldItsKeys) {
    noticesLeaveTheSearchFieldItsKeys({"en_US.UTF-8", "en", true});
}

}  // namespace
}  // namespace kq
