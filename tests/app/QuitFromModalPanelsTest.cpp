// Quit reaches the application from inside each modal panel of the terminal: Ctrl+Q pressed where the
// keyboard is in the panel, or the menu's quit item, ends the panel's loop and closes the panel, the code
// that opened it returns, and then the quit goes as it goes from the main window: at once in the public
// edition, after its question on the main window, which nothing blocks any more, in a broker's. Escape and
// the panel's own close control close each one. In Chinese and in English.
#include "ShellTest.h"

#include "EnglishScreens.h"
#include "ScreenTest.h"
#include "app/AppMenu.h"
#include "app/MainViewController.h"
#include "app/QuitAppConfirmView.h"
#include "features/news/core/KQStockNewsAndNoticeBaseObject.h"
#include "features/news/ui/NewContentViewController.h"
#include "features/news/ui/NewsNoticYanBaoFinancialAndF10ViewController.h"
#include "foundation/AppUser.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/LocalApiServer.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/HttpClient.h"
#include "platform/NotificationCenter.h"
#include "support/QuietPort.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/WebPage.h"
#include "ui/controls/XQPromptView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// Takes every key, as the web engine's view does, and hands none back.
class KeyEatingView : public QWidget {
public:
    KeyEatingView() { setFocusPolicy(Qt::StrongFocus); }

protected:
    void keyPressEvent(QKeyEvent* event) override { event->accept(); }
};

// A page shown in place, whose view takes the keyboard as the engine's does.
class InPlacePage : public WebPage {
public:
    InPlacePage() : m_view(new KeyEatingView()) {}
    ~InPlacePage() override {
        if (m_view && !m_view->parent()) delete m_view;
    }
    void setClient(WebPageClient*) override {}
    QWidget* view() override { return m_view; }
    void addScriptMessageHandler(const std::string&) override {}
    bool loadUrl(const std::string&) override {
        if (m_view) m_view->setFocus();
        return true;
    }

private:
    QPointer<QWidget> m_view;
};

class QuitFromModalPanelsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_api = std::make_unique<localmarket::LocalApiServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "ca");
        std::string error;
        ASSERT_TRUE(m_api->start(0, {}, &error)) << error;
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(m_api->caCertFile().string());
        WebPage::setFactory([] { return std::make_unique<InPlacePage>(); });
    }
    void TearDown() override {
        XQPromptView::dismissAll();
        WebPage::setFactory(nullptr);
        m_api->stop();
        HttpClient::setCaFile(m_previousCaFile);
        ResponseServersDomain::setHosts({});
        ShellTest::TearDown();
    }

    // Logged in to the edition's main window as the demo user, whose session the activity desk knows.
    AppDelegate& loggedIn(bool publicEdition) {
        writeConfiguration(publicEdition ? kPublicConfiguration
                                         : R"(<key>公版</key><false/><key>org</key><string>ABC</string>)");
        AppDelegate& delegate = launch();
        // After the start, which sets the hosts of the configuration it read.
        ResponseServersDomain::Hosts hosts;
        const std::string base = m_api->baseUrl();
        hosts.mainApiHost = base.substr(base.find("://") + 3);
        ResponseServersDomain::setHosts(hosts);
        AppUser& user = AppUser::defaultUser();
        user.setUid("demo");
        user.setSession("s-demo");
        m_api->activityDesk().rememberSession("s-demo", "demo");
        AppDelegate::showMainWindow();
        return delegate;
    }

    // The modal panel on screen, exposed and holding the keyboard.
    static Panel* shownModalPanel() {
        auto* panel = dynamic_cast<Panel*>(ModalLoop::modalWindow());
        if (!panel || !panel->isVisible() || !panel->windowHandle() || !panel->windowHandle()->isExposed()) {
            return nullptr;
        }
        if (QApplication::activeWindow() != panel) {
            panel->activateWindow();
            return nullptr;
        }
        return panel;
    }
    // Where a key of the user's lands in the panel: its focused widget (the page), else the panel.
    static QWidget* keyTarget(Panel* panel) {
        QWidget* focus = QApplication::focusWidget();
        return focus && focus->window() == panel ? focus : panel;
    }

    // Ends a panel that a broken quit left open, so that the test fails rather than hangs.
    void guardAgainstAStuckPanel() {
        m_guard.setSingleShot(true);
        QObject::connect(&m_guard, &QTimer::timeout, [this] {
            m_stuck = true;
            while (ModalLoop::isRunning()) {
                if (QWidget* window = ModalLoop::modalWindow()) window->hide();
                ModalLoop::stopModal();
            }
        });
        m_guard.start(30s);
    }

    std::unique_ptr<localmarket::LocalApiServer> m_api;
    std::string m_previousCaFile;
    QTimer m_guard;
    bool m_stuck = false;
};

