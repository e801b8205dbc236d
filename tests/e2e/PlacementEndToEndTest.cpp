// The terminal's windows against the local market on a screen of 1280 × 800 and one of 1024 × 700, in Chinese
// and in English: the login window, the main window, the US agreement, the broker-queue window, the broker
// chooser and login, the trading window, the bank-transfer window, the quick-trade window, and the windows
// and panels of the menus (the radar aside: the program's owner of its windows opens it, and this process has
// none) each open with their frame inside the screen's available area, and every window but the main one
// clear of the main window's menu bar. The offscreen platform frames its windows, as a window manager does. A
// screen's size is the platform's from its start: each case runs again in a process of its own, on a screen
// of its size.
#include "e2e/ClickThroughSteps.h"
#include "e2e/LocalBrokerLogin.h"
#include "e2e/LocalMarketSession.h"
#include "support/ChildEnvironment.h"

#include "app/AppDelegate.h"
#include "app/AppLoginWindow.h"
#include "app/AppMenu.h"
#include "app/MainScreens.h"
#include "app/MainWindowController2.h"
#include "app/VQUSStockComplianceView.h"
#include "e2e/TabShowing.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "features/stockdetail/ui/StockDetailParts.h"
#include "features/trade/funds/ui/KQBankTransferViewController.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/trade/ui/QuickTradeViewController.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"
#include "ui/ModalLoop.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/KQTabView.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace kq {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using e2e::pumpUntil;

// Set in the process a case starts for its own screen.
constexpr const char* kOwnScreenVariable = "KQ_PLACEMENT_OWN_SCREEN";

struct Case {
    const char* language;
    const char* locale;
    QSize screen;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.language << " on " << c.screen.width() << "x" << c.screen.height();
}

std::string text(const QRect& rect) {
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) +
           "x" + std::to_string(rect.height());
}

std::string titleOf(const QWidget& window) {
    const QString title = window.windowTitle();
    return (title.isEmpty() ? QString::fromLatin1(window.metaObject()->className()) : title).toStdString();
}

// The windows a user arranges, as the placement has them: menus, popups, tool tips and the windows drawn as
// tool tips are not among them.
bool isArrangedWindow(const QWidget& window) {
    if (!window.isWindow() || !window.isVisible() || window.testAttribute(Qt::WA_DontShowOnScreen)) {
        return false;
    }
    const Qt::WindowType type = window.windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
}

std::set<QWidget*> shownWindows() {
    std::set<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (isArrangedWindow(*window)) shown.insert(window);
    }
    return shown;
}

QWidget* currentModal() {
    QWidget* modal = ModalLoop::isRunning() ? ModalLoop::modalWindow() : QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : nullptr;
}

// What the walk met: each window shown at each step with its frame, and the places that were wrong.
class Placements {
public:
    explicit Placements(QMainWindow& main) : m_main(main) {}

    void checkShownWindows(const std::string& step) {
        for (QWidget* window : shownWindows()) {
            check(step, *window);
        }
    }

    void check(const std::string& step, const QWidget& window) {
        const QRect frame = window.frameGeometry();
        const QScreen* screen = window.screen();
        ASSERT_NE(screen, nullptr);
        const QRect area = screen->availableGeometry();
        const std::string where = step + ": " + titleOf(window) + " at " + text(frame);
        m_seen.insert(step + ": " + titleOf(window));
        if (!area.contains(frame)) {
            m_faults.push_back(where + " is not inside the screen's area " + text(area));
        }
        const QWidget* menuBar = m_main.menuWidget();
        if (&window != &m_main && m_main.isVisible() && menuBar && menuBar->isVisible() &&
            !window.testAttribute(Qt::WA_ShowWithoutActivating)) {
            const QRect bar(menuBar->mapToGlobal(QPoint(0, 0)), menuBar->size());
            if (frame.intersects(bar)) {
                m_faults.push_back(where + " covers the main window's menu bar at " + text(bar));
            }
        }
    }

    void fault(std::string line) { m_faults.push_back(std::move(line)); }
    const std::vector<std::string>& faults() const { return m_faults; }
    const std::set<std::string>& seen() const { return m_seen; }

private:
    QMainWindow& m_main;
    std::vector<std::string> m_faults;
    std::set<std::string> m_seen;
};

// Every modal window that comes up is checked once it shows; then it is answered (the US agreement agreed to,
// any other ended) unless a road drives its own windows.
class ModalWatch {
public:
    ModalWatch() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start(30);
    }

    void setPlacements(Placements* placements) { m_placements = placements; }
    void setStep(std::string step, bool answering = true) {
        m_step = std::move(step);
        m_answering = answering;
        m_seenDuringStep = false;
    }
    bool seenDuringStep() const { return m_seenDuringStep; }

