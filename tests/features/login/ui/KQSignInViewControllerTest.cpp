/*
 * Checks how the mobile sign-in screen takes an area code from a region title, and which input
 * enables its confirm button. The controls are reached through the screen after its view has been
 * asked for.
 */
#include "ScreenTest.h"

#include "features/login/ui/KQSignInViewController.h"
#include "ui/controls/XQButton.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

using kq::KQSignInViewController;

class SignInTest : public kq::test::ScreenTest {};

TEST_F(SignInTest, AreaCodeIsCutFromTheTitleAtItsFirstOrdinarySpace) {
    EXPECT_EQ(KQSignInViewController::getPrexMobileNumber(QStringLiteral("中国香港 +852")), QStringLiteral(" +852"));
    // The two U+3000 wide spaces do not end the name: the cut comes at the ordinary space, which
    // stays in the result. The next title has no ordinary space and so yields no code.
    EXPECT_EQ(KQSignInViewController::getPrexMobileNumber(QStringLiteral("国内\u3000\u3000 +86")), QStringLiteral(" +86"));
    EXPECT_EQ(KQSignInViewController::getPrexMobileNumber(QStringLiteral("国内\u3000+86")), std::nullopt);
    KQSignInViewController screen;
    screen.view();
    EXPECT_EQ(screen.popUpButton()->text(), " +86");
    screen.popUpButtonAction(KQSignInViewController::regionItems()[3]);
    EXPECT_EQ(screen.popUpButton()->text(), " +853");
    EXPECT_EQ(screen.popUpButton()->menu()->actions().size(), 4);
}

TEST_F(SignInTest, ConfirmIsEnabledExactlyForAValidMobileAndOnlyDigitsGoIn) {
    KQSignInViewController screen;
    screen.view()->show();
    QLineEdit* field = screen.mobileTextField();
    EXPECT_FALSE(screen.confirmButton()->isEnabled());
    // Twelve keys go in, the letter is dropped and eleven digits stay.
    QTest::keyClicks(field, "1381234567a8");
    EXPECT_EQ(field->text(), "13812345678");
    EXPECT_TRUE(screen.confirmButton()->isEnabled());
    // This seven-digit number is refused, while the eight-digit one below is accepted.
    field->setText("4123456");
    EXPECT_FALSE(screen.confirmButton()->isEnabled());
    field->setText("61234567");
    EXPECT_TRUE(screen.confirmButton()->isEnabled());
}

}  // namespace
