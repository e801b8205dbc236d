/*
 * Opens the preferences window with callbacks that count what the panes ask of the application,
 * and works its panes as a user would. The general pane stores choices for the next start and
 * offers a restart when it is left, the security pane changes the password through the server, and
 * the prompt pane stores its switches at once. The window is given its services when it is made,
 * so a test that needs another login type or language opens it anew. The last tests cover the
 * quick set-up view, which applies skin and colours at once.
 */
#include "features/account/ui/KQPasswordSettingViewController.h"
#include "features/account/ui/KQPreferencesWindow.h"
#include "features/account/ui/KQQuickSetupViewController.h"
#include "features/account/ui/VQGeneralSettingViewController.h"
#include "features/account/ui/VQPromptSettingViewController.h"
#include "features/account/ui/VQSecuritySettingViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "platform/NotificationCenter.h"
#include "ui/AppSettingNotifications.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"

#include "AccountScreensTest.h"
#include "EnglishScreens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kq {
namespace {

// A choice as the user makes it in a pop-up.
void choosePreferenceItem(QComboBox* popUp, int index) {
    // QComboBox sends activated only for a user's choice and not for setCurrentIndex, so it is
    // emitted by hand. The index is set first, so that a slot reading the box finds the new item.
    // Choosing the current item again still emits the signal, and some tests use that.
    popUp->setCurrentIndex(index);
    emit popUp->activated(index);
}

// Starts each test logged in as the demo account with a passport login. The services record what
// reaches them in the members below, and the window is made only when a test calls open().
class PreferencesWindowTest : public test::AccountScreensTest {
protected:
    void SetUp() override {
        test::AccountScreensTest::SetUp();
        AppUser& user = AppUser::defaultUser();
        user.setAccount(std::string("demo"));
        user.setPassword(std::string("demo1234"));
        user.setLoginType(AppUser::kLoginPassport);
        m_services.user = &AppUser::defaultUser();
        m_services.setting = &AppSetting::defaultSetting();
        m_services.restart = [this] { ++m_restarts; };
        m_services.setStatusItems = [this](bool shown) { m_statusItems.push_back(shown); };
        m_services.forgetRememberedPassword = [this] { ++m_forgotten; };
        // Reads the flag at the time of the call, so a test can change the broker's answer after
        // SetUp.
        m_services.needPasswordInOrder = [this](const std::string&) { return m_needPassword; };
    }
    void TearDown() override {
        // The callbacks held by the window point into this fixture, so the window goes first.
        m_window.reset();
        test::AccountScreensTest::TearDown();
    }

