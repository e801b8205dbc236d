/*
 * Tests the panels of a login that the broker has held back: typing the code, asking for a new
 * one, unbinding the device and setting a trade password. loginHeldForCode performs the login up
 * to the point where the broker refuses to go on, and stores the account with its pending request,
 * from which a panel takes the validity and the address. The test then works the panel's fields
 * and buttons, pumps events until the broker has answered, and reads the response and the recorded
 * alerts. A panel without a response is still open. The countdown, tip and outcome functions
 * beneath the panels are checked on their own with tables, without a broker.
 */
#include "ScreenTest.h"

#include "EnglishScreens.h"
#include "features/tradelogin/core/DoubleAuthentication.h"
#include "features/tradelogin/ui/DoubleAuthenticationViewController.h"
#include "features/tradelogin/ui/JZVChangePasswordView.h"
#include "features/tradelogin/ui/JZVForgetPasswordViewController.h"
#include "features/tradelogin/ui/ModifyTradePasswordViewController.h"
#include "foundation/AlertPresenter.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "foundation/StringUtils.h"
#include "foundation/UserTradeAccountInfor.h"
#include "localmarket/BrokerDesk.h"
#include "localmarket/LocalMarket.h"
#include "net/KQSecurityContext.h"
#include "platform/Bundle.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/MarketClock.h"
#include "support/LocalMarketStart.h"
#include "support/RecordingAlerts.h"
#include "support/TradeEnvironments.h"
#include "support/TradeSessionsEnd.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqLogin.h"
#include "trade/messages/ResLogin.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/controls/JQWInputPasswordView.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>
#include <future>

namespace kq {
namespace {

using namespace std::chrono_literals;
using localmarket::BrokerSettings;

// Starts a local broker for each test but no session: a test that needs one calls
// loginHeldForCode, and one about a missing session leaves it out.
class HeldLoginPanelsTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUser::defaultUser().setStatus(2);
        std::string error;
        m_market = test::startLocalMarket(m_dir / "lm", &error);
        ASSERT_TRUE(m_market) << error;
        m_desk = m_market->broker();
        // Logins are encrypted for the broker just started, whose modulus goes into the
        // process-wide settings until TearDown empties them.
        KQSecurityContext::Settings keys;
        keys.modulusHex = m_desk->modulusHex();
        KQSecurityContext::setDefaultSettings(keys);
        AlertPresenter::setShared(m_alerts);
    }

