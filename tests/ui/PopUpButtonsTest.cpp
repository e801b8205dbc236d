/*
 * Exercises pop-up buttons, combo boxes and a refresh button as live widgets: the tests build
 * them, act on them through clicks, triggered actions or direct calls, then read back their state
 * or single pixels of a grabbed picture. The pixel checks compare with skin colours, so a test
 * that changes the skin or a colour grabs a new picture first. The refresh test depends on time,
 * which it moves by hand through the fixture's manual clock.
 */
#include "ScreenTest.h"

#include "platform/ManualClock.h"
#include "ui/OwnerTimers.h"
#include "ui/controls/JZVPopUpButton.h"
#include "ui/controls/KQComboBox.h"
#include "ui/controls/KQMyMenu.h"
#include "ui/controls/KQMyPopUpButton.h"
#include "ui/controls/LateListComboBox.h"
#include "ui/controls/NSBackgroundButton.h"
#include "ui/controls/NSBackgroundPopUpButton.h"
#include "ui/controls/NSRefreshButton.h"
#include "ui/controls/XQPopUpButton.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <chrono>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace kq {
namespace {

class PopUpButtonsTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The clock is set through a static call, so it outlives the test unless TearDown clears
        // it; the next test would otherwise run on this one's clock.
        OwnerTimers::setClock(m_clock);
    }
    void TearDown() override {
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    // A grab paints the widget and its children without needing it on screen, so most callers
    // never call show(). Sampled points are in widget units, which equal image pixels at a device
    // pixel ratio of 1.
    static QImage render(QWidget& widget) { return widget.grab().toImage(); }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
};

const QColor kFace{240, 230, 200};
const QColor kBoard{10, 200, 200};

TEST_F(PopUpButtonsTest, BackgroundPopUpChoosesFromItsMenu) {
    NSBackgroundPopUpButton popUp;
    popUp.resize(120, 24);
    std::vector<int64_t> reported;
    // The target is added before the items, so the later check for exactly {1} also proves that
    // filling the menu, which selects index 0, reports nothing. It reads the index from the
    // sender, so the index must already be updated when the target runs.
    popUp.addTarget([&reported](NSBackgroundPopUpButton* sender) { reported.push_back(sender->seletedIndex()); });
    popUp.addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    EXPECT_EQ(popUp.button()->attributedTitle()->string(), QStringLiteral("One"));
    EXPECT_EQ(popUp.seletedIndex(), 0);

    popUp.show();
    QTest::mouseClick(popUp.button(), Qt::LeftButton);
    ASSERT_TRUE(popUp.customMenu()->isVisible());
    // The menu opens 4 points below the 24-point-high control, at y 28 in its own coordinates. A
    // menu is placed in screen coordinates, hence the mapping.
    EXPECT_EQ(popUp.customMenu()->geometry().topLeft(), popUp.mapToGlobal(QPoint(0, 24 + 4)));
    popUp.customMenu()->actions().at(1)->trigger();
    EXPECT_EQ(popUp.seletedIndex(), 1);
    EXPECT_EQ(popUp.button()->attributedTitle()->string(), QStringLiteral("Two"));
    EXPECT_EQ(reported, std::vector<int64_t>{1});

    // An item of another menu, an absent or empty title change nothing.
    QAction stray(QStringLiteral("stray"));
    popUp.itemAction(&stray);
    popUp.setButtonTitle(QString());
    popUp.setButtonTitle(std::nullopt);
    EXPECT_EQ(popUp.seletedIndex(), 1);
    EXPECT_EQ(popUp.button()->attributedTitle()->string(), QStringLiteral("Two"));
    EXPECT_EQ(reported.size(), 1u);

    // Refilling replaces the items.
    popUp.addItems({QStringLiteral("Four")});
    EXPECT_EQ(popUp.customMenu()->actions().size(), 1);
    EXPECT_EQ(popUp.button()->attributedTitle()->string(), QStringLiteral("Four"));
}

TEST_F(PopUpButtonsTest, BackgroundPopUpInAPageShowsItsFaceNotItsMenu) {
    // A page made and filled before it is first shown, as the terminal's screens are.
    QWidget page;
    page.resize(300, 60);
    auto* popUp = new NSBackgroundPopUpButton(&page);
    popUp->setGeometry(10, 10, 120, 24);
    popUp->addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // The menu is a window of its own, opened on a click: it never covers the face.
    EXPECT_TRUE(popUp->customMenu()->isWindow());
    // Showing a page also shows its children, except those that are windows or were hidden
    // explicitly. A menu that had become a plain child would therefore appear here, over the
    // button.
    EXPECT_FALSE(popUp->customMenu()->isVisible());
    const QPoint face = popUp->mapTo(&page, popUp->button()->geometry().center());
    // childAt returns the topmost visible child at a point, so anything lying over the button
    // would be returned in its place.
    EXPECT_EQ(page.childAt(face), popUp->button());

    QTest::mouseClick(popUp->button(), Qt::LeftButton);
    ASSERT_TRUE(popUp->customMenu()->isVisible());
    EXPECT_TRUE(popUp->customMenu()->isWindow());
    // An open popup holds the mouse and keyboard, so it is closed before the page is destroyed.
    popUp->customMenu()->hide();
}