private:
    void look() {
        QWidget* modal = currentModal();
        if (!modal || !modal->windowHandle() || !modal->windowHandle()->isExposed()) {
            return;
        }
        if (!m_checked.count(modal)) {
            m_checked.insert(modal);
            m_seenDuringStep = true;
            if (m_placements) m_placements->checkShownWindows(m_step + " (" + titleOf(*modal) + ")");
        }
        if (!m_answering) {
            return;
        }
        if (auto* agreement = e2e::childOfType<VQUSStockComplianceView>(*modal)) {
            agreement->radioButton1()->click();
            agreement->confirmButton()->click();
            return;
        }
        e2e::endModalWindows();
    }

    QTimer m_timer;
    Placements* m_placements = nullptr;
    std::string m_step = "the log-in";
    bool m_answering = true;
    bool m_seenDuringStep = false;
    std::set<QPointer<QWidget>> m_checked;
};

class Walk {
public:
    Walk(Placements& placements, ModalWatch& modals) : m_placements(placements), m_modals(modals) {}

    // Runs `open` on the loop's next turn (a modal window it opens runs its loop there, where the watch takes
    // it), waits for a window more or a modal one, and checks every window then showing. The windows it
    // opened are closed again.
    void openAndCheck(const std::string& step, std::function<void()> open) {
        const std::set<QWidget*> before = shownWindows();
        m_modals.setStep(step);
        QTimer::singleShot(0, std::move(open));
        std::set<QWidget*> opened;
        const bool shown = pumpUntil(
            [&] {
                opened.clear();
                for (QWidget* window : shownWindows()) {
                    if (!before.count(window) && window->windowHandle() &&
                        window->windowHandle()->isExposed())
                        opened.insert(window);
                }
                return !opened.empty() || m_modals.seenDuringStep();
            },
            60s);
        if (!shown) {
            m_placements.fault(step + ": opened nothing");
            return;
        }
        // The frame is checked once the window is framed, a turn after it was exposed.
        QApplication::processEvents();
        QApplication::processEvents();
        for (QWidget* window : opened) {
            if (window->isVisible()) m_placements.check(step, *window);
        }
        for (QWidget* window : opened) {
            if (window->isVisible()) window->hide();
        }
        e2e::endModalWindows();
    }

private:
    Placements& m_placements;
    ModalWatch& m_modals;
};