    // Replaces any window opened before, so pane and form pointers taken from the old one are dead
    // after this call. The wait uses EXPECT because a failing ASSERT cannot return from a function
    // that returns a value.
    KQPreferencesWindow& open() {
        m_window = std::make_unique<KQPreferencesWindow>(m_services);
        m_window->show();
        EXPECT_TRUE(test::pumpEventsUntil([this] { return m_window->window()->isVisible(); }));
        return *m_window;
    }
    // Gives null when the pane at the index is of another type. It shows nothing: a pane that must
    // be visible has to be selected first.
    template <typename Pane>
    Pane* pane(size_t index) {
        return dynamic_cast<Pane*>(m_window->pane(index));
    }
    // Selects the security pane as a side effect. The result is null when that pane has no
    // password form, as with a broker login.
    VQSecuritySettingViewController* form() {
        m_window->selectPane(1);
        auto* security = pane<KQPasswordSettingViewController>(1);
        return security ? security->securityForm() : nullptr;
    }
    // Selects the old text first, so the first key replaces it. Typing alone would add to what the
    // field holds.
    static void type(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    PreferenceServices m_services;
    std::unique_ptr<KQPreferencesWindow> m_window;
    int m_restarts = 0;
    int m_forgotten = 0;
    bool m_needPassword = true;
    std::vector<bool> m_statusItems;
};

TEST_F(PreferencesWindowTest, ThreePanesInOrderAndTheTitleIsThePaneShown) {
    KQPreferencesWindow& window = open();
    ASSERT_EQ(window.paneCount(), 3u);
    EXPECT_EQ(window.pane(0)->viewIdentifier(), "GeneralPreferences");
    EXPECT_EQ(window.pane(1)->viewIdentifier(), "SecurityPreferences");
    EXPECT_EQ(window.pane(2)->viewIdentifier(), "PromptPreferences");
    EXPECT_EQ(window.window()->windowTitle(), window.pane(0)->toolbarItemLabel());
    window.toolbarItem(2)->click();
    // The title and the visibility of the views must follow a toolbar click, and exactly one of
    // the two views looked at is left visible.
    EXPECT_EQ(window.selectedPane(), 2u);
    EXPECT_EQ(window.window()->windowTitle(), window.pane(2)->toolbarItemLabel());
    EXPECT_TRUE(window.pane(2)->view()->isVisible());
    EXPECT_FALSE(window.pane(0)->view()->isVisible());
    // Closed and shown again: the same panes, the last one shown.
    KQPreferencePane* prompt = window.pane(2);
    window.window()->close();
    window.show();
    // The same pointer proves that closing only hides the panes. A window that built them again
    // would lose what they hold.
    EXPECT_EQ(window.pane(2), prompt);
    EXPECT_TRUE(prompt->view()->isVisible());
}

// The panes show and change the user and the settings they are handed: a window made without either says
// so at once.
TEST_F(PreferencesWindowTest, AWindowWithoutTheUserOrTheSettingsFailsAtOnce) {
    PreferenceServices services = m_services;
    services.user = nullptr;
    EXPECT_THROW(KQPreferencesWindow{services}, std::invalid_argument);
    // The services are copied afresh, so that only the settings are absent this time and the
    // second throw cannot come from the absent user.
    services = m_services;
    services.setting = nullptr;
    EXPECT_THROW(KQPreferencesWindow{services}, std::invalid_argument);
}

// Without a window manager there is no title bar and so no close box: Escape still closes the window.
TEST_F(PreferencesWindowTest, EscapeClosesTheWindowFromAnyPane) {
    KQPreferencesWindow& window = open();
    for (size_t index = 0; index < window.paneCount(); ++index) {
        SCOPED_TRACE(index);
        // The round before has closed the window, so it is shown again before the next pane is
        // selected.
        window.show();
        window.selectPane(index);
        ASSERT_TRUE(window.window()->isVisible());
        QTest::keyClick(window.window(), Qt::Key_Escape);
        EXPECT_TRUE(test::pumpEventsUntil([&] { return !window.window()->isVisible(); }));
    }
}

TEST_F(PreferencesWindowTest, GeneralChoicesOfferOneRestartWhenThePaneIsLeft) {
    KQPreferencesWindow& window = open();
    auto* general = pane<VQGeneralSettingViewController>(0);
    ASSERT_NE(general, nullptr);
    AppSetting& setting = settings();
    // Fixes the stored skin to the item at index 0, which makes choosing index 0 below a choice
    // without a change.
    setting.setDiskSkinType(AppSetting::kSkinWhite);
    // The settings hold two values for each choice: the one stored for the next start and the one
    // the running program uses. The running ones are kept here to show later that they did not
    // move.
    const int64_t runningSkin = setting.skinType();
    const bool runningGreen = setting.isGreenUP();
    test::saveShot(*window.window(), "preferences-general");

    // The stored item again: nothing stored, no prompt.
    choosePreferenceItem(general->skinPopUpButton(), 0);
    EXPECT_FALSE(general->reboot());
    choosePreferenceItem(general->skinPopUpButton(), 1);
    // The language brings its own habit for price colours: taking index 2, Traditional Chinese,
    // moves the rise and fall choice to index 1 and turns the rise label green without a touch on
    // that pop-up.
    choosePreferenceItem(general->languagePopUpButton(), 2);
    EXPECT_EQ(general->riseFallPopUpButton()->currentIndex(), 1);
    EXPECT_EQ(general->riseLabel()->palette().color(QPalette::WindowText),
              VQGeneralSettingViewController::kGreenColor);
    EXPECT_EQ(setting.diskSkinType(), AppSetting::kSkinBlack);
    EXPECT_EQ(setting.diskLang(), AppSetting::kLangTraditionalChinese);
    EXPECT_EQ(setting.diskGreenUP(), AppSetting::kDiskGreenUP);
    // Nothing changes before the restart.
    EXPECT_EQ(setting.skinType(), runningSkin);
    EXPECT_EQ(setting.isGreenUP(), runningGreen);

    // Leaving the pane is what asks. The skin, the language and the colours have been stored by
    // now, and together they lead to a single question.
    window.selectPane(2);
    ASSERT_TRUE(test::pumpEventsUntil([this] { return m_alerts->texts.size() == 1; }));
    EXPECT_EQ(m_alerts->texts.front(), VQGeneralSettingViewController::kRebootMessageKey);
    EXPECT_EQ(m_restarts, 1);

    // Later: no prompt until another change is stored.
    m_alerts->confirm = false;
    window.selectPane(0);
    // Leaves the general pane with nothing newly stored, so no question comes. The next choice is
    // the item already stored, so it does not bring one either.
    window.selectPane(1);
    choosePreferenceItem(general->riseFallPopUpButton(), 1);
    window.selectPane(0);
    // Index 0 differs from the stored green up, so this choice is stored and makes the pane ask
    // again.
    choosePreferenceItem(general->riseFallPopUpButton(), 0);
    // Closing the window counts as leaving the pane, just as selecting another one does.
    window.window()->close();
    ASSERT_TRUE(test::pumpEventsUntil([this] { return m_alerts->texts.size() == 2; }));
    // The question was put a second time but declined, so the count stays at the one restart from
    // before.
    EXPECT_EQ(m_restarts, 1);
    EXPECT_EQ(setting.diskGreenUP(), AppSetting::kDiskRedUP);
}

// A passport login has three tabs: the quote password and the two trading ones. A broker login
// whose broker needs no password for orders keeps just the login password.
TEST_F(PreferencesWindowTest, SecurityTabsFollowTheLoginTypeAndTheBrokersNeed) {
    open();
    m_window->selectPane(1);
    auto* security = pane<KQPasswordSettingViewController>(1);
    ASSERT_NE(security, nullptr);
    QTabWidget* tabs = security->tabView();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "行情密码");
    EXPECT_EQ(tabs->tabText(1), "交易登录密码");
    EXPECT_EQ(tabs->tabText(2), "交易密码");
    test::saveShot(*m_window->window(), "preferences-security-passport");

