// Every screen and window of the terminal against the local market, as a user meets them at 1280 × 800 and at
// 1024 × 700: no text is cut by its place or left elided without a tooltip, and in English none is left in
// Chinese. The faults still open are listed beside this test (TextFitOpenFindings.txt): a fault not listed
// fails, and so does a listed one that no longer occurs, so that the list only shrinks as they are mended.
#include "e2e/ClickThroughSteps.h"
#include "e2e/LocalBrokerLogin.h"
#include "e2e/LocalMarketSession.h"
#include "e2e/TextFit.h"

#include "app/AppDelegate.h"
#include "app/AppLoginWindow.h"
#include "app/MainScreens.h"
#include "app/MainViewController.h"
#include "app/MainWindowController2.h"
#include "e2e/TabShowing.h"
#include "features/brokertrack/ui/KQBrokerSearchTableContainerViewController.h"
#include "features/brokertrack/ui/KQBrokerSearchTableContainerView_buy_sell_Controller.h"
#include "features/chart/ui/ChartViewController.h"
#include "features/mainpane/ui/PortfolioContainerViewController.h"
#include "features/mainpane/ui/PortfolioTabBarController.h"
#include "features/marketlists/core/PagedQuoteList.h"
#include "features/marketlists/ui/MarketViewController.h"
#include "features/marketlists/ui/PagedQuoteListViewController.h"
#include "features/navigation/core/SpecialtyTabs.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "features/navigation/ui/VQSepcialtyTabViewController.h"
#include "features/statusbar/ui/BottomStateBarController.h"
#include "features/stockdetail/ui/StockDetailParts.h"
#include "features/trade/ipo/ui/NewStockBuyViewController.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/trade/ui/TradeOrderTicketView.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/ViewController.h"
#include "ui/Window.h"
#include "ui/controls/KQTabView.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kq {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using e2e::pumpUntil;

// A listed line starting with this comes and goes with the market's figures (a price that fits at one
// moment and not at the next): it is allowed, not required.
constexpr char kComesAndGoes = '~';

struct Language {
    const char* name;    // the prefix of its lines in the list
    const char* locale;  // the system's language the terminal follows
    bool english;
};

struct Size {
    int width;
    int height;
};
constexpr Size kSizes[] = {{1280, 800}, {1024, 700}};

const char* const kSecurities[] = {"E00001", "E00700", "NAAPL", "E08017"};
// An offer the local market takes applications for: its English name runs longer than the ticket's line.
constexpr const char* kLongNamed = "E02601";
// A seat the local market's brokers hold positions with.
constexpr const char* kSearchedSeat = "1025";

// What the walk found, by key, with the first description of each.
class Sweep {
public:
    explicit Sweep(const Language& language) : m_language(language) {
        m_options.english = language.english;
        for (const char* table : {"en", "zh-Hans"}) {
            const fs::path path =
                test::sourceRoot() / "resources" / "strings" / table / "Localizable.strings";
            for (const QString& own : test::ellipsisValuesOf(path)) {
                m_options.ownEllipses.insert(own);
            }
            for (const QString& own : test::textsOf(path)) {
                m_options.ownTexts.insert(own);
            }
        }
    }