    void TearDown() override {
        // The sessions end before the market stops, while their peer is still there. m_desk is
        // null when SetUp failed before the broker was up.
        test::endTradeSessions(m_sessions, m_desk ? &m_desk->peer() : nullptr);
        AlertPresenter::setShared(nullptr);
        KQSecurityContext::setDefaultSettings({});
        if (m_market) m_market->stop();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    // Gives the first account with this way of logging in, or an empty string when the broker has
    // none.
    std::string accountOf(BrokerSettings::LoginRoute route) const {
        for (const auto& [account, its] : m_desk->settings().accounts()) {
            if (its == route) return account;
        }
        return {};
    }

    // Logs the account in as far as the back office lets it without a code, as the trade login does before it
    // opens the panel: the account stored with its pending request, the broker current.
    void loginHeldForCode(BrokerSettings::LoginRoute route) {
        // A failed ASSERT below ends this function but not the test, which would go on without a
        // stored account.
        const std::string org = m_desk->settings().org;
        std::string message;
        ASSERT_TRUE(m_sessions.creatTradeProxyForOrg(
            org, *ServerHost::serverWithHost("127.0.0.1", m_desk->port()), &message))
            << message;
        const auto session = m_sessions.getTradeComObject(org);
        auto request = std::make_shared<ReqLogin>();
        request->setUser_id(accountOf(route));
        request->setPassword(m_desk->settings().password);
        request->setMsgnum(session->nextMsgnum());
        // The login blocks until it ends, so it gets its own thread and this one keeps pumping
        // events meanwhile.
        auto sent = std::async(std::launch::async, [&] { return session->tradeLogins(request); });
        ASSERT_TRUE(
            test::pumpEventsUntil([&] { return sent.wait_for(0s) == std::future_status::ready; }, 20s));
        // A login that waits for a code counts as not logged in, so false is the right answer
        // here.
        ASSERT_FALSE(sent.get());
        auto account = std::make_shared<UserTradeAccountInfor>();
        account->setOrg(org);
        account->setLoginAccount(accountOf(route));
        account->setTradepassword(m_desk->settings().password);
        account->setLoginReq(request);
        // Order matters for the caller: the account must be stored and its broker current before a
        // panel is built, since the panel is handed only the user and the sessions.
        AppUser::defaultUser().setTradeUserForKey(account, org);
        AppUser::defaultUser().setCurrTradeOrg(org);
    }

    // The number of alerts is the total since the test began, not the number of new ones. Both
    // conditions are needed, as the end of loading alone does not show that the alert was
    // recorded. False means that 20 s went by.
    bool waitForOutcome(DoubleAuthenticationViewController& panel, size_t alerts) {
        return test::pumpEventsUntil([&] { return !panel.isLoading() && m_alerts->texts.size() >= alerts; },
                                     20s);
    }

    // The test's own registry, as the shell hands the login screens the process's.
    TradeInstancetype m_sessions;
    std::unique_ptr<localmarket::LocalMarket> m_market;
    // Taken from m_market, not owned here.
    localmarket::BrokerDesk* m_desk = nullptr;
    std::shared_ptr<test::RecordingAlerts> m_alerts =
        std::make_shared<test::RecordingAlerts>(test::RecordingAlerts::kPanelAnswers);
};

TEST_F(HeldLoginPanelsTest, AWrongCodeKeepsThePanelTheRightOneLogsIn) {
    loginHeldForCode(BrokerSettings::LoginRoute::TwoFactor);
    DoubleAuthenticationViewController panel(m_sessions, AppUser::defaultUser(),
                                             AppSetting::defaultSetting());
    panel.view()->show();
    // The validity comes from the held login's reply.
    EXPECT_EQ(panel.getVerifyCodeButton()->text(), QStringLiteral("300秒内有效"));
    EXPECT_FALSE(panel.getVerifyCodeButton()->isEnabled());

    // The field is still empty at this point.
    panel.bindingButtonAction();
    EXPECT_TRUE(m_alerts->texts.empty()) << "an empty code sends nothing";
    EXPECT_FALSE(panel.isLoading());

    panel.verifyCodeTextField()->setText(QStringLiteral("111111"));
    panel.bindingButtonAction();
    EXPECT_TRUE(panel.isLoading());
    EXPECT_FALSE(panel.windowShouldClose()) << "no closing while the login is out";
    // The refusal gives the first alert of the test.
    ASSERT_TRUE(waitForOutcome(panel, 1));
    EXPECT_FALSE(panel.response()) << "a refused code keeps the panel open";
    EXPECT_TRUE(panel.bindingButton()->isEnabled());

    // The field still holds the six characters of the refused code. Typing into a full field
    // changes nothing, so the old code has to be cleared first.
    QTest::keyClicks(panel.verifyCodeTextField(), QStringLiteral("24681099"));
    EXPECT_EQ(panel.verifyCodeTextField()->text(), QStringLiteral("111111"));
    panel.verifyCodeTextField()->clear();
    // Of the eight characters typed the field keeps the first six, 246810, and this is the code
    // the broker accepts.
    QTest::keyClicks(panel.verifyCodeTextField(), QStringLiteral("24681099"));
    EXPECT_EQ(panel.verifyCodeTextField()->text(), QStringLiteral("246810")) << "cut to six characters";
    panel.bindingButtonAction();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return panel.response().has_value(); }, 20s));
    EXPECT_EQ(*panel.response(), DoubleAuthentication::kResponseDone);
    // Still the one alert of the refused code: success closes the panel without another.
    EXPECT_EQ(m_alerts->texts.size(), 1u);
}

