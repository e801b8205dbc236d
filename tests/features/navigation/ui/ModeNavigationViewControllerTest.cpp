/*
 * Exercises a vertical bar of mode tabs that puts one screen at a time into a content area, writes
 * the mode's title and records the switch for undo. Tests select a mode by click, identifier,
 * index or notification, then compare the selected index with the screen really sitting in the
 * content area. The bar owns the screens; the fixture keeps plain pointers to tell them apart.
 * Timers run on a manual clock, so delays are stepped through without waiting.
 */
#include "features/navigation/ui/ModeNavigationViewController.h"

#include "ScreenTest.h"
#include "features/navigation/ui/MainTabItemView.h"
#include "features/navigation/ui/MainTabView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/KQUndoManager.h"
#include "foundation/MarketLinkNotifications.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/TestSupport.h"
#include "ui/ImageUtils.h"
#include "ui/OwnerTimers.h"
#include "ui/controls/XQButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

class ModeNavigationViewControllerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Set before the bar is built, so the timers it starts run on this clock and advance() can
        // fire them.
        OwnerTimers::setClock(m_clock);
        m_content.resize(400, 400);
        ModeNavigationViewController::Environment environment;
        environment.contentContainer = &m_content;
        environment.windowTitleLabel = &m_title;
        environment.undoManager = &m_undo;
        environment.user = &AppUser::defaultUser();
        environment.setting = &AppSetting::defaultSetting();
        for (auto& screen : environment.screens) {
            screen = std::make_unique<ViewController>();
            // The pointer is noted before the environment, and the screen with it, is moved into
            // the bar. It stays valid until m_bar is reset.
            m_screens.push_back(screen.get());
        }
        m_bar = std::make_unique<ModeNavigationViewController>(std::move(environment));
        m_bar->setShowSecurity([this](const std::string& code) { m_shown.push_back(code); });
        m_bar->view()->resize(64, 600);
        m_bar->view()->show();
    }

    void TearDown() override {
        // The bar holds pointers to the content area, title field and undo manager, so it goes
        // while these members still exist. The clock is put back after that, once no bar is left
        // to use it.
        m_bar.reset();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    // The screen whose view sits in the content area.
    ViewController* showing() const {
        // Asks isViewLoaded() first, so view() is called just on screens that report a loaded
        // view. The last test is isHidden() and not isVisible(), because the fixture does not show
        // m_content itself: a child of an unshown parent is not visible even when it is the
        // current screen. Gives null if no screen qualifies.
        for (auto* screen : m_screens) {
            if (screen->isViewLoaded() && screen->view()->parentWidget() == &m_content &&
                !screen->view()->isHidden()) {
                return screen;
            }
        }
        return nullptr;
    }

    QWidget m_content;
    QLineEdit m_title;
    KQUndoManager m_undo;
    std::vector<ViewController*> m_screens;
    std::unique_ptr<ModeNavigationViewController> m_bar;
    std::vector<std::string> m_shown;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
};