    AppUser::defaultUser().setLoginType(AppUser::kLoginBroker);
    m_needPassword = false;
    // The tabs are checked on a new window, made after the login type and the broker's answer have
    // changed. The pointers from the first window are fetched again below.
    open();
    m_window->selectPane(1);
    security = pane<KQPasswordSettingViewController>(1);
    tabs = security->tabView();
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), "登录密码");
    // With a broker login there is no form for the quote password, so callers have to expect null
    // here.
    EXPECT_EQ(security->securityForm(), nullptr);
    test::saveShot(*m_window->window(), "preferences-security-broker");
}

TEST_F(PreferencesWindowTest, OutsideAccountsFindTheFormLocked) {
    AppUser::defaultUser().setLoginType(AppUser::kLoginWeChat);
    open();
    VQSecuritySettingViewController* security = form();
    ASSERT_NE(security, nullptr);
    // The form is still there for such an account, but its button and the field looked at are
    // disabled and the reason stands in the error label.
    EXPECT_FALSE(security->confirmButton()->isEnabled());
    EXPECT_FALSE(security->secureField(VQSecuritySettingViewController::kCurrent)->isEnabled());
    EXPECT_EQ(security->errorLabel()->text(), "第三方登录不可修改密码");
}

// Each password field shows its placeholder whole, in Chinese and in English, where the new password's
// placeholder is longer than the Chinese field's width.
TEST_F(PreferencesWindowTest, PasswordPlaceholdersShowWholeInBothLanguages) {
    using F = VQSecuritySettingViewController;
    // A failed ASSERT inside leaves only this lambda, and the other language is still checked.
    const auto expectWhole = [this](bool english) {
        open();
        VQSecuritySettingViewController* security = form();
        ASSERT_NE(security, nullptr);
        ASSERT_TRUE(
            test::pumpEventsUntil([security] { return security->secureField(F::kNew)->isVisible(); }));
        // The masked fields, then their readable twins in their place.
        for (const bool readable : {false, true}) {
            if (readable) {
                security->showPasswordButton()->click();
                ASSERT_TRUE(test::pumpEventsUntil(
                    [security] { return security->lookedField(F::kNew)->isVisible(); }));
            }
            for (const F::Field field : {F::kCurrent, F::kNew, F::kConfirmation}) {
                // Gives whichever twin is on show, the masked field or the readable one, so the
                // same loop measures both.
                const QLineEdit* edit = security->shownField(field);
                const QString text = edit->placeholderText();
                SCOPED_TRACE(text.toStdString());
                ASSERT_FALSE(text.isEmpty());
                // Checks the language itself: a Chinese placeholder has at least one Han character
                // and an English one has none. Without this, a failed language switch would pass
                // by measuring the Chinese texts twice.
                EXPECT_EQ(english, !text.contains(QRegularExpression(QStringLiteral("\\p{Han}"))));
                const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
                // The line edit keeps 2 pixels on either side of its text inside the frame.
                EXPECT_LE(edit->fontMetrics().horizontalAdvance(text) + 2 * (frame + 2), edit->width());
            }
        }
        EXPECT_EQ(security->secureField(F::kNew)->placeholderText(),
                  english ? QStringLiteral("Enter a new password of 6 to 15 characters")
                          : QStringLiteral("请输入6-15位新密码"));
        test::saveShot(*m_window->window(), english ? "preferences-password-en" : "preferences-password-zh");
        // The window is dropped before the language changes, so the next call builds its texts
        // anew.
        m_window.reset();
    };
    {
        SCOPED_TRACE("Chinese");
        expectWhole(false);
    }
    SCOPED_TRACE("English");
    const test::EnglishScreens english(m_dir / "resources");
    expectWhole(true);
}

