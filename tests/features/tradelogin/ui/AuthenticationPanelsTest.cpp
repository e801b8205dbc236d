#include "ScreenTest.h"

#include "EnglishScreens.h"

#include "features/tradelogin/core/DoubleAuthentication.h"
#include "features/tradelogin/core/InputTradePassword.h"
#include "features/tradelogin/core/KQTradeLogin.h"
#include "features/tradelogin/ui/ForgetPasswordViewController.h"
#include "features/tradelogin/ui/JQWInputTradePasswordVC.h"
#include "features/tradelogin/ui/JWX2faVC.h"
#include "features/tradelogin/ui/JZVChangePasswordView.h"
#include "features/tradelogin/ui/ModifyTradePasswordViewController.h"
#include "features/tradelogin/ui/ZuvaRozar2faViewController.h"
#include "foundation/AlertPresenter.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/ServerHost.h"
#include "foundation/StringUtils.h"
#include "foundation/UserTradeAccountInfor.h"
#include "localmarket/BrokerDesk.h"
#include "localmarket/BrokerFundsDesk.h"
#include "localmarket/LocalMarket.h"
#include "net/KQSecurityContext.h"
#include "peers/TradeServerPeer.h"
#include "platform/Bundle.h"
#include "support/LocalMarketStart.h"
#include "support/RecordingAlerts.h"
#include "support/TradeEnvironments.h"
#include "support/TradeSessionsEnd.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqLogin.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/controls/JQWInputPasswordView.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <future>
#include <optional>

namespace kq {
namespace {

using namespace std::chrono_literals;
using Route = localmarket::BrokerSettings::LoginRoute;

class AuthenticationPanelsTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUser::defaultUser().setStatus(2);
        std::string error;
        m_market = test::startLocalMarket(m_dir / "lm", &error);
        ASSERT_TRUE(m_market) << error;
        m_desk = m_market->broker();
        KQSecurityContext::Settings keys;
        keys.modulusHex = m_desk->modulusHex();
        KQSecurityContext::setDefaultSettings(keys);
        AlertPresenter::setShared(m_alerts);
    }