    // The keys of every visible window's findings now.
    std::set<QString> keysNow() const {
        std::set<QString> keys;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) {
                for (const auto& finding : test::textFitFindings(*window, m_options)) {
                    keys.insert(finding.key());
                }
            }
        }
        return keys;
    }

    // Lets what the step set going arrive: the findings are taken once they stay the same over three rounds
    // of the event loop with the main queue drained, or after a few seconds of a screen that keeps moving.
    void settleAndWalk(const std::string& step) {
        std::set<QString> last = keysNow();
        int same = 0;
        const auto end = std::chrono::steady_clock::now() + 4s;
        while (same < 3 && std::chrono::steady_clock::now() < end) {
            test::drainMainQueue();
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            QTest::qWait(40);
            std::set<QString> now = keysNow();
            same = now == last ? same + 1 : 0;
            last = std::move(now);
        }
        std::cout << "walked: " << step << "\n";
        walk(step);
        // Pictures of each step for the one who reads the findings.
        if (const char* shots = std::getenv("KQ_TEXT_FIT_SHOTS")) {
            int n = 0;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && window->width() > 100) {
                    QString name = QString::fromStdString(m_language.name + std::string(" ") + step);
                    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
                    window->grab().save(QStringLiteral("%1/%2-%3-%4.png")
                                            .arg(QString::fromLocal8Bit(shots))
                                            .arg(++m_shots, 3, 10, QLatin1Char('0'))
                                            .arg(name)
                                            .arg(++n));
                }
            }
        }
    }

    void walk(const std::string& step) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) {
                continue;
            }
            for (const auto& finding : test::textFitFindings(*window, m_options)) {
                const QString key =
                    QString::fromLatin1(m_language.name) + QStringLiteral(" | ") + finding.key();
                if (!m_found.count(key)) {
                    m_found[key] = QString::fromStdString(step) + QStringLiteral(": ") + finding.describe();
                }
            }
        }
    }

    // Every tab of every tab bar and tab view showing in `window`, each walked.
    void walkTabs(QWidget& window, const std::string& step) {
        std::vector<QPointer<KQTabView>> views;
        for (QWidget* child : window.findChildren<QWidget*>()) {
            auto* view = dynamic_cast<KQTabView*>(child);
            if (view != nullptr && view->isVisible() && view->tabViewItems().size() > 1) {
                views.emplace_back(view);
            }
        }
        for (const QPointer<KQTabView>& view : views) {
            if (view.isNull() || !view->isVisible()) {
                continue;
            }
            const int64_t was = view->selectedIndex();
            for (size_t i = 0; !view.isNull() && i < view->tabViewItems().size(); ++i) {
                const std::string title = view->tabViewItems()[i].title.value_or(std::to_string(i));
                view->selectViewControllerAtIndex(static_cast<int64_t>(i));
                settleAndWalk(step + " tab " + title);
            }
            if (!view.isNull()) {
                view->selectViewControllerAtIndex(was);
            }
        }
        std::vector<QPointer<QTabBar>> bars;
        for (QTabBar* bar : window.findChildren<QTabBar*>()) {
            if (bar->isVisible() && bar->count() > 1) {
                bars.emplace_back(bar);
            }
        }
        for (const QPointer<QTabBar>& bar : bars) {
            if (bar.isNull() || !bar->isVisible()) {
                continue;
            }
            const int was = bar->currentIndex();
            for (int i = 0; i < bar->count() && !bar.isNull(); ++i) {
                if (bar->isTabEnabled(i) && bar->isTabVisible(i)) {
                    bar->setCurrentIndex(i);
                    settleAndWalk(step + " tab " + bar->tabText(i).toStdString());
                }
            }
            if (!bar.isNull()) {
                bar->setCurrentIndex(was);
            }
        }
    }

    // While a modal window is open the walk takes it, then ends it so that what opened it returns; while a
    // road of modal windows is driven by its own steps (`ending` false), each window is walked as it comes
    // (none with no step named).
    void takeModals() {
        QTimer::singleShot(50, [this] {
            if (m_stopped) {
                return;
            }
            QWidget* modal =
                ModalLoop::isRunning() ? ModalLoop::modalWindow() : QApplication::activeModalWidget();
            if (modal != nullptr && m_ending) {
                settleAndWalk(m_modalStep);
                e2e::endModalWindows();
            } else if (modal != nullptr && !m_modalStep.empty() && !m_walkedModals.count(modal)) {
                m_walkedModals.insert(modal);
                walk(m_modalStep);
            }
            takeModals();
        });
    }
    void setModalStep(std::string step, bool ending = true) {
        m_modalStep = std::move(step);
        m_ending = ending;
    }
    void stop() { m_stopped = true; }

    const std::map<QString, QString>& found() const { return m_found; }

private:
    const Language& m_language;
    test::TextFitOptions m_options;
    std::map<QString, QString> m_found;
    std::string m_modalStep = "a modal window";
    bool m_ending = true;
    std::set<QPointer<QWidget>> m_walkedModals;
    bool m_stopped = false;
    int m_shots = 0;
};

// The shown screen controller of type T, if any.
template <typename T>
T* shownController() {
    for (ViewController* controller : ViewController::shown()) {
        if (auto* found = dynamic_cast<T*>(controller)) {
            return found;
        }
    }
    return nullptr;
}