// The address is the one the held login's reply names; the sending time is China time whatever the machine's
// zone, and the caption before the address is whole.
TEST_F(HeldLoginPanelsTest, SentTipGivesChinaTimeTheAddressAndAWholeCaption) {
    loginHeldForCode(BrokerSettings::LoginRoute::TwoFactor);
    // 13:30:05 UTC.
    MarketClock::setClock(std::make_shared<ManualClock>(),
                          std::chrono::system_clock::time_point(std::chrono::seconds(1782912605)));
    DoubleAuthenticationViewController panel(m_sessions, AppUser::defaultUser(),
                                             AppSetting::defaultSetting());
    panel.view()->show();
    // The tip's time was taken when the panel was shown, so the system clock can come back at once
    // and does not stay replaced for later tests.
    MarketClock::useSystemClock();
    EXPECT_EQ(panel.mobileTextField()->text(), QStringLiteral("+852 9***1234"));
    EXPECT_FALSE(panel.userNameLabel()->isHidden());
    // 13:30:05 UTC plus the 8 hours of China time is 21:30:05.
    EXPECT_TRUE(panel.tipsLabel2()->text().contains(QStringLiteral("21:30:05")))
        << panel.tipsLabel2()->text().toStdString();
    EXPECT_TRUE(panel.tipsLabel2()->text().contains(QStringLiteral("发送至手机")))
        << panel.tipsLabel2()->text().toStdString();
    const QLabel* caption = panel.userNameLabel();
    // A label cuts off text that is wider than itself, so the measured text must not exceed the
    // label's width.
    EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width());
    // The address begins no further left than the caption's right edge, so the two do not cover
    // each other.
    EXPECT_GE(panel.mobileTextField()->x(), caption->geometry().right());
}

// In English the code field's placeholder shows whole beside its caption, and each note takes the lines it
// needs inside the panel, the sending tip among them.
TEST_F(HeldLoginPanelsTest, InEnglishThePlaceholderAndTheNotesShowWhole) {
    // Made before the panel, whose texts are looked up while it is built and shown, and kept until
    // the test ends.
    const test::EnglishScreens english(m_dir / "resources");
    loginHeldForCode(BrokerSettings::LoginRoute::TwoFactor);
    DoubleAuthenticationViewController panel(m_sessions, AppUser::defaultUser(),
                                             AppSetting::defaultSetting());
    panel.view()->show();
    const QLineEdit* field = panel.verifyCodeTextField();
    // Fatal, because measuring a placeholder in another language would say nothing about the
    // English one.
    ASSERT_EQ(field->placeholderText(), QStringLiteral("Please enter the code"));
    // The placeholder must fit with 8 pixels to spare.
    EXPECT_LE(field->fontMetrics().horizontalAdvance(field->placeholderText()) + 8, field->width());
    const QLabel* caption = panel.verifyCodeLabel();
    EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width());
    EXPECT_LE(caption->geometry().right(), field->x());
    ASSERT_TRUE(panel.tipsLabel2()->text().contains(QStringLiteral("valid for")))
        << panel.tipsLabel2()->text().toStdString();
    for (const QLabel* tip : {panel.tipsLabel1(), panel.tipsLabel2()}) {
        // A wrapped note is whole when the height it needs at its width is there; a note on one
        // line when its text is no wider than the label.
        const bool whole = tip->wordWrap()
                               ? tip->heightForWidth(tip->width()) <= tip->height()
                               : tip->fontMetrics().horizontalAdvance(tip->text()) <= tip->width();
        EXPECT_TRUE(whole) << tip->text().toStdString();
        // Qt's bottom() is the last row inside a rectangle, y + height - 1, so the lowest row
        // allowed in the panel is its height less 1.
        EXPECT_LE(tip->geometry().bottom(), panel.view()->height() - 1) << tip->text().toStdString();
    }
    EXPECT_GE(panel.tipsLabel2()->y(), panel.tipsLabel1()->geometry().bottom());
    // Saves a picture when the environment names a folder for it; the result of saving is not
    // checked.
    if (const char* folder = std::getenv("KQ_SCREENSHOT_DIR")) {
        panel.view()->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/sms-panel-en.png"));
    }
}