    void TearDown() override {
        test::endTradeSessions(m_sessions, m_desk ? &m_desk->peer() : nullptr);
        AlertPresenter::setShared(nullptr);
        KQSecurityContext::setDefaultSettings({});
        if (m_market) m_market->stop();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    std::string accountOf(Route route) const {
        for (const auto& [account, its] : m_desk->settings().accounts()) {
            if (its == route) return account;
        }
        return {};
    }
    std::string org() const { return m_desk->settings().org; }
    size_t sent(std::string_view root) const {
        const auto roots = m_desk->peer().requestRoots();
        return static_cast<size_t>(std::count(roots.begin(), roots.end(), root));
    }

    // Logs the account in as far as the back office lets it, as the trade login does before it opens a
    // panel: the account stored with its sent request, the broker current.
    void holdLogin(Route route, bool loggedIn) {
        std::string message;
        ASSERT_TRUE(m_sessions.creatTradeProxyForOrg(
            org(), *ServerHost::serverWithHost("127.0.0.1", m_desk->port()), &message))
            << message;
        const auto session = m_sessions.getTradeComObject(org());
        auto request = std::make_shared<ReqLogin>();
        request->setUser_id(accountOf(route));
        request->setPassword(m_desk->settings().password);
        auto done = std::async(std::launch::async, [&] { return session->tradeLogins(request); });
        ASSERT_TRUE(
            test::pumpEventsUntil([&] { return done.wait_for(0s) == std::future_status::ready; }, 60s));
        ASSERT_EQ(done.get(), loggedIn);
        auto account = std::make_shared<UserTradeAccountInfor>();
        account->setOrg(org());
        account->setLoginAccount(accountOf(route));
        account->setTradeaccount(accountOf(route));
        account->setAe_account(accountOf(route));
        account->setTradepassword(m_desk->settings().password);
        account->setLoginReq(request);
        account->setBTradeLogin(true);
        AppUser::defaultUser().setTradeUserForKey(account, org());
        AppUser::defaultUser().setCurrTradeOrg(org());
    }

    // The test's own registry, as the shell hands the login screens the process's.
    TradeInstancetype m_sessions;
    std::unique_ptr<localmarket::LocalMarket> m_market;
    localmarket::BrokerDesk* m_desk = nullptr;
    std::shared_ptr<test::RecordingAlerts> m_alerts =
        std::make_shared<test::RecordingAlerts>(test::RecordingAlerts::kPanelAnswers);
};

TEST_F(AuthenticationPanelsTest, TokenPanelSendsAsTypedAndEndsOnce) {
    holdLogin(Route::Token, false);
    JWX2faVC panel(m_sessions, AppUser::defaultUser(), AppSetting::defaultSetting());
    panel.view()->show();
    test::saveShot(*panel.view(), "token-panel");
    EXPECT_EQ(panel.tipsLabel()->text(), QStringLiteral("请输入显示在保安编码软件上的一次性密码："));

    const size_t before = sent("login");
    panel.confirmAction();
    EXPECT_FALSE(panel.isLoading()) << "an empty password sends nothing";
    EXPECT_EQ(sent("login"), before);

    // Hostile input goes out as typed and the back office refuses it; the panel stays for another try.
    for (const QString& hostile : {QString(1000, QChar('7')), QStringLiteral("12\t\x01"
                                                                             "34")}) {
        panel.textField()->setText(hostile);
        panel.confirmAction();
        EXPECT_TRUE(panel.isLoading());
        EXPECT_FALSE(panel.windowShouldClose()) << "no closing while the login is out";
        ASSERT_TRUE(test::pumpEventsUntil([&] { return !panel.isLoading(); }, 60s));
        EXPECT_FALSE(panel.response());
        EXPECT_EQ(panel.textField()->text(), hostile) << "the field keeps what was typed";
        EXPECT_TRUE(panel.confirmButton()->isEnabled());
    }
    // A pasted newline does not reach the one-line field.
    panel.textField()->clear();
    panel.textField()->insert(QStringLiteral("12\n34"));
    EXPECT_FALSE(panel.textField()->text().contains(QChar('\n')));

    panel.textField()->setText(QString::fromStdString(m_desk->tokenCodeAt(m_desk->now())));
    panel.confirmAction();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return panel.response().has_value(); }, 60s));
    EXPECT_EQ(*panel.response(), DoubleAuthentication::kResponseDone);
}

TEST_F(AuthenticationPanelsTest, ZuvaRozarPanelPicksChannelCountsAndLogsIn) {
    holdLogin(Route::TwoFactorSent, false);
    ZuvaRozar2faViewController panel(m_sessions, AppUser::defaultUser(), AppSetting::defaultSetting());
    panel.view()->show();
    EXPECT_EQ(panel.channelButton()->text(), QStringLiteral("移动电话"));
    EXPECT_EQ(panel.addressButton()->text(), QStringLiteral("+852 9***1234"));
    test::saveShot(*panel.view(), "zuvarozar-panel");

    const size_t before = sent("login");
    panel.confirmAction();
    panel.adderssTextField()->setText(QStringLiteral("246810"));
    panel.confirmAction();  // no code asked for yet
    EXPECT_FALSE(panel.isLoading());
    EXPECT_EQ(sent("login"), before);

    panel.CitemAction(QStringLiteral("电邮"));
    EXPECT_EQ(panel.EMcur(), ZuvaRozar2fa::kChannelEmail);
    EXPECT_EQ(panel.addressButton()->text(), QStringLiteral("d***o@example.com"));
    panel.resendAction();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !panel.resendButton()->isEnabled(); }, 10s));
    EXPECT_EQ(panel.resendButton()->text(), QStringLiteral("60秒内有效"));
    test::saveShot(*panel.view(), "zuvarozar-panel-counting");

    panel.adderssTextField()->setText(QStringLiteral("246810"));
    panel.confirmAction();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return panel.response().has_value(); }, 60s));
    EXPECT_EQ(*panel.response(), DoubleAuthentication::kResponseDone);
}