TEST_F(PopUpButtonsTest, MenuEnablesEveryItem) {
    KQMyMenu menu;
    QAction* item = menu.addAction(QStringLiteral("x"));
    item->setEnabled(false);
    EXPECT_TRUE(menu.validateMenuItem(item));
    // popup() returns at once, where exec() would wait for a choice, so the item can be checked
    // while the menu is open. The item was disabled by hand above, so being enabled now is the
    // menu's doing.
    menu.popup(QPoint(0, 0));
    EXPECT_TRUE(item->isEnabled());
    menu.hide();
}

TEST_F(PopUpButtonsTest, ThemedPopUpFaceOutlineAndArrow) {
    auto popUp = KQMyPopUpButton::popUpButtonWithTitleColor(Qt::black, kFace, Qt::red,
                                                           ImageUtils::imageWithName("down_arrow"));
    popUp->resize(100, 24);
    EXPECT_EQ(popUp->cornerRadius(), 3.0);
    popUp->addItemsWithTitles({QStringLiteral("First"), QStringLiteral("Second")});
    EXPECT_EQ(popUp->attributedTitle()->string(), QStringLiteral("First"));
    // Setting a title that matches an item also selects that item: "Second" gives index 1.
    popUp->setTitle(QStringLiteral("Second"));
    EXPECT_EQ(popUp->currentIndex(), 1);

    // The samples are the leftmost column at half height for the outline, a point 3 below the top
    // for the face, and x 90 for the arrow.
    const QPoint edge(0, 12);
    const QPoint face(50, 3);
    const QPoint arrow(100 - 5 - 5, 12);
    QImage image = render(*popUp);
    EXPECT_TRUE(sameRgb(image.pixelColor(face), kFace));
    EXPECT_TRUE(sameRgb(image.pixelColor(edge), skinColor("g-seperator", 0), 2));
    EXPECT_TRUE(sameRgb(image.pixelColor(arrow), kDownArrowColor));

    // The dark skins outline only on request, then in the board colour.
    settings().setSkinType(AppSetting::kSkinBlack);
    image = render(*popUp);
    // With no outline drawn, the face reaches the outermost column, so the edge sample shows the
    // face colour.
    EXPECT_TRUE(sameRgb(image.pixelColor(edge), kFace, 2));
    popUp->setBoardColor(kBoard);
    // Setting the board colour is itself the request for an outline; no separate switch is turned
    // on here.
    EXPECT_TRUE(popUp->drawBoard());
    image = render(*popUp);
    EXPECT_TRUE(sameRgb(image.pixelColor(edge), kBoard, 2));

    // No face, no outline, even when asked for one.
    popUp->setBackgroundColor(QColor());
    image = render(*popUp);
    EXPECT_FALSE(sameRgb(image.pixelColor(edge), kBoard, 30));
    EXPECT_FALSE(sameRgb(image.pixelColor(face), kFace, 2));

    int chosen = -1;
    popUp->addTarget([&chosen](KQMyPopUpButton* sender) { chosen = sender->currentIndex(); });
    popUp->setCurrentIndex(0);
    // Qt sends activated for a user's choice, not for setCurrentIndex, so the signal is emitted by
    // hand after the index has moved. The target then reads 0 from the sender.
    emit popUp->activated(0);
    EXPECT_EQ(chosen, 0);
    // A choice does not retitle the drawing by itself.
    EXPECT_EQ(popUp->attributedTitle()->string(), QStringLiteral("Second"));
}

TEST_F(PopUpButtonsTest, LayoutPopUpPaintsItsFaceByItemCount) {
    XQPopUpButton popUp;
    popUp.resize(100, 24);
    const QPoint face(50, 3);
    // With no items the face takes the g-enabled-background colour; a single item is enough to
    // switch it to XQPopUpButtonBG.
    EXPECT_TRUE(sameRgb(render(popUp).pixelColor(face), skinColor("g-enabled-background", 0)));
    popUp.addItem(QStringLiteral("a"));
    QImage image = render(popUp);
    EXPECT_TRUE(sameRgb(image.pixelColor(face), skinColor("XQPopUpButtonBG", 0)));
    EXPECT_TRUE(sameRgb(image.pixelColor(100 - 10 - 6 + 5, 12), kDownArrowColor));
}

TEST_F(PopUpButtonsTest, BorderlessPopUpTakesTheBlueAndTheArrow) {
    JZVPopUpButton popUp;
    EXPECT_TRUE(sameRgb(popUp.titleColor(), skinColor("g-blue", 0)));
    EXPECT_FALSE(popUp.arrowImage().isNull());
    popUp.resize(80, 24);
    EXPECT_TRUE(sameRgb(render(popUp).pixelColor(80 - 10 + 5, 12), kDownArrowColor));
}