// In the case's own process, whose language is the case's from its start, as a user's session gives it.
void walkTheTerminal() {
    // As the terminal's own start installs it.
    WindowPlacement::install();
    const fs::path folder = e2e::freshRunFolder("kq-e2e-placement-");
    Bundle::setResourcesPath(test::sourceRoot() / "resources");
    const fs::path localMarket = test::buildRoot() / KQ_LOCALMARKET_BINARY;
    e2e::LocalMarketProcess server(folder, localMarket.c_str());
    const auto ready = server.waitUntilReady();
    ASSERT_FALSE(ready.empty()) << "the local market did not start";
    e2e::pointTerminalAt(folder, ready);
    e2e::offerLocalBroker(folder, ready);
    auto delegate = e2e::startTerminal();
    QMainWindow* main = delegate->mainWindowController()->window();
    Placements placements(*main);
    ModalWatch modals;
    modals.setPlacements(&placements);
    Walk walk(placements, modals);

    QWidget* login = delegate->loginWindow()->window();
    ASSERT_TRUE(pumpUntil([&] { return login->isVisible() && login->windowHandle()->isExposed(); }, 60s));
    QApplication::processEvents();
    placements.check("the login window", *login);

    // The agreement the log-in asks for is checked, then agreed to, by the watch.
    modals.setStep("the log-in");
    auto* screen = dynamic_cast<LoginViewController*>(delegate->loginWindow()->screen());
    ASSERT_NE(screen, nullptr);
    screen->loginView()->passwordTextField()->setText("demo1234");
    screen->loginButtonClicked();
    ASSERT_TRUE(pumpUntil([&] { return delegate->mainScreens() != nullptr; }, 5min)) << "no main window";
    MainScreens& screens = *delegate->mainScreens();
    ASSERT_TRUE(pumpUntil([&] { return main->isVisible() && main->windowHandle()->isExposed(); }, 60s));
    screens.showStock("E00700");
    pumpUntil([&] { return !currentModal(); }, 30s);
    QApplication::processEvents();
    placements.check("the main window", *main);

    walk.openAndCheck("the broker-queue window", [&] { screens.stockDetailParts().openDalishi("E00700"); });

    // The broker chooser and the broker's login form, each as it comes; the road answers them itself.
    modals.setStep("the broker login", false);
    std::string failedStep;
    ASSERT_TRUE(e2e::logInLocalBroker(screens, ready, &failedStep)) << "no broker session: " << failedStep;
    modals.setStep("the trading window");
    screens.modeBar().changeSelectedWithTabIndex(4);
    QApplication::processEvents();
    placements.check("the trading window", *main);

    auto* trade = dynamic_cast<MainTradeViewController*>(screens.modeBar().viewControllerAtIndex(4));
    ASSERT_NE(trade, nullptr);
    auto* transfer = e2e::selectTabShowing<KQBankTransferViewController>(*main);
    ASSERT_NE(transfer, nullptr) << "no bank-transfer tab in the trading window";
    // The form's own menu opens the bank-transfer window, a window of its own over the main window.
    walk.openAndCheck("the bank-transfer window", [transfer = QPointer<QWidget>(transfer)] {
        QTimer::singleShot(50, [] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                if (!menu->actions().isEmpty()) menu->actions().first()->trigger();
                menu->close();
            }
        });
        if (!transfer) return;
        const QPoint at(10, 10);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, transfer->mapToGlobal(at));
        QApplication::sendEvent(transfer, &event);
    });
    walk.openAndCheck("the quick-trade window", [trade] {
        trade->quickTrade().SetStockCode("E00001");
        trade->quickTrade().showWindow();
    });

    AppMenu& menu = *delegate->menu();
    const std::vector<std::pair<std::string, QAction*>> items = {
        {"about", menu.aboutKTHItem()},
        {"the preferences", menu.preferenceItem()},
        {"a new broker-queue window", menu.createDalishiWindowItem()},
        {"the activities", menu.activitiesItem()},
        {"the trading contest", menu.competitionItem()},
        {"the disclaimer", menu.declaimerItem()},
        {"the user group", menu.MacUserGroupItem()},
        {"the logs' guide", menu.openLogs()},
        {"the guide pages", menu.guidePageItem()},
    };
    for (const auto& [step, action] : items) {
        ASSERT_NE(action, nullptr) << step;
        walk.openAndCheck(step, [action = QPointer<QAction>(action)] {
            if (action) action->trigger();
        });
    }
    modals.setPlacements(nullptr);

    std::cout << "windows checked:\n";
    for (const std::string& line : placements.seen()) {
        std::cout << "  " << line << "\n";
    }
    for (const std::string& fault : placements.faults()) {
        ADD_FAILURE() << fault;
    }
    for (const char* step : {"the log-in", "the broker login", "the bank-transfer window"}) {
        const bool met = std::any_of(placements.seen().begin(), placements.seen().end(),
                                     [step](const std::string& line) { return line.rfind(step, 0) == 0; });
        EXPECT_TRUE(met) << "no window checked at " << step;
    }

    delegate->applicationWillTerminate();
    server.stop();
    e2e::removeRunFolder(folder);
}

// This case again, in a process of its own whose offscreen screen has the case's size.
void walkOnItsOwnScreen(const Case& c) {
    const test::TempDir dir;
    const fs::path config = dir / "screen.json";
    std::ofstream(config)
        << R"({"windowFrameMargins": true, "screens": [{"name": "placement", "x": 0, "y": 0, )"
        << R"("width": )" << c.screen.width() << R"(, "height": )" << c.screen.height()
        << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = test::childEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=") + QString::fromStdString(config.string()));
    environment.insert(QString::fromLatin1(kOwnScreenVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(c.locale));
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(c.locale));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
                  {QStringLiteral("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name())});
    ASSERT_TRUE(process.waitForStarted(30000));
    ASSERT_TRUE(process.waitForFinished(20 * 60 * 1000)) << "the walk did not end";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << "the walk on its own screen failed (its output is above)";
}

class PlacementEndToEndTest : public ::testing::TestWithParam<Case> {};

TEST_P(PlacementEndToEndTest, InsideTheScreenClearOfTheMenuBar) {
    const Case& c = GetParam();
    // The terminal's services start once a process: each walk has a process of its own.
    if (std::getenv(kOwnScreenVariable) == nullptr) {
        walkOnItsOwnScreen(c);
        return;
    }
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), c.screen)
        << "the platform did not take the screen's size";
    walkTheTerminal();
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlacementEndToEndTest,
                         ::testing::Values(Case{"zh", "zh_CN.UTF-8", {1280, 800}},
                                           Case{"zh", "zh_CN.UTF-8", {1024, 700}},
                                           Case{"en", "en_US.UTF-8", {1280, 800}},
                                           Case{"en", "en_US.UTF-8", {1024, 700}}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.language) + "_" +
                                    std::to_string(info.param.screen.width()) + "x" +
                                    std::to_string(info.param.screen.height());
                         });

}  // namespace
}  // namespace kq
