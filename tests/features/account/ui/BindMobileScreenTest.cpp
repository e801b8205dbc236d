/*
 * Drives the bind-mobile screen's fields and buttons against the local market's API and compares
 * what the user sees with what the desk holds. Typing decides which buttons are enabled, a code
 * that was sent starts the countdown, and the right code binds the number, resets the screen and
 * runs the completion. A refusal leaves a prompt and lets the user try again. Answers arrive
 * through the event loop, so the tests pump events until the awaited state shows.
 */
#include "features/account/ui/KQBindMobileViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "ui/LocalizedText.h"
#include "ui/Panel.h"
#include "ui/controls/XQButton.h"

#include "AccountScreensTest.h"
#include "EnglishScreens.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace kq::test {
namespace {

class BindMobileScreenTest : public AccountScreensTest {
protected:
    // The completion is set before the view is shown and only counts its runs, so a test can tell
    // one run from none or from two.
    KQBindMobileViewController& open() {
        m_screen = std::make_unique<KQBindMobileViewController>(AppUser::defaultUser(),
                                                                AppSetting::defaultSetting());
        m_screen->setCompliton([this] { ++m_completions; });
        m_screen->view()->show();
        return *m_screen;
    }
    QString codeButtonTitle() const { return m_screen->getVerifyCodeButton()->attributedTitle().string(); }

    std::unique_ptr<KQBindMobileViewController> m_screen;
    int m_completions = 0;
};

TEST_F(BindMobileScreenTest, AtLoadNothingCanBeSentAndTheMainlandCodeShows) {
    auto& screen = open();
    EXPECT_FALSE(screen.getVerifyCodeButton()->isEnabled());
    EXPECT_FALSE(screen.bindingButton()->isEnabled());
    EXPECT_EQ(screen.popUpButton()->text(), " +86");
    EXPECT_FALSE(screen.userNameTextField()->text().isEmpty());
    // The result keeps the half-width space in front of the code: "中国香港 +852" gives " +852". A
    // title that has full-width spaces there gives no value.
    EXPECT_EQ(KQBindMobileViewController::getPrexMobileNumber(QStringLiteral("中国香港 +852")).value_or(""),
              " +852");
    EXPECT_FALSE(KQBindMobileViewController::getPrexMobileNumber(QStringLiteral("国内　　+86")).has_value());
    saveShot(*screen.view(), "bind-mobile");
}

// In a panel Return presses no button: the area's pull-down stays shut and the number stays as typed.
TEST_F(BindMobileScreenTest, ReturnInAPanelPressesNoButton) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        // Declared before the screen, so the screen is built in English and destroyed while
        // English is still in force; the first round leaves it empty and runs in Chinese.
        std::optional<EnglishScreens> language;
        if (english) language.emplace(m_dir / "resources");
        KQBindMobileViewController screen(AppUser::defaultUser(), AppSetting::defaultSetting());
        Panel panel(Panel::kStyleTitled | Panel::kStyleClosable);
        // Ownership of the view passes to the panel while the controller goes on using it, which
        // is why the panel is declared after the controller.
        panel.setContentView(std::unique_ptr<QWidget>(screen.view()));
        panel.show();
        QTest::keyClicks(screen.mobileTextField(), "13912345678");
        EXPECT_EQ(buttonsPressedByReturn(&panel), QStringList());
        EXPECT_EQ(screen.mobileTextField()->text(), "13912345678");
        EXPECT_EQ(screen.popUpButton()->text(), " +86");
    }  // the panel, which holds the controller's view, goes first
}