TEST_F(HeldLoginPanelsTest, NewCodeRestartsCountdownAndNamesWhereItWent) {
    loginHeldForCode(BrokerSettings::LoginRoute::TwoFactor);
    DoubleAuthenticationViewController panel(m_sessions, AppUser::defaultUser(),
                                             AppSetting::defaultSetting());
    panel.view()->show();
    // The action is called directly, as the button itself is disabled while the first countdown
    // runs.
    panel.getVerifyCodeButtonAction();
    // The back office describes where the code went.
    ASSERT_TRUE(test::pumpEventsUntil(
        [&] { return panel.mobileTextField()->text() == QStringLiteral("手机 +852 9***1234"); }, 20s));
    // Read as soon as the new reply has shown up, so the count is back at its full value.
    EXPECT_EQ(panel.getVerifyCodeButton()->text(), QStringLiteral("300秒内有效"));
    EXPECT_TRUE(panel.tipsLabel2()->text().contains(QStringLiteral("手机")));
    EXPECT_TRUE(panel.tipsLabel2()->text().contains(QStringLiteral("300")));
    EXPECT_TRUE(panel.userNameLabel()->isVisible());
}

using DoubleAuthenticationAloneTest = test::ScreenTest;

// The registry is empty, so there is no login reply to take a validity from and the panel counts
// from 60. The typed code is not sent either: the panel is not loading afterwards and can be
// closed at once.
TEST_F(DoubleAuthenticationAloneTest, NoSessionCountsFromSixtyAndSendsNothing) {
    AppUser::resetForTesting();
    const TradeInstancetype sessions;
    DoubleAuthenticationViewController panel(sessions, AppUser::defaultUser(), AppSetting::defaultSetting());
    panel.view()->show();
    EXPECT_EQ(panel.getVerifyCodeButton()->text(), QStringLiteral("60秒内有效"));
    panel.verifyCodeTextField()->setText(QStringLiteral("123456"));
    panel.bindingButtonAction();
    EXPECT_FALSE(panel.isLoading());
    EXPECT_TRUE(panel.windowShouldClose());
    EXPECT_EQ(panel.response(), DoubleAuthentication::kResponseClosed);
}