// The list's lines of one language: key -> whether it comes and goes.
std::map<QString, bool> openFindings(const char* language) {
    std::map<QString, bool> open;
    std::ifstream in(test::sourceRoot() / "tests" / "e2e" / "TextFitOpenFindings.txt");
    const QString prefix = QString::fromLatin1(language) + QStringLiteral(" | ");
    for (std::string raw; std::getline(in, raw);) {
        QString line = QString::fromStdString(raw).trimmed();
        if (line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const bool comesAndGoes = line.startsWith(QLatin1Char(kComesAndGoes));
        if (comesAndGoes) {
            line = line.mid(1).trimmed();
        }
        if (line.startsWith(prefix)) {
            open[line] = comesAndGoes;
        }
    }
    return open;
}

void sweepInTheLanguage(const Language& language);

// The language as a user's session gives it, from the terminal's start: fontconfig too picks the fonts by it.
void sweepTheTerminal(const Language& language) {
    test::inChildWith({{"LANGUAGE", language.locale}, {"LC_ALL", language.locale}},
                      [&] { sweepInTheLanguage(language); });
}

void sweepInTheLanguage(const Language& language) {
    const fs::path folder = e2e::freshRunFolder("kq-e2e-text-fit-");
    Bundle::setResourcesPath(test::sourceRoot() / "resources");
    const fs::path localMarket = test::buildRoot() / KQ_LOCALMARKET_BINARY;
    e2e::LocalMarketProcess server(folder, localMarket.c_str());
    const auto ready = server.waitUntilReady();
    ASSERT_FALSE(ready.empty()) << "the local market did not start";
    e2e::pointTerminalAt(folder, ready);
    e2e::offerLocalBroker(folder, ready);
    auto delegate = e2e::startTerminal();
    Sweep sweep(language);
    sweep.takeModals();

    ASSERT_TRUE(pumpUntil([&] { return delegate->loginWindow()->window()->isVisible(); }, 60s));
    sweep.settleAndWalk("the login window");
    // The log-in's own questions (the US agreement) are answered by the log-in's steps, over a main window
    // still laying itself out.
    sweep.setModalStep("", false);
    e2e::logInDemo(*delegate);
    ASSERT_TRUE(pumpUntil([&] { return delegate->mainScreens() != nullptr; }, 5min)) << "no main window";
    MainScreens& screens = *delegate->mainScreens();
    QMainWindow* main = delegate->mainWindowController()->window();
    ASSERT_TRUE(pumpUntil([&] { return main->isVisible(); }, 60s));

    bool brokerLoggedIn = false;
    for (const Size& size : kSizes) {
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height) + " ";
        main->resize(size.width, size.height);
        sweep.setModalStep(at + "a modal window");

        screens.modeBar().changeSelectedWithTabIndex(MainScreens::kStockMode);
        for (const char* code : kSecurities) {
            screens.showStock(code);
            EXPECT_TRUE(pumpUntil([&] { return screens.chart().stockCode() == code; }, 60s)) << code;
            sweep.settleAndWalk(at + "the stock screen on " + code);
        }
        sweep.walkTabs(*main, at + "the stock screen");
        // The left pane's recently viewed list holds the securities just shown, a long name among them.
        if (PortfolioTabBarController* pane = screens.stockScreen().portfolioTabBarController()) {
            pane->insertTab();
            sweep.settleAndWalk(at + "the recently viewed list");
            pane->insertTab();
        }
        // The broker-queue window of its own, at its 592 × 410.
        {
            std::set<QWidget*> before;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible()) before.insert(window);
            }
            screens.stockDetailParts().openDalishi("E00700");
            QPointer<QWidget> queue;
            pumpUntil(
                [&] {
                    for (QWidget* window : QApplication::topLevelWidgets()) {
                        if (window->isVisible() && !before.count(window) && window->width() >= 500) {
                            queue = window;
                        }
                    }
                    return !queue.isNull();
                },
                30s);
            EXPECT_FALSE(queue.isNull()) << "no broker-queue window";
            if (!queue.isNull()) {
                sweep.settleAndWalk(at + "the broker-queue window");
                queue->close();
            }
        }

        screens.modeBar().changeSelectedWithTabIndex(MainScreens::kMarketMode);
        for (size_t market = MarketViewController::HongKong; market <= MarketViewController::Taiwan;
             ++market) {
            const auto position = static_cast<MarketViewController::Position>(market);
            screens.marketScreen().selectMarket(position);
            // A paged list's first rows are its data: the walk reads them once they came.
            if (PagedQuoteListViewController* list = screens.marketScreen().listAt(position)) {
                pumpUntil(
                    [list] {
                        const auto& rows = list->list()->rows();
                        return !rows.empty() && rows.front() && rows.front()->nominal() > 0 &&
                               !rows.front()->stockName().empty();
                    },
                    30s);
            }
            sweep.settleAndWalk(at + "the market lists " + std::to_string(market));
        }
        for (int mode = 2; mode < ModeNavigationViewController::kModeCount - 1; ++mode) {
            screens.modeBar().changeSelectedWithTabIndex(mode);
            sweep.settleAndWalk(at + "mode " + std::to_string(mode));
            sweep.walkTabs(*main, at + "mode " + std::to_string(mode));
        }
        // The specialty screens, each tab of its own strip, and the broker search with a seat's positions in
        // its fixed cells.
        screens.modeBar().changeSelectedWithTabIndex(2);
        if (auto* specialty =
                dynamic_cast<VQSepcialtyTabViewController*>(screens.modeBar().viewControllerAtIndex(2))) {
            for (size_t tab = 0; tab < specialty->tabs().tabs().size(); ++tab) {
                specialty->seleteTabAtIndex(static_cast<int64_t>(tab));
                sweep.settleAndWalk(at + "mode 2 tab " + std::to_string(tab));
            }
            specialty->onItemChangeWithStockCode(kSearchedSeat,
                                                 specialty->indexOfIdentifier(SpecialtyTabs::kBrokerSearch));
            if (auto* search = shownController<KQBrokerSearchTableContainerViewController>()) {
                pumpUntil(
                    [&] {
                        const auto& lists = search->positions()->lists();
                        return lists.buyInt + lists.sellInt > 0;
                    },
                    30s);
            } else {
                ADD_FAILURE() << "no broker search";
            }
            sweep.settleAndWalk(at + "the broker search on a seat");
        } else {
            ADD_FAILURE() << "no specialty screens";
        }

        if (!brokerLoggedIn) {
            std::string failedStep;
            sweep.setModalStep(at + "the broker login", false);
            brokerLoggedIn = e2e::logInLocalBroker(screens, ready, &failedStep);
            ASSERT_TRUE(brokerLoggedIn) << "no broker session: " << failedStep;
        }
        screens.modeBar().changeSelectedWithTabIndex(4);
        sweep.settleAndWalk(at + "the trade window");
        sweep.walkTabs(*main, at + "the trade window");
        // The ticket's name line on a long name.
        {
            QPointer<TradeOrderTicketView> shown;
            for (QWidget* child : main->findChildren<QWidget*>()) {
                auto* ticket = dynamic_cast<TradeOrderTicketView*>(child);
                if (ticket != nullptr && ticket->isVisible() && ticket->ticket()) shown = ticket;
            }
            EXPECT_FALSE(shown.isNull()) << "no order ticket in the trade window";
            if (!shown.isNull()) {
                shown->ticket()->loadStock(kLongNamed, "");
                sweep.settleAndWalk(at + "the ticket on a long name");
            }
        }
        // The IPO tab's own applications, each row with its buttons.
        if (NewStockBuyViewController* ipo = e2e::selectTabShowing<NewStockBuyViewController>(*main)) {
            ipo->ChooseShowOrder(NewStockBuyViewController::kMineTag);
            pumpUntil([&] { return ipo->myselftableView()->rowCount() > 0; }, 30s);
            sweep.settleAndWalk(at + "the IPO applications");
            ipo->ChooseShowOrder(NewStockBuyViewController::kOffersTag);
        } else {
            ADD_FAILURE() << "no IPO tab in the trade window";
        }
        auto* trade = dynamic_cast<MainTradeViewController*>(screens.modeBar().viewControllerAtIndex(4));
        ASSERT_NE(trade, nullptr);
        trade->showLock(true);
        sweep.settleAndWalk(at + "the trade window locked");
        trade->showLock(false);

        sweep.setModalStep(at + "the disclaimer");
        delegate->appDisclaimerAction();
        sweep.setModalStep(at + "the preferences");
        NotificationCenter::defaultCenter().post(
            std::string(BottomStateBarController::kNotificationSystemPreference));
        sweep.settleAndWalk(at + "the preferences");
        sweep.setModalStep(at + "the personal centre");
        QTest::mouseClick(screens.modeBar().imageView(), Qt::LeftButton);
        sweep.settleAndWalk(at + "the personal centre");
        e2e::endModalWindows();
    }
    sweep.stop();

    // The generated list, for the one who mends a fault to take the line out.
    if (const char* out = std::getenv("KQ_TEXT_FIT_FINDINGS")) {
        std::ofstream(out, std::ios::app) << [&] {
            std::string lines;
            for (const auto& [key, description] : sweep.found()) {
                lines += key.toStdString() + "\n";
            }
            return lines;
        }();
    }
    const auto open = openFindings(language.name);
    for (const auto& [key, description] : sweep.found()) {
        EXPECT_TRUE(open.count(key)) << "new: " << description.toStdString();
    }
    for (const auto& [key, comesAndGoes] : open) {
        EXPECT_TRUE(comesAndGoes || sweep.found().count(key))
            << "mended, take it out of TextFitOpenFindings.txt: " << key.toStdString();
    }

    delegate->applicationWillTerminate();
    server.stop();
    e2e::removeRunFolder(folder);
}

TEST(TextFitEndToEndTest, EnglishScreensShowEveryTextWholeAndInEnglish) {
    static const Language english{"en", "en_US.UTF-8", true};
    sweepTheTerminal(english);
}

TEST(TextFitEndToEndTest, ChineseScreensShowEveryTextWhole) {
    static const Language chinese{"zh", "zh_CN.UTF-8", false};
    sweepTheTerminal(chinese);
}

}  // namespace
}  // namespace kq