// The code panel's fixed-width channel selector and code field hold their texts whole in either language:
// both channel names, the address and the placeholder.
TEST_F(AuthenticationPanelsTest, TheCodePanelsSelectorsAndHintShowWhole) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        std::optional<test::EnglishScreens> inEnglish;
        if (english) inEnglish.emplace(m_dir / "resources");
        // A fresh login each time: the panel names the reply's channels in the language of its first showing.
        m_sessions.disconnectAllTradeServers();
        ASSERT_TRUE(test::pumpEventsUntil([&] { return !m_sessions.getTradeComObject(org()); }));
        holdLogin(Route::TwoFactorSent, false);
        ZuvaRozar2faViewController panel(m_sessions, AppUser::defaultUser(), AppSetting::defaultSetting());
        panel.view()->show();
        QApplication::processEvents();
        // The style's frame and margins inside a button or a field.
        constexpr int kInner = 8;
        const QLineEdit* field = panel.adderssTextField();
        EXPECT_EQ(StringUtils::isIncludeChinese(field->placeholderText().toStdString()), !english);
        EXPECT_TRUE(test::showsWhole(field->fontMetrics(), field->placeholderText(), field->width() - kInner))
            << field->placeholderText().toStdString() << " in " << field->width();
        for (const char* channel : {"移动电话", "电邮"}) {
            panel.CitemAction(localizedText(channel));
            for (const QPushButton* button : {panel.channelButton(), panel.addressButton()}) {
                ASSERT_FALSE(button->text().isEmpty()) << channel;
                EXPECT_EQ(StringUtils::isIncludeChinese(button->text().toStdString()),
                          !english && button == panel.channelButton());
                EXPECT_TRUE(test::showsWhole(button->fontMetrics(), button->text(), button->width() - kInner))
                    << button->text().toStdString() << " in " << button->width();
            }
        }
        test::saveShot(*panel.view(), english ? "zuvarozar-panel-en" : "zuvarozar-panel-zh");
    }
}

// The code panel's tip is the broker's, for the user: in either language it tells where the code went and
// names no file or setting of the machine that serves the demo broker.
TEST_F(AuthenticationPanelsTest, TheCodePanelsTipSpeaksToTheUser) {
    AppUser::defaultUser().setTrade_env(m_desk->settings().env);
    auto config = std::make_shared<JQWTradeConfig>();
    config->setOrg(org());
    ASSERT_TRUE(config->readFromDic(m_desk->tradeConfig()));
    AppUser::defaultUser().setTradeConfigForOrg(config, org());
    AppUser::defaultUser().setCurrTradeOrg(org());
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        const test::ScreensInLanguage language(english, m_dir / "resources");
        ZuvaRozar2faViewController panel(m_sessions, AppUser::defaultUser(), AppSetting::defaultSetting());
        panel.view()->show();
        QApplication::processEvents();
        const QLabel* tips = panel.tipsLabel();
        ASSERT_NE(tips, nullptr);
        const std::string text = tips->text().toStdString();
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(StringUtils::isIncludeChinese(text), !english) << text;
        for (const char* word : {"localmarket", ".ini", "otpCode"})
            EXPECT_EQ(text.find(word), std::string::npos) << text;
        EXPECT_LE(tips->heightForWidth(tips->width()), tips->height()) << text;
        test::saveShot(*panel.view(), english ? "zuvarozar-tip-en" : "zuvarozar-tip-zh");
    }
    AppUser::defaultUser().setTradeConfigForOrg(nullptr, org());
    AppUser::defaultUser().setCurrTradeOrg(std::nullopt);
}

