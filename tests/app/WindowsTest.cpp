#include "ShellTest.h"
#include "features/chart/ui/KlineViewController.h"
#include "features/statusbar/ui/BottomStateBarController.h"

#include "app/AppLoginWindow.h"
#include "app/AppMenu.h"
#include "app/MainViewController.h"
#include "app/MainWindowController2.h"
#include "app/QuitAppConfirmView.h"
#include "foundation/AlertPresenter.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "ui/Window.h"
#include "ui/controls/KQSuggestionWindow.h"
#include "ui/controls/XQPromptView.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace kq::test {
namespace {

constexpr const char* kBrokerConfiguration = R"(<key>公版</key><false/><key>org</key><string>ABC</string>)";

class WindowsTest : public ShellTest {
protected:
    // The delegate of an edition, logged in: the main window in use.
    AppDelegate& loggedIn(const char* configuration) {
        writeConfiguration(configuration);
        AppDelegate& delegate = launch();
        AppDelegate::showMainWindow();
        return delegate;
    }

    // Answers the confirmation sheet, once it is up, by pressing one of its buttons from a timer.
    void answerWhenAsked(AppDelegate& delegate, bool confirm) {
        QTimer::singleShot(0, [&delegate, confirm] {
            QDialog* panel = delegate.confirmPanel();
            ASSERT_NE(panel, nullptr);
            auto* view = panel->findChild<QuitAppConfirmView*>();
            ASSERT_NE(view, nullptr);
            (confirm ? view->OKButton() : view->cancelButton())->click();
        });
    }
};

TEST_F(WindowsTest, QuittingFromTheLoginWindowNeverAsks) {
    for (const char* configuration : {kPublicConfiguration, kBrokerConfiguration}) {
        writeConfiguration(configuration);
        AppDelegate& delegate = launch();
        m_quits = 0;
        AppDelegate::terminate();
        EXPECT_EQ(m_quits, 1);
        EXPECT_EQ(delegate.confirmPanel(), nullptr);
    }
}

TEST_F(WindowsTest, PublicEditionQuitsAtOnceWithoutAPanel) {
    AppDelegate& delegate = loggedIn(kPublicConfiguration);
    EXPECT_EQ(delegate.applicationShouldTerminate(), AppDelegate::TerminateReply::Cancel);
    EXPECT_EQ(delegate.confirmPanel(), nullptr);
    // The second request, queued, goes through.
    ASSERT_TRUE(spinUntil([this] { return m_quits == 1; }));
    EXPECT_EQ(delegate.confirmPanel(), nullptr);
}

TEST_F(WindowsTest, BrokerEditionAsksCancelKeepsRunningConfirmQuits) {
    AppDelegate& delegate = loggedIn(kBrokerConfiguration);
    answerWhenAsked(delegate, false);
    AppDelegate::terminate();
    ASSERT_NE(delegate.confirmPanel(), nullptr);
    EXPECT_EQ(delegate.confirmPanel()->size(), QSize(420, 150));
    ASSERT_TRUE(spinUntil([&delegate] { return delegate.confirmPanel() == nullptr; }));
    EXPECT_EQ(m_quits, 0);
    EXPECT_TRUE(delegate.mainWindowController()->window()->isVisible());

    // Asked again, and this time confirmed.
    answerWhenAsked(delegate, true);
    AppDelegate::terminate();
    ASSERT_TRUE(spinUntil([this] { return m_quits == 1; }));
    // Once confirmed, later requests go through at once.
    AppDelegate::terminate();
    EXPECT_EQ(m_quits, 2);
}

TEST_F(WindowsTest, DontAskAgainIsSavedAtOnceAndSkipsTheQuestion) {
    AppDelegate& delegate = loggedIn(kBrokerConfiguration);
    QTimer::singleShot(0, [&delegate] {
        auto* view = delegate.confirmPanel()->findChild<QuitAppConfirmView*>();
        view->nolongerPromptCheckButton()->setChecked(true);
        view->cancelButton()->click();
    });
    AppDelegate::terminate();
    ASSERT_TRUE(spinUntil([&delegate] { return delegate.confirmPanel() == nullptr; }));
    EXPECT_EQ(m_quits, 0);
    // Saved with the settings before any answer.
    AppSetting::resetForTesting(m_defaults.get());
    EXPECT_TRUE(AppSetting::defaultSetting().nolongerPrompt());
    AppDelegate::terminate();
    EXPECT_EQ(m_quits, 1);
    EXPECT_EQ(delegate.confirmPanel(), nullptr);
}

TEST_F(WindowsTest, TickingAndUntickingLeavesTheQuestion) {
    AppDelegate& delegate = loggedIn(kBrokerConfiguration);
    QTimer::singleShot(0, [&delegate] {
        auto* view = delegate.confirmPanel()->findChild<QuitAppConfirmView*>();
        view->nolongerPromptCheckButton()->setChecked(true);
        view->nolongerPromptCheckButton()->setChecked(false);
        view->cancelButton()->click();
    });
    AppDelegate::terminate();
    ASSERT_TRUE(spinUntil([&delegate] { return delegate.confirmPanel() == nullptr; }));
    EXPECT_FALSE(AppSetting::defaultSetting().nolongerPrompt());
}

TEST_F(WindowsTest, RestartLaunchesAgainAndQuitsWithoutAskingOrSaving) {
    loggedIn(kBrokerConfiguration);
    AppDelegate::rebootApp();
    EXPECT_EQ(m_launcher->launches, 1);
    EXPECT_EQ(m_quits, 1);
    EXPECT_EQ(m_delegate->confirmPanel(), nullptr);
    // The next launch reads the saved choice, which the restart left alone.
    AppSetting::resetForTesting(m_defaults.get());
    EXPECT_FALSE(AppSetting::defaultSetting().nolongerPrompt());
}

// The main view outlives the delegate that made its window: a kick-off restarts through that delegate, and
// once the delegate is gone there is nothing to restart.
TEST_F(WindowsTest, AKickOffRestartsThroughTheDelegateOfTheMainWindowOnly) {
    const auto presenter = AlertPresenter::shared();
    AlertPresenter::setShared(nullptr);  // no sheet to answer: the restart follows at once
    loggedIn(kBrokerConfiguration);
    MainViewController& main = MainViewController::shareInstance();
    main.logoutAction(Notification{});
    EXPECT_EQ(m_launcher->launches, 1);
    EXPECT_EQ(m_quits, 1);
    m_delegate.reset();
    main.logoutAction(Notification{});
    EXPECT_EQ(m_launcher->launches, 1);
    AlertPresenter::setShared(presenter);
}

TEST_F(WindowsTest, RestartThatCannotStartAnInstanceKeepsRunning) {
    loggedIn(kBrokerConfiguration);
    m_launcher->succeeds = false;
    AppDelegate::rebootApp();
    EXPECT_EQ(m_launcher->launches, 1);
    EXPECT_EQ(m_quits, 0);
    EXPECT_FALSE(AppSetting::defaultSetting().nolongerPrompt());
}

// A prompt of the trading screens comes after their dialog has closed, when another window or none is the
// active one: the shell puts it over the main window all the same.
TEST_F(WindowsTest, PromptsShowOverTheMainWindowWhateverWindowIsActive) {
    AppDelegate& delegate = loggedIn(kPublicConfiguration);
    QMainWindow* main = delegate.mainWindowController()->window();
    main->setGeometry(0, 0, 1100, 700);
    QWidget elsewhere;
    elsewhere.setGeometry(1200, 600, 200, 150);
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(spinUntil([&] { return QApplication::activeWindow() == &elsewhere; }));

    XQPromptView::showSuccess(QStringLiteral("下单成功"));
    KQSuggestionWindow* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = dynamic_cast<KQSuggestionWindow*>(widget);
        if (window && window->isShown()) shown = window;
    }
    ASSERT_NE(shown, nullptr);
    auto* prompt = shown->findChild<XQPromptView*>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->contentTextField()->text(), QStringLiteral("下单成功"));
    EXPECT_LE((shown->geometry().center() - main->frameGeometry().center()).manhattanLength(), 2);
    // Its own removal is a second away: the test ends it, with the window it owns.
    shown->remove();
    delete shown;
}