// Return in a password field presses neither button: the typed passwords stay and nothing is sent.
TEST_F(PreferencesWindowTest, ReturnInThePasswordFormPressesNoButton) {
    using F = VQSecuritySettingViewController;
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        // Empty for the Chinese round. It is filled before open() so that the window is built in
        // English, and the window is reset at the end of the round while the language is still in
        // force.
        std::optional<test::EnglishScreens> language;
        if (english) language.emplace(m_dir / "resources");
        open();
        F* security = form();
        ASSERT_NE(security, nullptr);
        ASSERT_TRUE(
            test::pumpEventsUntil([security] { return security->secureField(F::kNew)->isVisible(); }));
        for (const F::Field field : {F::kCurrent, F::kNew, F::kConfirmation})
            type(security->secureField(field), "demo1234");
        // The helper names the buttons that Return pressed, so an empty list means that neither of
        // them reacted.
        EXPECT_EQ(test::buttonsPressedByReturn(m_window->window()), QStringList());
        for (const F::Field field : {F::kCurrent, F::kNew, F::kConfirmation})
            EXPECT_EQ(security->secureField(field)->text(), "demo1234");
        // A submit would leave a sign here: the busy state if a request went out, or a text in the
        // error label if the check had refused the input.
        EXPECT_FALSE(security->isBusy());
        EXPECT_TRUE(security->errorLabel()->text().isEmpty());
        m_window.reset();
    }
}