// The change form of the public edition, broker row included, shows every text whole in both languages, and
// in English speaks English: captions and placeholders from the table ("券商名称", "请输入新密码" were left),
// and the title the trade login gives its forced change ("修改密码" was left).
TEST_F(AuthenticationPanelsTest, TheChangeFormIsWholeInBothLanguages) {
    const auto expectWhole = [this](bool english) {
        AppUser::defaultUser().setLedrinox(true);
        ModifyTradePasswordViewController form(test::tradeLoginEnvironment(m_sessions));
        form.setCreateType(1);
        form.setResetType("0");
        form.setOrg(org());
        form.setTitle(LocalizedString(KQTradeLogin::kTitleModifyPassword));
        form.view()->show();
        QApplication::processEvents();
        int checked = 0;
        for (const QWidget* child : form.view()->findChildren<QWidget*>()) {
            if (!child->isVisible()) continue;
            QString text;
            int room = child->width();
            if (const auto* label = qobject_cast<const QLabel*>(child)) {
                text = label->text();
            } else if (const auto* field = qobject_cast<const QLineEdit*>(child)) {
                text = field->placeholderText();
                room -= 8;  // the field's frame and margins
            } else if (const auto* button = qobject_cast<const QPushButton*>(child)) {
                text = button->text();
            }
            if (text.isEmpty()) continue;
            ++checked;
            if (english) {
                EXPECT_FALSE(StringUtils::isIncludeChinese(text.toStdString())) << text.toStdString();
            }
            EXPECT_TRUE(test::showsWhole(child->fontMetrics(), text, room))
                << text.toStdString() << " in " << room;
        }
        EXPECT_GE(checked, 9);
        const QString title = english ? QStringLiteral("Change password") : QStringLiteral("修改密码");
        const auto labels = form.view()->findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                [&title](const QLabel* label) { return label->text() == title; }));
        test::saveShot(*form.view(), english ? "change-form-en" : "change-form-zh");
        // What the trade login says once the forced change ends, either way.
        for (const std::string_view key :
             {KQTradeLogin::kTextPasswordChanged, KQTradeLogin::kTextPasswordNotChanged}) {
            EXPECT_EQ(StringUtils::isIncludeChinese(LocalizedString(key)), !english) << key;
        }
    };
    {
        SCOPED_TRACE("Chinese");
        expectWhole(false);
    }
    SCOPED_TRACE("English");
    const test::EnglishScreens english(m_dir / "resources");
    expectWhole(true);
}

TEST_F(AuthenticationPanelsTest, ChangeFormInBothModes) {
    holdLogin(Route::ForcedChange, false);
    {
        ModifyTradePasswordViewController form(test::tradeLoginEnvironment(m_sessions));
        form.setCreateType(1);
        form.setResetType("0");
        form.setOrg(org());
        form.setTitle("修改密码");
        form.view()->show();
        test::saveShot(*form.view(), "change-form-panel");
        form.oldpasswordTextField()->setText(QStringLiteral("888888"));
        form.newpasswordTextField()->setText(QStringLiteral("123456"));
        form.comfirmpasswordTextField()->setText(QStringLiteral("123457"));
        const size_t before = sent("change_password");
        form.confirmButtonClicked();
        EXPECT_FALSE(form.isLoading());
        EXPECT_TRUE(form.newpasswordTextField()->text().isEmpty());
        EXPECT_TRUE(form.comfirmpasswordTextField()->text().isEmpty());
        EXPECT_EQ(sent("change_password"), before);

        form.newpasswordTextField()->setText(QStringLiteral("135791"));
        form.comfirmpasswordTextField()->setText(QStringLiteral("135791"));
        form.confirmButtonClicked();
        EXPECT_TRUE(form.isLoading());
        EXPECT_FALSE(form.windowShouldClose());
        ASSERT_TRUE(test::pumpEventsUntil([&] { return form.response().has_value(); }, 60s));
        EXPECT_EQ(*form.response(), 1);
        EXPECT_TRUE(form.oldpasswordTextField()->text().isEmpty());
    }
    ModifyTradePasswordViewController tab(test::tradeLoginEnvironment(m_sessions));
    tab.setCreateType(3);
    tab.setResetType("1");
    tab.setTitle("交易密码");
    tab.view()->show();
    EXPECT_FALSE(tab.promptLabel()->isVisible()) << "a trade-password tab asks for no new login";
    test::saveShot(*tab.view(), "change-form-settings-tab");
}