TEST_F(WindowsTest, MainAndLoginWindowsReplaceEachOther) {
    AppDelegate& delegate = launch();
    AppDelegate::showMainWindow();
    EXPECT_TRUE(AppDelegate::mainWindowVisiable());
    EXPECT_TRUE(delegate.mainWindowController()->window()->isVisible());
    EXPECT_FALSE(delegate.loginWindow()->window()->isVisible());
    AppDelegate::showLoginWindow();
    EXPECT_FALSE(AppDelegate::mainWindowVisiable());
    EXPECT_FALSE(delegate.mainWindowController()->window()->isVisible());
    EXPECT_TRUE(delegate.loginWindow()->window()->isVisible());
}

TEST_F(WindowsTest, ReopenBringsTheMainWindowOnlyWhenAppropriate) {
    AppDelegate& delegate = launch();
    QMainWindow* main = delegate.mainWindowController()->window();
    // The login window is up: nothing changes.
    EXPECT_TRUE(delegate.applicationShouldHandleReopen(false));
    EXPECT_FALSE(main->isVisible());
    AppDelegate::showMainWindow();
    main->hide();
    EXPECT_TRUE(delegate.applicationShouldHandleReopen(false));
    EXPECT_TRUE(main->isVisible());
}

TEST_F(WindowsTest, OrganisationSwitchFollowsTheScreenRules) {
    AppDelegate& delegate = launch();  // the public edition: the passport login
    ASSERT_EQ(m_road->made.size(), 1u);
    delegate.changeLoginWindowToOtherWithOrg("KTH");
    EXPECT_EQ(m_road->made.size(), 1u);
    delegate.changeLoginWindowToOtherWithOrg("JQW");
    delegate.changeLoginWindowToOtherWithOrg("JQW");
    EXPECT_EQ(m_road->made, (std::vector<LoginScreenKind>{LoginScreenKind::Passport, LoginScreenKind::JQW,
                                                          LoginScreenKind::JQW}));
    delegate.changeLoginWindowToOtherWithOrg("ABC");
    EXPECT_EQ(m_road->made.back(), LoginScreenKind::Broker);
    EXPECT_EQ(AppUser::defaultUser().org(), "ABC");
    delegate.changeLoginWindowToOtherWithOrg("DEF");
    EXPECT_EQ(m_road->made.size(), 4u);
    EXPECT_EQ(m_road->reloads, 1);
    delegate.changeLoginWindowToOtherWithOrg("DEF");
    EXPECT_EQ(m_road->made.size(), 4u);
    EXPECT_EQ(m_road->reloads, 1);
    delegate.changeLoginWindowToOtherWithOrg("KTH");
    EXPECT_EQ(m_road->made.back(), LoginScreenKind::Passport);
    EXPECT_EQ(delegate.loginWindow()->screenKind(), LoginScreenKind::Passport);
}