// The F10 pane of a Hong Kong stock, its F10 page opening in its own modal panel.
struct F10Pane {
    StockBaseInfroManager securities;
    std::shared_ptr<QuietPort> reference = [this] {
        auto port = std::make_shared<QuietPort>();
        port->useSecurities(securities);
        return port;
    }();
    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
    std::unique_ptr<NewsNoticYanBaoFinancialAndF10ViewController> pane = [this] {
        NewsNoticYanBaoFinancialAndF10ViewController::Hooks hooks;
        hooks.readF10Map = [] {
            return std::optional<F10Address::UrlMap>(F10Address::UrlMap{{"hk", "https://f10.test/hk"}});
        };
        hooks.playSound = [](std::string_view) {};
        NewsNoticYanBaoFinancialAndF10ViewController::Makers makers;
        makers.industry = [] {
            return NewsNoticYanBaoFinancialAndF10ViewController::TabChild{std::make_unique<ViewController>(),
                                                                          [](const auto&) {}, [] {}};
        };
        auto made = std::make_unique<NewsNoticYanBaoFinancialAndF10ViewController>(
            reference, 4, std::move(makers), std::move(hooks), center.get());
        auto stock = std::make_shared<StockBaseInfor>();
        stock->stockCode = "E00700";
        stock->SecurityType = "A";
        stock->stockName = "腾讯控股";
        made->changeStockItem(stock);
        return made;
    }();
};

void triggerMenuItem(QAction* (AppMenu::*item)() const) {
    (AppDelegate::application()->menu()->*item)()->trigger();
}

struct ModalPanelCase {
    const char* name;
    // Opens the panel; it returns when the panel's loop has ended, unless `returnsAtOnce` (it asks a server
    // first, and the panel opens with the answer).
    std::function<void()> open;
    bool returnsAtOnce = false;
    bool closable = true;
};

const ModalPanelCase kPanels[] = {
    {"Reader",
     [] {
         NewsInList news;
         news.m_nid = "n1";
         news.m_title = "腾讯控股公布季度业绩";
         NewContentViewController::runInModalPanel("资讯－腾讯控股(00700)", {StockListItem(news)}, 0, 1,
                                                   "E00700");
     }},
    {"F10",
     [] {
         F10Pane f10;
         f10.pane->f10ButtonAction();
     }},
    {"Contest", [] { triggerMenuItem(&AppMenu::competitionItem); }, true},
    {"Activities", [] { triggerMenuItem(&AppMenu::activitiesItem); }},
    {"About", [] { triggerMenuItem(&AppMenu::aboutKTHItem); }},
    // The disclaimer's text, which only its confirm button dismisses (a web page of it closes as the others
    // do), is quit from only.
    {"Disclaimer", [] { triggerMenuItem(&AppMenu::declaimerItem); }, false, false},
    {"UserGroup", [] { triggerMenuItem(&AppMenu::MacUserGroupItem); }},
    {"LogsGuide", [] { triggerMenuItem(&AppMenu::openLogs); }},
    {"GuidePages", [] { triggerMenuItem(&AppMenu::guidePageItem); }},
    {"WebPanel",
     [] {
         MainViewController::shareInstance().showPanelWithRequestURL("https://www.operator.example/level2",
                                                                     "Level-2", QRect(0, 0, 480, 360));
     }},
};

enum class QuitBy { Keys, MenuItem };

struct QuitCase {
    ModalPanelCase panel;
    QuitBy by;
    bool publicEdition;
    bool english;
};

void PrintTo(const QuitCase& quit, std::ostream* out) {
    *out << quit.panel.name;
}