// The settings' security tab holds the form in a tab page that its window sizes to fit: the form must ask for
// its whole height, or its buttons fall below the page.
TEST_F(AuthenticationPanelsTest, ChangeFormInATabPageKeepsItsButtonsInView) {
    ModifyTradePasswordViewController form(test::tradeLoginEnvironment(m_sessions));
    form.setCreateType(3);
    form.setResetType("0");
    form.setTitle("交易登录密码");
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* tabs = new QTabWidget(&window);
    column->addWidget(tabs);
    tabs->addTab(form.view(), QStringLiteral("交易登录密码"));
    window.adjustSize();
    window.show();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return form.confirmButton()->isVisible(); }));
    QWidget* page = form.view();
    for (QPushButton* button : {form.confirmButton(), form.cleanButton()}) {
        const QRect inPage(button->mapTo(page, QPoint(0, 0)), button->size());
        EXPECT_TRUE(page->rect().contains(inPage))
            << inPage.y() << " in a page " << page->height() << " high";
    }
}

TEST_F(AuthenticationPanelsTest, TradePasswordPromptRightAndNoneSet) {
    holdLogin(Route::Plain, true);
    {
        JQWInputTradePasswordVC prompt(org(), m_sessions, AppUser::defaultUser());
        prompt.setTitle("请输入交易密码");
        prompt.view()->show();
        test::saveShot(*prompt.view(), "trade-password-prompt");
        EXPECT_FALSE(prompt.chgPWDView()->submitButton()->isEnabled());
        prompt.chgPWDView()->newPassword()->textField()->setText(QStringLiteral("888888"));
        EXPECT_TRUE(prompt.chgPWDView()->submitButton()->isEnabled());
        prompt.submitButtonAction();
        EXPECT_FALSE(prompt.windowShouldClose());
        ASSERT_TRUE(test::pumpEventsUntil([&] { return prompt.response().has_value(); }, 60s));
        EXPECT_EQ(*prompt.response(), InputTradePassword::kResponseDone);
        EXPECT_FALSE(prompt.encryptTradePassword().empty());
    }
    m_sessions.disconnectAllTradeServers();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !m_sessions.getTradeComObject(org()); }));
    holdLogin(Route::NoTradePassword, true);
    JQWInputTradePasswordVC prompt(org(), m_sessions, AppUser::defaultUser());
    prompt.view()->show();
    prompt.chgPWDView()->newPassword()->textField()->setText(QStringLiteral("888888"));
    prompt.submitButtonAction();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return prompt.response().has_value(); }, 60s));
    EXPECT_EQ(*prompt.response(), InputTradePassword::kResponseNoTradePassword);
    EXPECT_TRUE(m_alerts->texts.empty()) << "no alert: the set-password panel comes next";
}