TEST(DoubleAuthenticationTest, CountdownsTipsAndOutcomes) {
    // A missing, empty, zero, negative, non-numeric or overflowing validity falls back to 180
    // seconds. A leading blank is accepted: " 120" gives 120.
    const struct {
        std::optional<std::string> text;
        int seconds;
    } countdowns[] = {{std::nullopt, 180}, {"", 180},  {"0", 180},    {"-5", 180},
                      {"abc", 180},        {"90", 90}, {" 120", 120}, {"99999999999999999999", 180}};
    for (const auto& c : countdowns) {
        EXPECT_EQ(DoubleAuthentication::countdownFromLoginReply(c.text), c.seconds)
            << c.text.value_or("<none>");
    }
    // The address decides the word: a mail address gives 邮箱, a phone number 手机. Time and seconds
    // go into the tip as they are passed.
    EXPECT_EQ(DoubleAuthentication::sentAtTip("d***o@example.com", 180, "09:30:00"),
              "2.短讯已于09:30:00发送至邮箱，验证码180秒内有效.");
    EXPECT_EQ(DoubleAuthentication::sentAtTip("+852 9***1234", 60, "09:30:00"),
              "2.短讯已于09:30:00发送至手机，验证码60秒内有效.");

    ResLogin reply;
    // A row with closeWith 0 tells the user something and gives no other result. The alert prefers
    // the broker's message; without one, VARO_110_00005 has a text of its own, another code such
    // as X_1 is named in the general text, and an empty code leaves the general text bare.
    const struct {
        const char* code;
        const char* message;
        bool timeout;
        int closeWith;
        std::optional<std::string> alert;
    } outcomes[] = {
        {"VARO_000_00001", "", false, DoubleAuthentication::kResponseChangePassword, std::nullopt},
        {"0", "", false, DoubleAuthentication::kResponseChangePassword, std::nullopt},
        {"VARO_000_00007", "", false, DoubleAuthentication::kResponseSetPassword, std::nullopt},
        {"VARO_110_00005", "", false, 0, "验证失败"},
        {"VARO_110_00005", "code expired", false, 0, "code expired"},
        {"X_1", "", false, 0, "登录服务器失败：X_1(X_1)"},
        {"", "", false, 0, "登录服务器失败"},
        {"VARO_010_00007", "登录超时，无法登录服务器！", true, DoubleAuthentication::kResponseTimedOut,
         "登录超时，无法登录服务器！"},
    };
    for (const auto& c : outcomes) {
        // One reply object serves all the rows, so each sets all three fields; a time-out left
        // from another row would change the outcome.
        reply.setStrresult(std::string(c.code));
        reply.setErr_msg(std::string(c.message));
        reply.setTimeout(c.timeout);
        const auto outcome = DoubleAuthentication::loginOutcome(false, &reply);
        EXPECT_EQ(outcome.closeWith, c.closeWith) << c.code;
        EXPECT_EQ(outcome.alert, c.alert) << c.code;
    }
    // A login that succeeded is done whatever the reply says: this one still carries the time-out
    // of the last row.
    EXPECT_EQ(DoubleAuthentication::loginOutcome(true, &reply).closeWith,
              DoubleAuthentication::kResponseDone);
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

// Unbinding goes through the same panel and button as the login, but setType turns the confirm
// into an unbind request.
TEST_F(HeldLoginPanelsTest, UnbindModeAsksACodeThenUnbindsOnce) {
    loginHeldForCode(BrokerSettings::LoginRoute::TwoFactor);
    const auto account = AppUser::defaultUser().findTradeUser(m_desk->settings().org);
    // loginHeldForCode fills in the login account but not this field, so the test copies it over.
    account->setAe_account(account->loginAccount());
    bool completed = false;
    DoubleAuthenticationViewController panel(m_sessions, AppUser::defaultUser(),
                                             AppSetting::defaultSetting());
    // Type and completion are set before show(), because in unbind mode the panel asks for a code
    // as soon as it opens.
    panel.setType(DoubleAuthenticationViewController::kTypeUnbind);
    panel.setCompletion([&](bool unbound) {
        completed = unbound;
        EXPECT_FALSE(panel.response()) << "the completion runs before the panel closes";
    });
    panel.view()->show();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !panel.mobileTextField()->text().isEmpty(); }, 20s))
        << "unbind mode asks for a code at once";

    panel.bindingButtonAction();
    EXPECT_FALSE(panel.isLoading()) << "an empty code sends nothing";
    // A code of the right length but the wrong value does reach the broker, unlike the empty one,
    // and comes back with an alert.
    panel.verifyCodeTextField()->setText(QStringLiteral("000000"));
    panel.bindingButtonAction();
    ASSERT_TRUE(waitForOutcome(panel, 1));
    EXPECT_EQ(m_alerts->texts.back(), "验证码错误");
    EXPECT_FALSE(panel.response());

    // The code comes from the broker's own settings, so the test follows them if they change.
    panel.verifyCodeTextField()->setText(QString::fromStdString(m_desk->settings().otpCode));
    panel.bindingButtonAction();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return panel.response().has_value(); }, 20s));
    EXPECT_EQ(*panel.response(), DoubleAuthentication::kResponseDone);
    // The flag holds what the completion was told, so it stays false when the completion did not
    // run or reported a failure.
    EXPECT_TRUE(completed);
}

// In English the unbind panel names where the code went in English: the broker's "手机 +852 9***1234" reads
// "Mobile +852 9***1234" (the word from the table), in Chinese as sent.
TEST_F(HeldLoginPanelsTest, TheUnbindPanelNamesTheAddressInEnglish) {
    const test::EnglishScreens english(m_dir / "resources");
    loginHeldForCode(BrokerSettings::LoginRoute::TwoFactor);
    DoubleAuthenticationViewController panel(m_sessions, AppUser::defaultUser(),
                                             AppSetting::defaultSetting());
    panel.setType(DoubleAuthenticationViewController::kTypeUnbind);
    panel.view()->show();
    // The address is empty until the broker's answer to the code request arrives, so the test
    // waits for text before it reads the language.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !panel.mobileTextField()->text().isEmpty(); }, 20s));
    const QString address = panel.mobileTextField()->text();
    EXPECT_FALSE(StringUtils::isIncludeChinese(address.toStdString())) << address.toStdString();
    EXPECT_TRUE(address.startsWith(QStringLiteral("Mobile "))) << address.toStdString();
    test::saveShot(*panel.view(), "unbind-panel-en");
    // From here on the language is Chinese, though the panel is still open: addressText goes by
    // the language at the time of the call.
    Bundle::setPreferredLanguage("zh-Hans");
    EXPECT_EQ(DoubleAuthentication::addressText("手机 +852 9***1234"), "手机 +852 9***1234");
    // An address without a leading word has nothing to translate and comes back unchanged.
    EXPECT_EQ(DoubleAuthentication::addressText("+852 9***1234"), "+852 9***1234");
}