TEST_F(PreferencesWindowTest, FormChecksThenChangesThePasswordOnTheLocalMarket) {
    using F = VQSecuritySettingViewController;
    open();
    F* security = form();
    ASSERT_NE(security, nullptr);
    // Differs from the demo1234 that the user object holds. The message is there right after the
    // click, with no events pumped, so this check is made locally before any request.
    type(security->secureField(F::kCurrent), "wrong12");
    type(security->secureField(F::kNew), "newpass1");
    type(security->secureField(F::kConfirmation), "newpass1");
    security->confirmButton()->click();
    EXPECT_EQ(security->errorLabel()->text(), "原始密码不正确！");
    // Only the wrong field is emptied. The new password stays, so the user has to repeat just the
    // current one.
    EXPECT_TRUE(security->secureField(F::kCurrent)->text().isEmpty());
    EXPECT_EQ(security->secureField(F::kNew)->text(), "newpass1");
    // A keystroke clears the message.
    QTest::keyClick(security->secureField(F::kCurrent), Qt::Key_D);
    EXPECT_TRUE(security->errorLabel()->text().isEmpty());

    // Typed readable, sent masked: the switch copies both ways.
    security->showPasswordButton()->click();
    EXPECT_TRUE(security->lookedField(F::kCurrent)->isVisible());
    EXPECT_FALSE(security->secureField(F::kCurrent)->isVisible());
    type(security->lookedField(F::kCurrent), "demo1234");
    test::saveShot(*m_window->window(), "preferences-security-readable");
    security->showPasswordButton()->click();
    // What was typed into the readable twin has been copied back into the masked field, and that
    // is the text the confirm below works with.
    EXPECT_EQ(security->secureField(F::kCurrent)->text(), "demo1234");
    security->confirmButton()->click();
    // Seen before any event is pumped: the form is busy from the click on, and the disabled button
    // keeps a second request from being started.
    EXPECT_TRUE(security->isBusy());
    EXPECT_FALSE(security->confirmButton()->isEnabled());
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !security->isBusy(); }));
    EXPECT_EQ(security->errorLabel()->text(), "修改成功");
    EXPECT_EQ(security->errorLabel()->palette().color(QPalette::WindowText), F::kSuccessColor);
    // On success the user object takes over the new password, and the remembered one is forgotten
    // exactly once, since it no longer fits the account.
    EXPECT_EQ(AppUser::defaultUser().password(), std::optional<std::string>("newpass1"));
    EXPECT_EQ(m_forgotten, 1);
    EXPECT_EQ(security->secureField(F::kNew)->text(), "newpass1");

    // The next change checks against the new password; the server refuses a stale one with its message.
    AppUser::defaultUser().setPassword(std::string("demo1234"));
    type(security->secureField(F::kCurrent), "demo1234");
    type(security->secureField(F::kNew), "another1");
    type(security->secureField(F::kConfirmation), "another1");
    security->confirmButton()->click();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !security->isBusy(); }));
    EXPECT_EQ(security->errorLabel()->text(), "原密码错误");
    // The message comes from the server, so it is shown as plain text and markup in it would not
    // be interpreted.
    EXPECT_EQ(security->errorLabel()->textFormat(), Qt::PlainText);
    // Still one: a refused change must not make the application forget the remembered password.
    EXPECT_EQ(m_forgotten, 1);

    // Shown again: the fields and the message are emptied.
    m_window->selectPane(0);
    m_window->selectPane(1);
    EXPECT_TRUE(security->secureField(F::kNew)->text().isEmpty());
    EXPECT_TRUE(security->errorLabel()->text().isEmpty());
}

TEST_F(PreferencesWindowTest, PromptSwitchesAreStoredAtOnceAndTheTickerFollows) {
    AppSetting& setting = settings();
    setting.setNolongerPrompt(false);
    setting.setCloseStatusBar(false);
    open();
    m_window->selectPane(2);
    auto* prompt = pane<VQPromptSettingViewController>(2);
    ASSERT_NE(prompt, nullptr);
    // The first switch shows the opposite of its setting: nolongerPrompt is false, so confirming
    // on quit is checked. The second one shows closeStatusBar as it is.
    EXPECT_TRUE(prompt->quitConfirmButton()->isChecked());
    EXPECT_FALSE(prompt->closeStatusBarButton()->isChecked());
    test::saveShot(*m_window->window(), "preferences-prompt");
    prompt->quitConfirmButton()->click();
    prompt->closeStatusBarButton()->click();
    // The callback is told whether the items are shown, the reverse of the switch: checking close
    // gives false, and unchecking it again gives true.
    EXPECT_EQ(m_statusItems, std::vector<bool>{false});
    prompt->closeStatusBarButton()->click();
    EXPECT_EQ(m_statusItems, (std::vector<bool>{false, true}));
    // A second store on the same file reads back what has been written, while the window is still
    // open and nothing else has asked for saving. It holds both switches as they were last left.
    UserDefaults stored(m_dir / "defaults.plist");
    AppSetting::resetForTesting(&stored);
    EXPECT_TRUE(AppSetting::defaultSetting().nolongerPrompt());
    EXPECT_FALSE(AppSetting::defaultSetting().closeStatusBar());
    // The settings go back to the fixture's store before the local one is destroyed at the end of
    // the test.
    AppSetting::resetForTesting(m_defaults.get());
}