TEST_F(AuthenticationPanelsTest, ResetFormOfEachBrokerAndItsLinkEnds) {
    const auto site = ServerHost::serverWithHost("127.0.0.1", m_desk->port());
    for (const char* broker : {"KJQ", "QVB", "QJV", "WJX", "ZQK"}) {
        SCOPED_TRACE(broker);
        ForgetPasswordViewController form(*ForgetPasswordForm::kindOfOrg(broker), broker, site,
                                          AppSetting::defaultSetting());
        form.setTitle("重置密码");
        form.view()->show();
        test::saveShot(*form.view(), std::string("reset-form-") + broker);
    }
    ForgetPasswordViewController form(ForgetPasswordForm::Kind::KJQ, "KJQ", site,
                                      AppSetting::defaultSetting());
    form.setTitle("重置密码");
    form.view()->show();
    EXPECT_EQ(form.verifyTypePopButton()->count(), 5);
    form.birthTextField()->setFocus();
    QTest::keyClicks(form.birthTextField(), QStringLiteral("19800102"));
    EXPECT_EQ(form.birthTextField()->text(), QStringLiteral("1980-01-02"));
    const size_t accepted = m_desk->peer().acceptedCount();
    form.okButtonAction();  // the account is missing: nothing goes out
    EXPECT_EQ(m_desk->peer().acceptedCount(), accepted);
    form.accountTextField()->setText(QString::fromStdString(m_desk->settings().account));
    form.idcardTextField()->setText(QString::fromLatin1(localmarket::BrokerFundsDesk::kDemoIdNumber));
    form.emailTextField()->setText(QStringLiteral("demo@example.com"));
    form.okButtonAction();
    // The form closes itself two seconds after the reset, and its link goes with it.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return form.isClosed(); }, 60s));
    EXPECT_TRUE(m_desk->peer().waitForOpenConnectionsAtMost(0, 30s));
    EXPECT_TRUE(form.accountTextField()->text().isEmpty());
}

// Each broker's reset form shows every text whole in both languages, and in English speaks English: its
// captions, hint and refusal come from the table ("客   户  号  码", "身份证/商业登记号码" and the hint were
// left in Chinese).
TEST_F(AuthenticationPanelsTest, TheResetFormsAreWholeInBothLanguages) {
    const auto site = ServerHost::serverWithHost("127.0.0.1", m_desk->port());
    const auto expectWhole = [&site](bool english) {
        for (const char* broker : {"KJQ", "QVB", "QJV", "WJX"}) {
            SCOPED_TRACE(broker);
            ForgetPasswordViewController form(*ForgetPasswordForm::kindOfOrg(broker), broker, site,
                                              AppSetting::defaultSetting());
            form.setTitle(LocalizedString("重置密码"));
            form.view()->show();
            QApplication::processEvents();
            int checked = 0;
            for (const QWidget* child : form.view()->findChildren<QWidget*>()) {
                if (!child->isVisible()) continue;
                QString text;
                bool whole = true;
                if (const auto* label = qobject_cast<const QLabel*>(child)) {
                    text = label->text();
                    whole = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                              : test::showsWhole(label->fontMetrics(), text, label->width());
                } else if (const auto* button = qobject_cast<const QPushButton*>(child)) {
                    text = button->text();
                    whole = test::showsWhole(button->fontMetrics(), text, button->width(), 4);
                } else if (const auto* box = qobject_cast<const QComboBox*>(child)) {
                    text = box->currentText();
                    whole = test::showsWhole(box->fontMetrics(), text, box->width() - 24);
                }
                if (text.isEmpty()) continue;
                ++checked;
                if (english) {
                    EXPECT_FALSE(StringUtils::isIncludeChinese(text.toStdString())) << text.toStdString();
                }
                EXPECT_TRUE(whole) << text.toStdString() << " in " << child->width() << "x"
                                   << child->height();
            }
            EXPECT_GE(checked, 5);
            if (english) test::saveShot(*form.view(), std::string("reset-form-en-") + broker);
        }
        EXPECT_EQ(StringUtils::isIncludeChinese(LocalizedString(ForgetPasswordForm::kTextFillIn)), !english);
    };
    {
        SCOPED_TRACE("Chinese");
        expectWhole(false);
    }
    SCOPED_TRACE("English");
    const test::EnglishScreens english(m_dir / "resources");
    expectWhole(true);
}