class QuitFromPanel : public QuitFromModalPanelsTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitFromPanel, EndsItsLoopThenQuits) {
    const QuitCase& quit = GetParam();
    const ScreensInLanguage language(quit.english, m_dir / "resources");
    AppDelegate& delegate = loggedIn(quit.publicEdition);
    bool returned = false;
    struct AtQuit {
        bool returned = false;
        bool panelShown = false;
        int loops = 0;
    };
    std::optional<AtQuit> atQuit;
    QPointer<Panel> shown;
    delegate.setQuitHandler([&] {
        ++m_quits;
        atQuit = AtQuit{returned, shown && shown->isVisible(), ModalLoop::depth()};
    });
    StepDriver steps({
        [&] {
            shown = shownModalPanel();
            if (!shown) return false;
            if (quit.by == QuitBy::Keys) {
                QTest::keyClick(keyTarget(shown), Qt::Key_Q, Qt::ControlModifier);
            } else {
                delegate.menu()->quitKTHItem()->trigger();
            }
            return true;
        },
        // A broker's edition asks on the main window, once the panel has gone: nothing modal blocks it.
        [&] {
            if (quit.publicEdition) return true;
            QDialog* question = delegate.confirmPanel();
            if (!question || !question->isVisible() || ModalLoop::isRunning()) return false;
            EXPECT_EQ(QApplication::activeModalWidget(), question);
            auto* view = question->findChild<QuitAppConfirmView*>();
            if (!view) return false;
            view->OKButton()->click();
            return true;
        },
    });
    guardAgainstAStuckPanel();
    QTimer::singleShot(0, [&] {
        quit.panel.open();
        returned = true;
    });
    ASSERT_TRUE(pumpEventsUntil([&] { return m_quits > 0 || m_stuck; }, 40s))
        << steps.left() << " steps left";
    EXPECT_FALSE(m_stuck) << "the panel stayed open: the quit never reached the application, " << steps.left()
                          << " steps left";
    ASSERT_EQ(m_quits, 1);
    ASSERT_TRUE(atQuit);
    EXPECT_FALSE(atQuit->panelShown);
    EXPECT_EQ(atQuit->loops, 0);
    if (!quit.panel.returnsAtOnce) {
        EXPECT_TRUE(atQuit->returned) << "the opener still held its panel";
    }
    EXPECT_TRUE(steps.finished());
    EXPECT_FALSE(ModalLoop::isEnding());
}

std::vector<QuitCase> quitCases() {
    std::vector<QuitCase> cases;
    bool english = false;
    for (const ModalPanelCase& panel : kPanels) {
        cases.push_back({panel, QuitBy::Keys, true, english});
        english = !english;
        cases.push_back({panel, QuitBy::Keys, true, english});
    }
    // The menu's item, and a broker's edition, for the four panels a user meets most.
    for (size_t i = 0; i < 4; ++i) {
        cases.push_back({kPanels[i], QuitBy::MenuItem, true, i % 2 == 0});
        cases.push_back({kPanels[i], QuitBy::Keys, false, i % 2 == 1});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Panels, QuitFromPanel, ::testing::ValuesIn(quitCases()),
                         [](const ::testing::TestParamInfo<QuitCase>& info) {
                             const QuitCase& quit = info.param;
                             return std::string(quit.panel.name) +
                                    (quit.by == QuitBy::Keys ? "Keys" : "Menu") +
                                    (quit.publicEdition ? "" : "Broker") +
                                    (quit.english ? "English" : "Chinese");
                         });

struct CloseCase {
    ModalPanelCase panel;
    bool byEscape;
    bool english;
};

void PrintTo(const CloseCase& close, std::ostream* out) {
    *out << close.panel.name;
}

class ClosePanel : public QuitFromModalPanelsTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosePanel, ByEscapeOrItsControl) {
    const CloseCase& close = GetParam();
    const ScreensInLanguage language(close.english, m_dir / "resources");
    loggedIn(true);
    bool returned = false;
    QPointer<Panel> shown;
    StepDriver steps({
        [&] {
            shown = shownModalPanel();
            if (!shown || !shown->closeControl() || !shown->closeControl()->isVisible()) return false;
            EXPECT_EQ(shown->closeControl()->toolTip(),
                      close.english ? QStringLiteral("Close") : QStringLiteral("关闭"));
            if (close.byEscape) {
                QTest::keyClick(keyTarget(shown), Qt::Key_Escape);
            } else {
                QTest::mouseClick(shown->closeControl(), Qt::LeftButton);
            }
            return true;
        },
    });
    guardAgainstAStuckPanel();
    QTimer::singleShot(0, [&] {
        close.panel.open();
        returned = true;
    });
    ASSERT_TRUE(
        pumpEventsUntil([&] { return (steps.finished() && !ModalLoop::isRunning()) || m_stuck; }, 40s));
    EXPECT_FALSE(m_stuck) << "the panel stayed open, " << steps.left() << " steps left";
    EXPECT_TRUE(returned);
    EXPECT_FALSE(shown && shown->isVisible());
    EXPECT_EQ(m_quits, 0);
}

std::vector<CloseCase> closeCases() {
    std::vector<CloseCase> cases;
    bool english = false;
    for (const ModalPanelCase& panel : kPanels) {
        if (!panel.closable) continue;
        cases.push_back({panel, true, english});
        cases.push_back({panel, false, !english});
        english = !english;
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Panels, ClosePanel, ::testing::ValuesIn(closeCases()),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             const CloseCase& close = info.param;
                             return std::string(close.panel.name) + (close.byEscape ? "Escape" : "Control") +
                                    (close.english ? "English" : "Chinese");
                         });

}  // namespace
}  // namespace kq::test