TEST_F(WindowsTest, MenuEnablingFollowsTheWindowsAndTheTab) {
    AppDelegate& delegate = launch();
    AppMenu& menu = *delegate.menu();
    // Preferences follows the windows once a preferences window listens for it.
    menu.setPreferenceWindowAvailable(true);
    const std::vector<QAction*> mainItems{menu.mainWindowItem(), menu.preferenceItem(),
                                          menu.createDalishiWindowItem()};
    const std::vector<QAction*> displayItems{menu.prevStockItem(), menu.nextStockItem()};
    const auto enabled = [](const std::vector<QAction*>& items) {
        return std::all_of(items.begin(), items.end(), [](QAction* item) { return item->isEnabled(); });
    };
    const auto disabled = [](const std::vector<QAction*>& items) {
        return std::none_of(items.begin(), items.end(), [](QAction* item) { return item->isEnabled(); });
    };
    EXPECT_TRUE(disabled(mainItems));
    EXPECT_TRUE(disabled(displayItems));
    AppDelegate::showMainWindow();
    EXPECT_TRUE(enabled(mainItems));
    EXPECT_TRUE(enabled(displayItems));
    menu.enableDisplayItem(false);
    EXPECT_TRUE(enabled(mainItems));
    EXPECT_TRUE(disabled(displayItems));
    menu.enableDisplayItem(true);
    EXPECT_TRUE(enabled(displayItems));
    menu.enableDisplayItem(false);
    AppDelegate::showMainWindow();
    EXPECT_TRUE(enabled(displayItems));
    AppDelegate::showLoginWindow();
    EXPECT_TRUE(disabled(mainItems));
    EXPECT_TRUE(disabled(displayItems));
}