// The form is opened from a login panel, which may run modally itself: cancelling the form, or its close
// after a reset, ends the form's run only.
TEST_F(AuthenticationPanelsTest, ResetFormEndsItsOwnModalRunOnly) {
    const auto site = ServerHost::serverWithHost("127.0.0.1", m_desk->port());
    QWidget login;
    login.resize(200, 100);
    std::optional<int> formResponse;
    int depthAfterForm = -1;
    QTimer::singleShot(0, &login, [&] {
        QTimer::singleShot(0, &login, [] {
            QWidget* panel = ModalLoop::modalWindow();
            ASSERT_TRUE(panel);
            for (auto* button : panel->findChildren<QPushButton*>()) {
                if (button->text() == localizedText("取消")) button->click();
            }
        });
        formResponse =
            ForgetPasswordViewController::runModal("QVB", site, "重置密码", AppSetting::defaultSetting());
        depthAfterForm = ModalLoop::depth();
        QTimer::singleShot(0, &login, [] { ModalLoop::stop(7); });
    });
    EXPECT_EQ(ModalLoop::run(&login), 7);
    EXPECT_EQ(formResponse, 0);
    EXPECT_EQ(depthAfterForm, 1) << "the login panel's run goes on";
}

// Each broker's form, driven through its fields and buttons: a refusal and a dropped link keep the form for
// another try, which goes out over a link of its own again; after it closes no connection of it is left.
TEST_F(AuthenticationPanelsTest, ResetFormRefusedOrDroppedStaysTheLinkEndsOnClose) {
    const auto site = ServerHost::serverWithHost("127.0.0.1", m_desk->port());
    const QString idNumber = QString::fromLatin1(localmarket::BrokerFundsDesk::kDemoIdNumber);
    struct Try {
        const char* name;
        QString id;
        const char* fault;
        std::string alert;
    };
    const Try tries[] = {
        {"refusal", QStringLiteral("Z0000000"), nullptr, "账户或证件号码不符"},
        {"dropped link", idNumber, "drop:reset_pwd", "与交易服务器连接断开了"},
    };
    for (const char* broker : {"KJQ", "QVB", "QJV", "WJX"}) {
        SCOPED_TRACE(broker);
        ASSERT_TRUE(m_desk->peer().waitForOpenConnectionsAtMost(0, 30s));
        ForgetPasswordViewController form(*ForgetPasswordForm::kindOfOrg(broker), broker, site,
                                          AppSetting::defaultSetting());
        form.view()->show();
        const auto fill = [&](const QString& id) {
            form.accountTextField()->setText(QString::fromStdString(m_desk->settings().account));
            form.idcardTextField()->setText(id);
            if (form.birthTextField()) form.birthTextField()->setText(QStringLiteral("1980-01-02"));
            if (form.emailTextField()) form.emailTextField()->setText(QStringLiteral("demo@example.com"));
        };
        for (const Try& attempt : tries) {
            SCOPED_TRACE(attempt.name);
            if (attempt.fault) m_desk->peer().addFault(*peers::TradeServerPeer::parseFault(attempt.fault));
            m_alerts->texts.clear();
            fill(attempt.id);
            form.okButtonAction();
            ASSERT_TRUE(test::pumpEventsUntil([&] { return !m_alerts->texts.empty(); }, 60s));
            EXPECT_EQ(m_alerts->texts, std::vector<std::string>{attempt.alert});
            EXPECT_FALSE(form.isClosed()) << "the form stays for another try";
            EXPECT_EQ(form.idcardTextField()->text(), attempt.id) << "what was typed is kept";
            m_desk->peer().clearFaults();
        }
        const size_t accepted = m_desk->peer().acceptedCount();
        m_alerts->texts.clear();
        fill(idNumber);
        form.okButtonAction();
        ASSERT_TRUE(test::pumpEventsUntil([&] { return form.isClosed(); }, 60s));
        EXPECT_TRUE(m_alerts->texts.empty());
        EXPECT_GT(m_desk->peer().acceptedCount(), accepted) << "the dropped link was not reused";
        EXPECT_TRUE(m_desk->peer().waitForOpenConnectionsAtMost(0, 30s));
    }
}