// A head picture shows in the bar's round-cornered square whatever its shape: the corners cut, a wide one
// centred between empty bands; the picture itself is kept for the personal centre until the user logs out.
TEST_F(ModeNavigationViewControllerTest, HeadPicturesFitTheRoundSquareTillLogout) {
    QLabel* head = m_bar->imageView();
    ASSERT_NE(head, nullptr);
    const QColor red(220, 20, 20);
    struct Case {
        QSize size;
        QPoint painted;
        QPoint empty;
    };
    const int side = ModeNavigationViewController::kHeadSide;
    // The square picture fills the label, so just its rounded corner is empty. The 400 by 200 one
    // shrinks to side by side / 2, leaving bands of side / 4 above and below, so y = 1 is empty.
    // The 10 by 10 one is not enlarged: it reaches 5 pixels from the centre, so 7 to the left is
    // empty.
    for (const Case& c : {Case{{400, 400}, {side / 2, side / 2}, {0, 0}},
                          Case{{400, 200}, {side / 2, side / 2}, {side / 2, 1}},
                          Case{{10, 10}, {side / 2, side / 2}, {side / 2 - 7, side / 2}}}) {
        QImage picture(c.size, QImage::Format_RGB32);
        picture.fill(red);
        ModeNavigationViewController::showHeadImage(*head, picture);
        const QImage shown = head->grab().toImage();
        // The grabbed picture is in device pixels while the points are in widget units, so on a
        // scaled display they have to be multiplied by the ratio.
        const qreal ratio = shown.devicePixelRatio();
        EXPECT_TRUE(sameRgb(shown.pixelColor(c.painted * ratio), red, 8)) << c.size.width();
        EXPECT_FALSE(sameRgb(shown.pixelColor(c.empty * ratio), red, 60)) << c.size.width();
        EXPECT_EQ(ModeNavigationViewController::headImageOf(*head).size(), c.size);
    }
    NotificationCenter::defaultCenter().post(std::string(kNotificationLogout));
    // The loop left the 10 by 10 picture in place, so a different size shows that the logout
    // replaced it. The wait allows the change to come later than the post.
    ASSERT_TRUE(pumpEventsUntil(
        [&] { return ModeNavigationViewController::headImageOf(*head).size() != QSize(10, 10); }));
}

TEST_F(ModeNavigationViewControllerTest, TheFeedbackHintShowsOnceAtTheFirstStart) {
    EXPECT_EQ(m_bar->hintPopover(), nullptr);
    // The hint is still absent at 2 s and present at 2.5 s, which pins its delay between the two.
    // Showing it also records that the first start is over.
    m_clock->advance(2s);
    EXPECT_EQ(m_bar->hintPopover(), nullptr);
    m_clock->advance(500ms);
    ASSERT_NE(m_bar->hintPopover(), nullptr);
    EXPECT_TRUE(settings().notFirstTime());
    m_bar->hintPopover()->hide();
    EXPECT_EQ(m_bar->hintPopover(), nullptr);
}

TEST_F(ModeNavigationViewControllerTest, TheStockScreenShowsFirst) {
    EXPECT_EQ(m_bar->selecteIndex(), 0);
    EXPECT_EQ(showing(), m_screens[0]);
    EXPECT_TRUE(m_bar->tabItemOfIndex(0)->selected);
    EXPECT_EQ(m_bar->tabView()->items().size(), 5u);
}

TEST_F(ModeNavigationViewControllerTest, TabClickSwitchesTheModeAndCanBeUndone) {
    auto* specialty = m_bar->tabView()->tabItemViewWithTitle("特色");
    ASSERT_NE(specialty, nullptr);
    QTest::mouseClick(specialty, Qt::LeftButton);
    EXPECT_EQ(m_bar->selecteIndex(), 2);
    EXPECT_EQ(showing(), m_screens[2]);
    EXPECT_EQ(m_title.text(), "特色");
    EXPECT_TRUE(specialty->isSelected());
    // A click on the selected tab records nothing.
    QTest::mouseClick(specialty, Qt::LeftButton);
    // Two clicks were made but one entry exists. Were the second recorded too, the first undo
    // would seem to do nothing.
    EXPECT_EQ(m_undo.undoStack().size(), 1u);
    ASSERT_TRUE(m_undo.undo());
    EXPECT_EQ(m_bar->selecteIndex(), 0);
    EXPECT_EQ(showing(), m_screens[0]);
    EXPECT_TRUE(m_bar->tabView()->tabItemViewWithTitle("个股")->isSelected());
    // Undoing runs a mode switch of its own, and that switch must not be recorded as a new step.
    EXPECT_TRUE(m_undo.undoStack().empty());
}