TEST_F(WindowsTest, MenuTitlesFollowTheEditionReadAtStart) {
    writeConfiguration(kBrokerConfiguration);
    AppDelegate& delegate = makeDelegate();
    // Made under the default (public) edition.
    EXPECT_EQ(delegate.menu()->quitKTHItem()->text().toStdString(), "退出系统");
    delegate.applicationDidFinishLaunching();
    EXPECT_EQ(delegate.menu()->quitKTHItem()->text().toStdString(), "退出KQ Terminal");
    EXPECT_EQ(delegate.menu()->MacUserGroupItem()->text().toStdString(), "意见反馈");
    EXPECT_EQ(delegate.menu()->cpItem()->text().toStdString(), "剪贴");
    EXPECT_EQ(delegate.menu()->cutItem()->text().toStdString(), "复制");
    EXPECT_EQ(delegate.menu()->createDalishiWindowItem()->text().toStdString(), "新建大利市窗口");
    // The menu bar is the main window's.
    EXPECT_EQ(delegate.mainWindowController()->window()->menuBar(), delegate.menu()->menuBar());
}

TEST_F(WindowsTest, MenuCommandsPostTheirNotifications) {
    AppDelegate& delegate = launch();
    delegate.menu()->setPreferenceWindowAvailable(true);
    AppDelegate::showMainWindow();
    std::vector<std::string> posted;
    std::vector<ObserverToken> observers;
    for (const auto name :
         {KlineViewController::kNotificationPrevStock, KlineViewController::kNotificationNextStock,
          BottomStateBarController::kNotificationSystemPreference}) {
        observers.push_back(NotificationCenter::defaultCenter().addObserver(
            std::string(name), [&posted](const Notification& note) { posted.push_back(note.name); }));
    }
    delegate.menu()->prevStockItem()->trigger();
    delegate.menu()->nextStockItem()->trigger();
    delegate.menu()->preferenceItem()->trigger();
    EXPECT_EQ(posted, (std::vector<std::string>{"KlinePrevStockNotification", "KlineNextStockNotification",
                                                "SystemPreferenceNotification"}));
    // Quit from the menu while the main window of the public edition is in use.
    delegate.menu()->quitKTHItem()->trigger();
    EXPECT_TRUE(spinUntil([this] { return m_quits == 1; }));
}

struct FitCase {
    QSize loaded;
    QSize visible;
    QSize fitted;
};

class WindowFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFitTest, FitsTheVisibleScreen) {
    EXPECT_EQ(MainWindowController2::fittedSize(GetParam().loaded, GetParam().visible), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowFitTest,
                         ::testing::Values(
                             // Narrower than 70 %: 70 % wide and 0.624 of that high.
                             FitCase{{1000, 600}, {2000, 1200}, {1400, 874}},
                             // ... unless the visible height is smaller.
                             FitCase{{1000, 600}, {2000, 700}, {1400, 700}},
                             // Within 20 points of the visible width, or wider: the whole width.
                             FitCase{{1990, 900}, {2000, 1200}, {2000, 900}},
                             FitCase{{2400, 1400}, {2000, 1200}, {2000, 1200}},
                             // Between the two: kept.
                             FitCase{{1600, 900}, {2000, 1200}, {1600, 900}}));

TEST_F(WindowsTest, MainWindowKeepsItsMinimumSize) {
    AppDelegate& delegate = launch();
    EXPECT_EQ(delegate.mainWindowController()->window()->minimumSize(), QSize(1010, 500));
}

}  // namespace
}  // namespace kq::test