TEST_F(PreferencesWindowTest, QuickSetupAppliesSkinAndColoursAtOnce) {
    AppSetting& setting = settings();
    setting.setDiskSkinType(AppSetting::kSkinWhite);
    setting.setSkinType(AppSetting::kSkinWhite);
    // With this value the language decides, and green up is what it gives here. That is why
    // choosing index 1 below changes nothing.
    setting.setDiskGreenUP(AppSetting::kDiskFollowLanguage);
    int skinPosts = 0;
    const auto token = NotificationCenter::defaultCenter().addObserver(
        std::string(kChangeSkinNotification), [&](const Notification&) { ++skinPosts; });
    int completions = 0;
    KQQuickSetupViewController setup(AppSetting::defaultSetting());
    setup.setCompletionHandle([&] { ++completions; });
    setup.view()->show();
    test::saveShot(*setup.view(), "quick-setup-white");

    // The stored skin chosen again: the view does not report completion, so its owner would not
    // act on a choice without a change.
    choosePreferenceItem(setup.skinPopUpButton(), 0);
    EXPECT_EQ(completions, 0);
    choosePreferenceItem(setup.skinPopUpButton(), 1);
    // Here the running skin changes at once, unlike in the general pane, where the running value
    // waits for a restart. The change is announced once and completion is reported once.
    EXPECT_EQ(setting.skinType(), AppSetting::kSkinBlack);
    EXPECT_EQ(skinPosts, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(setup.skinLable()->palette().color(QPalette::WindowText), skinColor("g-appSecondColor", 1));
    test::saveShot(*setup.view(), "quick-setup-dark");

    // "Follow the language" already counts as green up.
    choosePreferenceItem(setup.preferPopUpButton(), 1);
    EXPECT_EQ(completions, 1);
    // Index 0 is red up, a real change: it completes the view but is no change of skin, so no skin
    // notice is posted. Both the running and the stored value follow.
    choosePreferenceItem(setup.preferPopUpButton(), 0);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(skinPosts, 1);
    EXPECT_FALSE(setting.isGreenUP());
    EXPECT_EQ(setting.diskGreenUP(), AppSetting::kDiskRedUP);
}

// A skin chosen before login reaches the standard controls too: a check box shown after the choice, like
// the prompt pane's, writes in the new skin's text colour instead of the start's.
TEST_F(PreferencesWindowTest, QuickSetupSkinReachesTheStandardControls) {
    const QPalette before = QApplication::palette();
    // The palette belongs to the whole application, so it is put back however the test ends, also
    // when an ASSERT leaves it early.
    const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    AppSetting& setting = settings();
    setting.setDiskSkinType(AppSetting::kSkinWhite);
    setting.setSkinType(AppSetting::kSkinWhite);
    // Installs the white skin's palette first, so that the dark colours found below can only come
    // from the choice made in between.
    ThemeColors::installSkinPalette();
    KQQuickSetupViewController setup(AppSetting::defaultSetting());
    setup.view()->show();
    choosePreferenceItem(setup.skinPopUpButton(), 1);
    ASSERT_EQ(setting.skinType(), AppSetting::kSkinBlack);
    // Made after the choice and given no colours of its own, so it shows what any standard control
    // would take from the application's palette.
    QCheckBox box(QStringLiteral("退出软件"));
    box.show();
    EXPECT_EQ(box.palette().color(QPalette::WindowText), skinColor("g-appColor", 1));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), skinColor("g-background1", 1));
}

}  // namespace
}  // namespace kq
