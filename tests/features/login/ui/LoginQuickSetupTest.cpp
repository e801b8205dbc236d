/*
 * Checks the quick-setup popover behind the login form's settings button. The controller asks a
 * maker function for the panel's content and hands it a completion that closes the popover; the
 * tests supply the maker, keep that completion and call it themselves. No log-in runs, so the
 * controller gets a user but neither an HTTP login object nor an account store.
 */
#include "ScreenTest.h"
#include "features/login/ui/LoginView.h"
#include "features/login/ui/LoginViewController.h"
#include "foundation/AppUser.h"
#include "platform/NotificationCenter.h"
#include "ui/AppSettingNotifications.h"
#include "ui/Popover.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQButton.h"

#include <QApplication>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using kq::LoginViewController;
using kq::ViewController;

class LoginQuickSetupTest : public kq::test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        kq::AppUser::resetForTesting();
        LoginViewController::Road road;
        road.user = &kq::AppUser::defaultUser();
        m_controller = std::make_unique<LoginViewController>(road, nullptr, nullptr);
        m_controller->view()->resize(400, 500);
        m_controller->view()->show();
    }
    void TearDown() override {
        // The controller holds a pointer to the default user, so it goes before that user is
        // reset.
        m_controller.reset();
        kq::AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    std::unique_ptr<LoginViewController> m_controller;
};

// The screen fills and reads the user it is handed: one made without it says so at once.
TEST_F(LoginQuickSetupTest, AScreenWithoutTheSignedInUserFailsAtOnce) {
    EXPECT_THROW(LoginViewController(LoginViewController::Road{}, nullptr, nullptr), std::invalid_argument);
}

TEST_F(LoginQuickSetupTest, SettingsButtonShowsANewPanelThatItsCompletionCloses) {
    // Without a maker the button does nothing.
    m_controller->loginView()->settingButton()->click();
    EXPECT_EQ(m_controller->quickSetupPopover(), nullptr);

    int made = 0;
    std::function<void()> close;
    m_controller->setQuickSetupMaker([&](std::function<void()> done) {
        ++made;
        // The completion is kept so that the test can close the panel as its content would.
        close = std::move(done);
        return std::make_unique<ViewController>();
    });
    m_controller->loginView()->settingButton()->click();
    ASSERT_NE(m_controller->quickSetupPopover(), nullptr);
    EXPECT_TRUE(kq::test::pumpEventsUntil([&] { return m_controller->quickSetupPopover()->isShown(); }));
    EXPECT_EQ(m_controller->quickSetupPopover()->palette().color(QPalette::Window),
              kq::ThemeColors::colorWithName("g-background1"));
    close();
    // Closing hides the popover but the controller still returns it, which is why it can be asked
    // here without a null check.
    EXPECT_FALSE(m_controller->quickSetupPopover()->isShown());
    m_controller->loginView()->settingButton()->click();
    // The second press calls the maker again: content is made per opening and not reused.
    EXPECT_EQ(made, 2);
}

TEST_F(LoginQuickSetupTest, ANewSkinRethemesTheOpenPopover) {
    m_controller->setQuickSetupMaker(
        [](std::function<void()>) { return std::make_unique<ViewController>(); });
    m_controller->loginView()->settingButton()->click();
    ASSERT_NE(m_controller->quickSetupPopover(), nullptr);
    // The setting is changed before the notification is posted, because the post tells the popover
    // to look up its colour again and the lookup depends on the current skin.
    settings().setSkinType(kq::AppSetting::kSkinBlack);
    kq::NotificationCenter::defaultCenter().post(std::string(kq::kChangeSkinNotification));
    EXPECT_EQ(m_controller->quickSetupPopover()->palette().color(QPalette::Window),
              skinColor("g-background1", 1));
}

}  // namespace
