/*
 * Checks the login form by itself, without a controller: its busy panel, progress bar, tips, error
 * line, field layout and remember box. Each test makes a fresh form, calls the methods a
 * controller would call, and reads back widget states, positions or rendered pixels. Several
 * checks are on state that has to survive a later call, such as the error text after a language
 * change.
 */
#include "ScreenTest.h"

#include "features/login/ui/LoginView.h"
#include "ui/controls/KQProgressIndicator.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"

#include <QLabel>
#include <QTest>

#include <filesystem>

namespace {

using kq::LoginView;

class LoginViewTest : public kq::test::ScreenTest {};

TEST_F(LoginViewTest, BusyPanelCoversTheFormBelowTheBanner) {
    LoginView form;
    form.show();
    ASSERT_EQ(form.size(), QSize(LoginView::kWidth, LoginView::kHeight));
    form.userNameTextField()->setText("demo");
    // With no title given, the panel takes the user name for its title text but keeps the title
    // hidden.
    form.showloadingView(std::nullopt);
    form.updateTips(QStringLiteral("正在验证通行证..."), 0.5f);
    EXPECT_EQ(form.loadingTitleTextField()->text(), "demo");
    EXPECT_TRUE(form.loadingTitleTextField()->isHidden());
    EXPECT_FALSE(form.loginButton()->isEnabled());
    EXPECT_TRUE(form.settingButton()->isHidden());
    // The panel starts at kLoadingTop and takes the full width and all the height below it,
    // leaving what lies above uncovered.
    EXPECT_EQ(form.loadingView()->geometry(), QRect(0, LoginView::kLoadingTop, LoginView::kWidth,
                                                    LoginView::kHeight - LoginView::kLoadingTop));

    const QImage shot = form.grab().toImage();
    ASSERT_EQ(shot.size(), QSize(LoginView::kWidth, LoginView::kHeight));
    const auto out = std::filesystem::path(::testing::TempDir()) / "login_window_busy.png";
    EXPECT_TRUE(shot.save(QString::fromStdString(out.string())));
    // The panel is painted in its theme colour where the fields were.
    EXPECT_EQ(QColor(shot.pixel(5, 300)), skinColor("g-background1", 0));
    EXPECT_EQ(QColor(shot.pixel(5, 460)), skinColor("g-background1", 0));

    form.hidddenLoadingView();
    EXPECT_TRUE(form.loginButton()->isEnabled());
    EXPECT_FALSE(form.settingButton()->isHidden());
    EXPECT_TRUE(form.loadingView()->isHidden());
}

// One fraction handed to the form, with whether the bar is then visible and the value it holds.
struct ProgressCase {
    float fraction;
    bool shown;
    double value;
};

class ProgressTest : public LoginViewTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, OnlyExactlyOneHidesTheBar) {
    LoginView form;
    form.updateProcessView(GetParam().fraction);
    EXPECT_EQ(!form.progressView()->isHidden(), GetParam().shown);
    EXPECT_DOUBLE_EQ(form.progressView()->doubleValue(), GetParam().value);
}

// The fraction is compared with 1 exactly and not clamped: -1 and 2 are shown and stored as they
// are. For 1 the bar is hidden and its value stays 0, because the fraction is not passed on to it.
INSTANTIATE_TEST_SUITE_P(Form, ProgressTest,
                         ::testing::Values(ProgressCase{1.0f, false, 0.0}, ProgressCase{0.5f, true, 0.5},
                                           ProgressCase{0.0f, true, 0.0}, ProgressCase{-1.0f, true, -1.0},
                                           ProgressCase{2.0f, true, 2.0}));

TEST_F(LoginViewTest, TipsWithoutTextChangeNothingAndATipAloneShowsOnePercent) {
    LoginView form;
    // Without a text the fraction is ignored too, so the bar stays hidden even though 0.5 was
    // given.
    form.updateTips(std::nullopt, 0.5f);
    EXPECT_TRUE(form.progressView()->isHidden());
    form.updateTips(QStringLiteral("x"));
    EXPECT_EQ(form.loadingPromptTextField()->text(), "x");
    EXPECT_FALSE(form.progressView()->isHidden());
    // The bar holds a double that came from a float fraction, so the comparison is made at float
    // precision.
    EXPECT_FLOAT_EQ(static_cast<float>(form.progressView()->doubleValue()), LoginView::kTipFraction);
}

TEST_F(LoginViewTest, EmptyingTheUserNameEmptiesThePassword) {
    LoginView form;
    form.userNameTextField()->setText("ab");
    form.passwordTextField()->setText("pw");
    // The link runs one way: clearing the password leaves the user name, while clearing the user
    // name below takes the password with it.
    form.passwordTextField()->clear();
    EXPECT_EQ(form.userNameTextField()->text(), "ab");
    form.passwordTextField()->setText("pw");
    form.userNameTextField()->clear();
    EXPECT_EQ(form.passwordTextField()->text(), "");
}

TEST_F(LoginViewTest, ReturnSendsTheLoginActionEvenWhileBusy) {
    LoginView form;
    form.show();
    int sent = 0;
    form.setLoginAction([&] { ++sent; });
    form.showloadingView(QStringLiteral("x"));
    // The busy form disables its login button, yet Return still sends the action. Whoever sets the
    // action must therefore ignore it while a log-in is running.
    QTest::keyClick(form.passwordTextField(), Qt::Key_Return);
    EXPECT_EQ(sent, 1);
}

TEST_F(LoginViewTest, ErrorLineMovesTheFieldsDownAndSurvivesALanguageChange) {
    LoginView form;
    const int top = form.userNameView()->y();
    EXPECT_EQ(top, LoginView::kFieldsTop);
    form.showErrorPrompt(QStringLiteral("登录失败"));
    EXPECT_EQ(form.userNameView()->y(), LoginView::kFieldsTopWithError);
    // Both fields move down together, so their distance of 46 is the same with the error line as
    // without it.
    EXPECT_EQ(form.passwordView()->y() - form.userNameView()->y(), 46);
    form.changeLanguageNotification();
    EXPECT_EQ(form.errorText(), "登录失败");
    form.hidErrorPrompt();
    EXPECT_EQ(form.userNameView()->y(), top);
}

// With the error line the chain goes 10 lower; the outside-account caption still stays above its icons and
// below the links.
TEST_F(LoginViewTest, TheOutsideAccountCaptionNeverSitsOnItsIcons) {
    LoginView form;
    for (const bool error : {false, true}) {
        // Names the failing pass, since both go through the same checks on the same form.
        SCOPED_TRACE(error);
        if (error) {
            form.showErrorPrompt(QStringLiteral("登录失败"));
        }
        const QRect caption = form.thirdLoginLabel()->geometry();
        // QRect::bottom() is the last row inside the rectangle, y + height - 1, not the row after
        // it.
        EXPECT_LE(caption.bottom(), form.thirdLoginRow()->geometry().top());
        EXPECT_GE(caption.top(), form.loginButton()->geometry().bottom());
    }
}

TEST_F(LoginViewTest, RememberBoxStartsSelectedAndToggles) {
    LoginView form;
    EXPECT_TRUE(form.remindPassword());
    form.remindPasswordButtonClicked();
    EXPECT_FALSE(form.remindPassword());
    // A skin change redraws the box and must keep the user's choice, not go back to the selected
    // start.
    form.changeSkinNotification();
    EXPECT_FALSE(form.remindPassword());
}

}  // namespace