TEST_F(BindMobileScreenTest, NumbersAreCheckedByTheAreaInForce) {
    auto& screen = open();
    struct Case {
        int area;
        const char* number;
        bool valid;
    };
    // The area decides, not the number alone: 13612345678 passes for the mainland and fails for
    // Hong Kong, 51234567 the other way round. The other refusals come from a leading 0, the
    // mainland prefixes 154 and 174, and a Hong Kong number starting with 4.
    const std::vector<Case> cases = {
        {KQBindMobileViewController::kAreaMainland, "13612345678", true},
        {KQBindMobileViewController::kAreaMainland, "013612345678", false},
        {KQBindMobileViewController::kAreaMainland, "15412345678", false},
        {KQBindMobileViewController::kAreaMainland, "17412345678", false},
        {KQBindMobileViewController::kAreaMainland, "51234567", false},
        {KQBindMobileViewController::kAreaHongKong, "13612345678", false},
        {KQBindMobileViewController::kAreaHongKong, "51234567", true},
        {KQBindMobileViewController::kAreaHongKong, "41234567", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // Picking an area, even the one in force, has to drop the number typed before. The loop
        // never clears the field itself, so the next number would otherwise be added to the end of
        // the last one.
        screen.popUpButtonAction(c.area);
        EXPECT_FALSE(screen.getVerifyCodeButton()->isEnabled());
        QTest::keyClicks(screen.mobileTextField(), QString::fromLatin1(c.number));
        EXPECT_EQ(screen.getVerifyCodeButton()->isEnabled(), c.valid);
    }
    // The number field drops letters, while the code field takes them.
    QTest::keyClicks(screen.mobileTextField(), "ab");
    EXPECT_FALSE(screen.mobileTextField()->text().endsWith("ab"));
    QTest::keyClicks(screen.verifyCodeTextField(), "ab");
    EXPECT_EQ(screen.verifyCodeTextField()->text(), "ab");
    // Emptying the number field must empty the code field with it.
    screen.mobileTextField()->selectAll();
    QTest::keyClick(screen.mobileTextField(), Qt::Key_Backspace);
    EXPECT_TRUE(screen.verifyCodeTextField()->text().isEmpty());
}

TEST_F(BindMobileScreenTest, TheSmsCodeBindsTheNumberAsTypedAndRunsTheCompletion) {
    auto& screen = open();
    const std::string phone = "13612345678";
    QTest::keyClicks(screen.mobileTextField(), QString::fromStdString(phone));
    screen.getVerifyCodeButtonAction();
    // Counting begins once the desk has accepted the request, so the code can be read from the
    // desk right after this wait. A refused number starts no countdown, as the next test shows.
    ASSERT_TRUE(pumpEventsUntil([&] { return screen.isCounting(); }));
    EXPECT_EQ(codeButtonTitle(), "60" + localizedText("秒后重发"));
    EXPECT_FALSE(screen.getVerifyCodeButton()->isEnabled());
    const std::string sms = desk().lastSmsCode(phone);
    ASSERT_FALSE(sms.empty());

    QTest::keyClicks(screen.verifyCodeTextField(), QString::fromStdString(sms));
    // The number was edited during the countdown only before it: the bind button follows both fields.
    EXPECT_TRUE(screen.bindingButton()->isEnabled());
    screen.bindingButtonAction();
    ASSERT_TRUE(pumpEventsUntil([this] { return m_completions == 1; }));
    // The number is kept as typed, without the area's code: both the user and the desk hold
    // 13612345678, not a form with +86.
    EXPECT_EQ(AppUser::defaultUser().mobilePhone().value_or(""), phone);
    EXPECT_EQ(desk().boundPhone("demo"), phone);
    EXPECT_TRUE(screen.mobileTextField()->text().isEmpty());
    EXPECT_FALSE(screen.bindingButton()->isEnabled());
    // The countdown was running when the number was bound, so the full value shows that success
    // also sets the count back.
    EXPECT_EQ(screen.count(), KQBindMobileViewController::kCountdownSeconds);
}

TEST_F(BindMobileScreenTest, AnAlreadyBoundNumberAndAWrongCodeSayWhy) {
    auto& screen = open();
    QTest::keyClicks(screen.mobileTextField(),
                     QString::fromStdString(std::string(localmarket::AccountSettingsDesk::kBoundPhone)));
    screen.getVerifyCodeButtonAction();
    ASSERT_TRUE(pumpEventsUntil([&] { return !screen.lastPrompt().isEmpty(); }));
    EXPECT_EQ(screen.lastPrompt(), localizedText("此手机号已经绑定"));
    // The refusal must enable the button again, or the user could not ask for a code with another
    // number.
    EXPECT_TRUE(screen.getVerifyCodeButton()->isEnabled());
    EXPECT_FALSE(screen.isCounting());

    screen.mobileTextField()->clear();
    QTest::keyClicks(screen.mobileTextField(), "13612345678");
    QTest::keyClicks(screen.verifyCodeTextField(), "0000");
    screen.bindingButtonAction();
    // The button coming back marks the answer, which relies on it being disabled while the request
    // runs. If it stayed enabled, the wait would end at once and lastPrompt() would still hold the
    // already-bound text.
    ASSERT_TRUE(pumpEventsUntil([&] { return screen.bindingButton()->isEnabled(); }));
    EXPECT_EQ(screen.lastPrompt().toStdString(), "短信验证码错误");
    // The wrong code stays in the field for the user to correct, and the completion does not run.
    EXPECT_EQ(screen.verifyCodeTextField()->text(), "0000");
    EXPECT_EQ(m_completions, 0);
}

}  // namespace
}  // namespace kq::test