// The lock of the settings' change-password tab shows for a logged-in account only, and opens the two-factor
// panel in its unbind mode, which unbinds the device once the right code is typed.
TEST_F(HeldLoginPanelsTest, TheChangeFormsLockUnbindsTheDevice) {
    loginHeldForCode(BrokerSettings::LoginRoute::TwoFactor);
    const std::string org = m_desk->settings().org;
    const auto account = AppUser::defaultUser().findTradeUser(org);
    account->setAe_account(account->loginAccount());
    AppUser::defaultUser().setLedrinox(true);
    // The first two rows each miss one condition: type 3 without a login, then a login with type
    // 1. The lock shows when both hold.
    const struct {
        int createType;
        bool loggedIn;
        bool lockShown;
    } cases[] = {{3, false, false}, {1, true, false}, {3, true, true}};
    for (const auto& c : cases) {
        // The login state is set before the form is built and shown, since the form's look depends
        // on it.
        account->setBTradeLogin(c.loggedIn);
        ModifyTradePasswordViewController form(test::tradeLoginEnvironment(m_sessions));
        form.setCreateType(c.createType);
        form.setResetType("0");
        form.setOrg(org);
        form.setTitle("交易登录密码");
        form.view()->show();
        EXPECT_EQ(form.lockButton()->isVisible(), c.lockShown) << c.createType << c.loggedIn;
        EXPECT_EQ(form.lockTipsLabel()->isVisible(), c.lockShown) << c.createType << c.loggedIn;
    }

    // The last row of the table left the account logged in, so this form has a lock to click.
    ModifyTradePasswordViewController form(test::tradeLoginEnvironment(m_sessions));
    form.setCreateType(3);
    form.setResetType("0");
    form.setOrg(org);
    form.setTitle("交易登录密码");
    form.view()->show();
    EXPECT_EQ(form.lockTipsLabel()->text(), localizedText("点击锁按钮以进行解绑设备"));
    test::saveShot(*form.view(), "change-form-lock");
    // Counts the unbind requests in the broker's record anew at each call, so the same function
    // serves before and after the second attempt.
    const auto roots = [&] {
        const auto all = m_desk->peer().requestRoots();
        return std::count(all.begin(), all.end(), "unbind");
    };
    // Found by the driver's first step and used by its second, so both live outside the steps.
    QWidget* panel = nullptr;
    QLineEdit* code = nullptr;
    // The steps are set up before the click on the lock, because the click runs the modal panel
    // and does not return while it is open. A step that returns false is tried again later; true
    // moves on to the next.
    test::StepDriver driver({
        [&] {
            // The panel asks for a code at once: the address it went to shows.
            panel = ModalLoop::modalWindow();
            if (!panel) return false;
            code = panel->findChild<QLineEdit*>();
            // The address shows once the broker has answered the code request; confirming before
            // that would be too early.
            for (QLabel* label : panel->findChildren<QLabel*>()) {
                if (label->text().contains(QStringLiteral("9***1234"))) return code != nullptr;
            }
            return false;
        },
        [&] {
            code->setText(QString::fromStdString(m_desk->settings().otpCode));
            // The panel is known here only as a widget, so its confirm button is found by its
            // title.
            for (XQButton* button : panel->findChildren<XQButton*>()) {
                if (button->attributedTitle().string() == localizedText("确定")) button->click();
            }
            return true;
        },
    });
    // Returns when the modal panel has closed, so the driver's steps must be through by the next
    // line.
    form.lockButton()->click();
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(roots(), 1);
    // Looks for the exact text in the labels of every prompt in any top-level window; whether the
    // prompt is visible is not asked.
    const auto shownPrompt = [](const QString& text) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (XQPromptView* prompt : window->findChildren<XQPromptView*>()) {
                for (QLabel* label : prompt->findChildren<QLabel*>()) {
                    if (label->text() == text) return true;
                }
            }
        }
        return false;
    };
    ASSERT_TRUE(test::pumpEventsUntil([&] { return shownPrompt(localizedText("解绑设备成功")); }, 20s));

    // Logged out meanwhile: no panel, and the prompt says why.
    account->setBTradeLogin(false);
    form.view()->activateWindow();
    QApplication::setActiveWindow(form.view());
    // The form was opened while logged in and still has its lock, so the action itself has to
    // check the login again.
    form.lockButtonAction();
    EXPECT_EQ(ModalLoop::modalWindow(), nullptr);
    EXPECT_TRUE(shownPrompt(localizedText("未登录交易账户")));
    // Still the one request from before: the second attempt did not reach the broker.
    EXPECT_EQ(roots(), 1);
}

