/*
 * Opens the feature launcher from the tool bar's button and follows it through a jump and a second
 * opening. The fixture supplies a real window with the bar in it, because the launcher is placed
 * by the button's position on the screen.
 */
#include "ScreenTest.h"

#include "app/AppFeatureLauncher.h"
#include "app/KQWindowToolBarView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "ui/controls/KQSuggestionWindow.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace kq {
namespace {

class FeatureLauncherTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        m_bar = new KQWindowToolBarView();
        auto* layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_bar);
        // The stretch takes the spare height, so the bar stays at the top of the window.
        layout->addStretch();
        m_window.resize(1200, 500);
        m_window.show();
    }

    QWidget m_window;
    // The layout makes the window the bar's parent, so the window deletes it and the fixture keeps
    // a plain pointer.
    KQWindowToolBarView* m_bar = nullptr;
};

// The feature-bar button's launcher shows in a window of its size under the button; a jump closes it, and
// the next press brings a new launcher.
TEST_F(FeatureLauncherTest, TheFeatureBarButtonShowsTheLauncherUnderIt) {
    int dalishi = 0;
    KQNavgatorViewController::Environment environment;
    environment.user = &AppUser::defaultUser();
    environment.setting = &AppSetting::defaultSetting();
    // Counts the jumps through a reference to a local declared before the launcher, which
    // therefore outlives it.
    environment.openDalishi = [&] { ++dalishi; };
    AppFeatureLauncher launcher(std::move(environment));
    QWidget* button = m_bar->dalishiButton();
    launcher.open(button);
    KQSuggestionWindow* window = launcher.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(KQNavgatorViewController::kWidth, KQNavgatorViewController::kHeight));
    // The button's lower edge is mapped to screen coordinates, the same ones a top-level window's
    // geometry uses.
    const QPoint buttonBottom = button->mapToGlobal(QPoint(0, button->height()));
    EXPECT_GE(window->geometry().top(), buttonBottom.y());
    KQNavgatorViewController* first = launcher.launcher();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(window->isAncestorOf(first->view()));

    QTest::mouseClick(first->button(KQNavgatorViewController::Feature::Dalishi), Qt::LeftButton);
    // One click must make one jump and also hide the window.
    EXPECT_EQ(dalishi, 1);
    EXPECT_FALSE(window->isVisible());

    launcher.open(button);
    ASSERT_NE(launcher.window(), nullptr);
    EXPECT_TRUE(launcher.window()->isVisible());
    EXPECT_NE(launcher.launcher(), nullptr);
}

}  // namespace
}  // namespace kq