TEST_F(ModeNavigationViewControllerTest, IdentifiersAndIndicesSelectModes) {
    m_bar->changeSelectedWithIdentifier(ModeNavigationViewController::kIdentifierTrade);
    EXPECT_EQ(m_bar->selecteIndex(), 4);
    EXPECT_EQ(m_title.text(), "交易");
    EXPECT_EQ(m_bar->viewControllerForIdentifier("kVCAiPO"), m_screens[3]);
    EXPECT_EQ(m_bar->viewControllerForIdentifier("none"), nullptr);
    // An unknown identifier and an index beyond the five tabs are both ignored: the bar stays on
    // index 4.
    m_bar->changeSelectedWithIdentifier("none");
    m_bar->changeSelectedWithTabIndex(7);
    EXPECT_EQ(m_bar->selecteIndex(), 4);
    m_bar->changeSelectedWithTabIndex(1);
    m_bar->changeSelectedWithTabIndex(0);
    // The same screen instance comes back.
    EXPECT_EQ(showing(), m_screens[0]);
}

TEST_F(ModeNavigationViewControllerTest, SearchPickForStockScreenShowsTheSecurity) {
    m_bar->changeSelectedWithTabIndex(1);
    StockBaseInfor security;
    security.stockCode = "E00700";
    security.WindowIndex = 0;
    // WindowIndex names the tab to select; for tab 0 the code also goes to the show-security
    // callback. The object is a local passed by address and changed further down, so the bar has
    // to handle it within post(), as the checks right below expect.
    NotificationCenter::defaultCenter().post(std::string(kNotificationCurrentSelectedMainMenu), &security);
    EXPECT_EQ(m_shown, std::vector<std::string>{"E00700"});
    EXPECT_EQ(m_bar->selecteIndex(), 0);
    security.WindowIndex = 2;
    NotificationCenter::defaultCenter().post(std::string(kNotificationCurrentSelectedMainMenu), &security);
    EXPECT_EQ(m_bar->selecteIndex(), 2);
    // Still one code: a pick for tab 2 switches the mode without calling the callback.
    EXPECT_EQ(m_shown.size(), 1u);
}

TEST_F(ModeNavigationViewControllerTest, RedDotsOfTabs) {
    // The first argument is "hide", so false asks for a dot. Tab 0 is the selected one and stays
    // without it, whereas tab 3 gets one.
    m_bar->hidRedDot(false, 0);
    EXPECT_TRUE(m_bar->tabView()->tabItemViewWithTitle("个股")->redDotView()->isHidden());
    m_bar->hidRedDot(false, 3);
    EXPECT_FALSE(m_bar->tabView()->tabItemViewWithTitle("新股")->redDotView()->isHidden());
    // Index 9 has no tab and must be ignored. Selecting tab 3 afterwards counts as having seen it
    // and hides its dot.
    m_bar->hidRedDot(false, 9);
    m_bar->changeSelectedWithTabIndex(3);
    EXPECT_TRUE(m_bar->tabView()->tabItemViewWithTitle("新股")->redDotView()->isHidden());
}

// The red dot sits on the purchase button's corner: a click on it is the button's, and takes the dot away.
TEST_F(ModeNavigationViewControllerTest, TheRedDotsClickIsThePurchaseButtons) {
    int opened = 0;
    m_bar->setLv2Action([&] { ++opened; });
    MainTabView* tabs = m_bar->tabView();
    tabs->hidRedDot(false);
    QWidget* dot = tabs->redDotView();
    ASSERT_TRUE(dot->isVisible());
    const QPoint centre = dot->geometry().center();
    ASSERT_TRUE(tabs->lv2Button()->geometry().contains(centre));
    // childAt finds the widget that a real press at this point would reach. Clicking the button
    // directly would pass even if the dot swallowed the mouse. The position is then mapped,
    // because mouseClick expects it in the target's own coordinates.
    QWidget* hit = tabs->childAt(centre);
    ASSERT_NE(hit, nullptr);
    QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(tabs, centre));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(dot->isHidden());
}