TEST_F(HeldLoginPanelsTest, SetTradePasswordChecksThenSetsOnce) {
    loginHeldForCode(BrokerSettings::LoginRoute::SetPassword);
    const auto account = AppUser::defaultUser().findTradeUser(m_desk->settings().org);
    // The helper leaves this field unset, so the test fills it with the login account.
    account->setTradeaccount(account->loginAccount());
    JZVForgetPasswordViewController panel(m_desk->settings().org, m_sessions, AppUser::defaultUser());
    panel.setTitle("设置交易密码");
    panel.view()->show();
    auto* form = panel.chgPWDView();
    // Replaces both texts at once, so an attempt does not depend on what the previous one left in
    // the fields.
    const auto typeBoth = [&](const char* first, const char* second) {
        form->newPassword()->textField()->setText(QString::fromUtf8(first));
        form->confirmPassword()->textField()->setText(QString::fromUtf8(second));
    };
    EXPECT_EQ(form->title(), QStringLiteral("设置交易密码"));
    typeBoth("654321", "");
    EXPECT_FALSE(form->submitButton()->isEnabled()) << "both inputs are needed";

    // The two differ in the last digit. The button asks only that both inputs hold text; whether
    // they match is checked at the click.
    typeBoth("654321", "654320");
    EXPECT_TRUE(form->submitButton()->isEnabled());
    form->submitButton()->click();
    ASSERT_EQ(m_alerts->texts, std::vector<std::string>{"两次输入的新密码不一致"});
    EXPECT_EQ(form->newPassword()->stringValue(), QStringLiteral("654321")) << "texts are kept";
    // The mismatch was found on the client, so no request is under way.
    EXPECT_FALSE(form->isloading());

    typeBoth("123", "123");  // only the back office refuses a password
    form->submitButton()->click();
    EXPECT_TRUE(form->isloading());
    EXPECT_FALSE(panel.windowShouldClose()) << "no closing while the request is out";
    // Two in total: the mismatch above and now the broker's refusal of the three-character
    // password.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return m_alerts->texts.size() == 2; }, 20s));
    EXPECT_EQ(m_alerts->texts.back(), "新密码须为6至32个字符");
    EXPECT_FALSE(form->isloading());
    // A refused password leaves the panel open for the next attempt.
    EXPECT_FALSE(panel.response());

    typeBoth("654321", "654321");
    form->submitButton()->click();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return panel.response().has_value(); }, 20s));
    EXPECT_EQ(*panel.response(), 1);
    // Success closes the panel with its response and adds no alert to the two before.
    EXPECT_EQ(m_alerts->texts.size(), 2u);
}

// No login is made and the broker's name is unknown to the registry, so the panel has no session
// to send the password over.
TEST_F(HeldLoginPanelsTest, SetTradePasswordWithoutASessionSaysSo) {
    JZVForgetPasswordViewController panel("NOSUCHORG", m_sessions, AppUser::defaultUser());
    panel.view()->show();
    panel.chgPWDView()->newPassword()->textField()->setText(QStringLiteral("654321"));
    panel.chgPWDView()->confirmPassword()->textField()->setText(QStringLiteral("654321"));
    // Two equal passwords get past the checks on the inputs, so the missing session is what stops
    // the request.
    panel.submitButtonAction();
    EXPECT_EQ(m_alerts->texts, std::vector<std::string>{"未登录交易账户"});
    EXPECT_FALSE(panel.chgPWDView()->isloading());
    // With nothing under way the panel may close, and closing it this way gives 0, not the 1 of a
    // password that was set.
    EXPECT_TRUE(panel.windowShouldClose());
    EXPECT_EQ(panel.response(), 0);
}

}  // namespace
}  // namespace kq