TEST_F(PopUpButtonsTest, ComboBoxArrowAndDarkSelection) {
    KQComboBox white;
    white.resize(120, 24);
    EXPECT_TRUE(sameRgb(render(white).pixelColor(120 - 10 - 6 + 5, 12), kDownArrowColor));
    EXPECT_NE(white.lineEdit()->palette().color(QPalette::Highlight), KQComboBox::kDarkSelectionColor);

    settings().setSkinType(AppSetting::kSkinDarkMode);
    // The selection colour is checked on a box built after the skin change; the white box above is
    // not expected to follow.
    KQComboBox dark;
    EXPECT_EQ(dark.lineEdit()->palette().color(QPalette::Highlight), KQComboBox::kDarkSelectionColor);
}

TEST_F(PopUpButtonsTest, RefreshDotAfterFiveQuietSeconds) {
    NSRefreshButton refresh;
    refresh.resize(30, 30);
    refresh.show();
    int clicks = 0;
    refresh.addTarget([&clicks] { ++clicks; });
    EXPECT_FALSE(refresh.redDotView()->isVisibleTo(&refresh));
    m_clock->advance(4900ms);
    EXPECT_FALSE(refresh.redDotView()->isVisibleTo(&refresh));
    // Together the two steps make exactly five seconds, so the dot is due at the limit itself and
    // not just after it.
    m_clock->advance(100ms);
    EXPECT_TRUE(refresh.redDotView()->isVisibleTo(&refresh));
    // The dot is 4 by 4 at (18, 8), so its right edge lies at x 22.
    EXPECT_EQ(refresh.redDotView()->geometry(), QRect(6 + 18 - 2 - 4, 6 + 2, 4, 4));

    refresh.startAnimation();
    EXPECT_FALSE(refresh.redDotView()->isVisibleTo(&refresh));
    EXPECT_TRUE(refresh.isAnimating());
    // Three seconds of spinning and two after it make five from the start. Had stopAnimation or
    // SetUpdateTime begun the count again, only two would have passed and the dot would still be
    // hidden.
    m_clock->advance(3s);
    refresh.stopAnimation();
    refresh.SetUpdateTime();
    EXPECT_FALSE(refresh.isAnimating());
    m_clock->advance(2s);
    // Five seconds after the start, not after the stop.
    EXPECT_TRUE(refresh.redDotView()->isVisibleTo(&refresh));
    EXPECT_TRUE(refresh.toolTip().endsWith(refresh.lastDate().toString(QStringLiteral("MM-dd HH:mm:ss"))));

    QTest::mouseClick(refresh.refreshButton(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(refresh.isAnimating());  // the owner starts the spin
}

// A font set on a pull-down before it is measured makes no list window; the list made when it opens shows
// the pull-down's font, and the pull-down looks as one whose window was made at once.
TEST_F(PopUpButtonsTest, LateListPullDownMakesItsListWhenItFirstOpens) {
    QWidget parent;
    parent.resize(300, 80);
    QFont bold = parent.font();
    bold.setPixelSize(12);
    bold.setBold(true);
    // Counts the box's direct children that are windows, which is how a combo box holds its
    // drop-down list. Children may be plain objects such as models, so the widget test must come
    // before the cast.
    const auto listWindows = [](const QComboBox& box) {
        int windows = 0;
        for (const QObject* child : box.children()) {
            windows += child->isWidgetType() && static_cast<const QWidget*>(child)->isWindow();
        }
        return windows;
    };
    auto* late = new LateListComboBox(&parent);
    auto* plain = new QComboBox(&parent);
    for (QComboBox* box : {static_cast<QComboBox*>(late), plain}) {
        box->setFont(bold);
        // Neither box can take focus when the parent is shown, so a focus frame on one cannot
        // upset the picture comparison below.
        box->setFocusPolicy(Qt::NoFocus);
        box->addItems({QStringLiteral("不锁定价"), QStringLiteral("卖1"), QStringLiteral("卖2")});
    }
    EXPECT_EQ(listWindows(*late), 0);
    EXPECT_EQ(listWindows(*plain), 1);
    late->setGeometry(10, 10, 120, 26);
    plain->setGeometry(150, 10, 120, 26);
    parent.show();
    QApplication::processEvents();
    EXPECT_EQ(late->sizeHint(), plain->sizeHint());
    EXPECT_EQ(late->grab().toImage(), plain->grab().toImage());
    // Showing, measuring and painting have still made no list. This must be checked before view()
    // is called, since asking a QComboBox for its view creates the list.
    EXPECT_EQ(listWindows(*late), 0);

    late->showPopup();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return late->view()->isVisible(); }));
    EXPECT_EQ(late->view()->font(), bold);
    EXPECT_EQ(late->view()->font().pixelSize(), 12);
    late->hidePopup();

    // Once measured or opened it is QComboBox's own again: a new font reaches the list.
    QFont smaller = bold;
    smaller.setPixelSize(10);
    late->setFont(smaller);
    EXPECT_EQ(late->view()->font().pixelSize(), 10);
    // The comma expression gives the plain box the same 10-pixel font before its size is read, so
    // both boxes are measured alike.
    EXPECT_EQ(late->sizeHint(), (plain->setFont(smaller), plain->sizeHint()));
}

}  // namespace
}  // namespace kq