// The foot buttons show the project's own pictures: the purchase button under its red dot, the server
// notices and the feedback button, each drawn where the strip would otherwise be empty.
TEST_F(ModeNavigationViewControllerTest, TheFootButtonsShowTheirPictures) {
    for (const char* asset : {"feedback", "feedback_click", "lv2", "Securities_push"}) {
        const std::string file = std::string(asset) + ".png";
        // copy_file throws if the target exists or its folder is missing, so a wrong setup fails
        // here and not later as a blank button.
        std::filesystem::copy_file(sourceRoot() / "resources" / "images" / file,
                                   m_dir / "resources" / "images" / file);
    }
    // Cleared after the copy and before the strip is built, so an answer cached while the files
    // were absent cannot be reused.
    ImageUtils::clearImageCache();
    MainTabView tabs({}, true);
    tabs.resize(64, 600);
    QPalette palette = tabs.palette();
    // A plain known background lets the count below take each pixel that differs from it as drawn.
    palette.setColor(QPalette::Window, QColor(0x1E, 0x2D, 0x4A));
    tabs.setPalette(palette);
    tabs.setAutoFillBackground(true);
    tabs.show();
    tabs.hidRedDot(false);
    const QImage shot = tabs.grab().toImage();
    for (XQButton* button : {tabs.lv2Button(), tabs.pushMsgButton(), tabs.feedbackButton()}) {
        ASSERT_FALSE(button->image().isNull());
        const QRect frame = button->geometry();
        int drawn = 0;
        // QRect's bottom() and right() are the last pixels inside the frame, hence <=. More than a
        // fifth of the frame must be drawn: a 20 by 20 button needs over 80 pixels, which a stray
        // edge would not reach.
        for (int y = frame.top(); y <= frame.bottom(); ++y) {
            for (int x = frame.left(); x <= frame.right(); ++x) {
                if (!sameRgb(pixel(shot, x, y), QColor(0x1E, 0x2D, 0x4A), 8)) ++drawn;
            }
        }
        EXPECT_GT(drawn, frame.width() * frame.height() / 5) << button->toolTip().toStdString();
    }
    EXPECT_FALSE(tabs.feedbackButton()->cell().highlightImage.isNull());
    // The purchase button takes its picture's size, the dot on its top-right corner.
    EXPECT_EQ(tabs.lv2Button()->size(), tabs.lv2Button()->image().size());
    EXPECT_EQ(tabs.redDotView()->geometry().topRight(), tabs.lv2Button()->geometry().topRight());
    saveShot(tabs, "mode-bar-foot-buttons");
}

TEST_F(ModeNavigationViewControllerTest, TabsStackSixtyEightHighUnderTheHead) {
    auto* first = m_bar->tabView()->tabItemViewWithTitle("个股");
    auto* third = m_bar->tabView()->tabItemViewWithTitle("特色");
    EXPECT_EQ(m_bar->tabView()->y(), ModeNavigationViewController::kStripTop);
    EXPECT_EQ(first->height(), MainTabItemView::kHeight);
    // The third tab starts after exactly two tab heights, so the tabs stack with no gap and the
    // first begins at the strip's top.
    EXPECT_EQ(third->y(), 2 * MainTabItemView::kHeight);
    EXPECT_EQ(first->imageView()->y(), MainTabItemView::kIconTop);
}

// The bar reads the user's packages and records the first run in the settings it is handed: one made
// without either is refused at once.
TEST_F(ModeNavigationViewControllerTest, ABarWithoutTheUserOrTheSettingsIsRefused) {
    // Each pass leaves out one of the two: first the user, then the settings. The environment is
    // made anew each time because the constructor takes it by move.
    for (const bool withUser : {false, true}) {
        ModeNavigationViewController::Environment environment;
        environment.undoManager = &m_undo;
        environment.user = withUser ? &AppUser::defaultUser() : nullptr;
        environment.setting = withUser ? nullptr : &AppSetting::defaultSetting();
        EXPECT_THROW(ModeNavigationViewController bar(std::move(environment)), std::invalid_argument)
            << withUser;
    }
}

}  // namespace
}  // namespace kq::test