// Hostile input in the panels that send as typed: a 1,000-character text and control characters reach the
// back office, which refuses them, and the panel stays for another try; a pasted line break ends the field.
TEST_F(AuthenticationPanelsTest, HostileInputIsSentAsTypedOrCutAtTheLineBreak) {
    const QString thousand(1000, QChar('9'));
    const QString control = QStringLiteral("9\t9\x01\x1b9");
    holdLogin(Route::TwoFactorSent, false);
    {
        ZuvaRozar2faViewController panel(m_sessions, AppUser::defaultUser(), AppSetting::defaultSetting());
        panel.view()->show();
        panel.resendAction();
        ASSERT_TRUE(test::pumpEventsUntil([&] { return !panel.resendButton()->isEnabled(); }, 10s));
        for (const QString& hostile : {thousand, control}) {
            panel.adderssTextField()->setText(hostile);
            panel.confirmAction();
            ASSERT_TRUE(test::pumpEventsUntil([&] { return !panel.isLoading(); }, 60s));
            EXPECT_FALSE(panel.response());
        }
        panel.adderssTextField()->clear();
        panel.adderssTextField()->insert(QStringLiteral("2468\n10"));
        EXPECT_EQ(panel.adderssTextField()->text(), QStringLiteral("2468"));
    }
    m_sessions.disconnectAllTradeServers();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !m_sessions.getTradeComObject(org()); }));
    holdLogin(Route::Plain, true);
    {
        ModifyTradePasswordViewController tab(test::tradeLoginEnvironment(m_sessions));
        tab.setCreateType(3);
        tab.setResetType("0");
        tab.setOrg(org());
        tab.view()->show();
        for (const QString& hostile : {thousand, control}) {
            m_alerts->texts.clear();
            tab.oldpasswordTextField()->setText(QString::fromStdString(m_desk->settings().password));
            tab.newpasswordTextField()->setText(hostile);
            tab.comfirmpasswordTextField()->setText(hostile);
            tab.confirmButtonClicked();
            ASSERT_TRUE(test::pumpEventsUntil([&] { return !tab.isLoading(); }, 60s));
            EXPECT_EQ(m_alerts->texts.size(), 1u) << "the back office's refusal";
        }
        tab.newpasswordTextField()->clear();
        tab.newpasswordTextField()->insert(QStringLiteral("abc\r\ndef"));
        EXPECT_EQ(tab.newpasswordTextField()->text(), QStringLiteral("abc"));
    }
    {
        JQWInputTradePasswordVC prompt(org(), m_sessions, AppUser::defaultUser());
        prompt.view()->show();
        auto* field = prompt.chgPWDView()->newPassword()->textField();
        for (const QString& hostile : {thousand, control}) {
            field->setText(hostile);
            prompt.submitButtonAction();
            ASSERT_TRUE(test::pumpEventsUntil([&] { return !prompt.chgPWDView()->isloading(); }, 60s));
            EXPECT_FALSE(prompt.response());
        }
        field->clear();
        field->insert(QStringLiteral("888\n888"));
        EXPECT_EQ(field->text(), QStringLiteral("888"));
    }
    ForgetPasswordViewController form(ForgetPasswordForm::Kind::QVB, "QVB",
                                      ServerHost::serverWithHost("127.0.0.1", m_desk->port()),
                                      AppSetting::defaultSetting());
    form.view()->show();
    form.accountTextField()->setText(thousand);
    form.idcardTextField()->setText(control);
    const size_t alerts = m_alerts->texts.size();
    form.okButtonAction();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return m_alerts->texts.size() > alerts; }, 60s));
    EXPECT_FALSE(form.isClosed());
    form.accountTextField()->clear();
    form.accountTextField()->insert(QStringLiteral("8000\n0001"));
    EXPECT_EQ(form.accountTextField()->text(), QStringLiteral("8000"));
}

}  // namespace
}  // namespace kq
