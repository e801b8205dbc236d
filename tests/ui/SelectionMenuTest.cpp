#include "ScreenTest.h"

#include "ui/TextMeasure.h"
#include "ui/controls/KlineMenuItemView.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/NSSelectedMenu.h"
#include "ui/controls/ViewTags.h"

#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kq {
namespace {

using test::ScreenTest;

KlineMenuItemView* rowAt(NSSelectedMenu& menu, int index) {
    return dynamic_cast<KlineMenuItemView*>(
        menu.customView()->childAt(30, index * NSSelectedMenu::kRowHeight + NSSelectedMenu::kRowHeight / 2));
}

std::vector<bool> ticks(NSSelectedMenu& menu) {
    std::vector<bool> out;
    for (int i = 0; i < static_cast<int>(menu.allItems().size()); ++i) {
        out.push_back(rowAt(menu, i)->selectedButton()->isSelected());
    }
    return out;
}

class SelectionMenuTest : public ScreenTest {
protected:
    // The menu popped up without waiting, as a screen that keeps running shows it.
    QMenu* show(const std::optional<QString>& current) {
        m_menu.setCurrentTitle(current);
        QMenu* shown = m_menu.menu(&m_owner);
        shown->popup(QPoint(100, 100));
        return shown;
    }

    QWidget m_owner;
    NSSelectedMenu m_menu;
    std::vector<int64_t> m_picked;
};

TEST_F(SelectionMenuTest, RowsAreLaidOutFromTheWidestTitle) {
    m_menu.setItems({"当天", "2天", "一个很长很长的标题"});
    m_menu.addItem("5天");
    m_menu.removeItem("2天");
    writeImage(NSSelectedMenu::kSelectedImage, QSize(12, 12), kWhiteUpColor);
    ASSERT_EQ(m_menu.allItems(), (std::vector<QString>{"当天", "一个很长很长的标题", "5天"}));
    show(QString("5天"));
    const double widest = TextMeasure::sizeOfFontSize("一个很长很长的标题", 12).width();
    EXPECT_DOUBLE_EQ(m_menu.maxWidthOfItems(), widest);
    QWidget* panel = m_menu.customView();
    ASSERT_TRUE(panel);
    const int width = static_cast<int>(std::ceil(widest)) + NSSelectedMenu::kExtraWidth;
    EXPECT_EQ(panel->size(), QSize(width, 3 * NSSelectedMenu::kRowHeight));
    for (int i = 0; i < 3; ++i) {
        KlineMenuItemView* row = rowAt(m_menu, i);
        ASSERT_TRUE(row) << i;
        EXPECT_EQ(row->geometry(), QRect(NSSelectedMenu::kRowX, 20 * i, width, 20)) << i;
        EXPECT_EQ(ViewTags::tag(row->selectedButton()), 1000 + i);
        EXPECT_EQ(row->titleTextField()->text(), m_menu.allItems()[static_cast<size_t>(i)]);
        EXPECT_EQ(row->selectedButton()->geometry(), QRect(4, 4, 12, 12));
    }
    EXPECT_EQ(ticks(m_menu), (std::vector<bool>{false, false, true}));
    // The tick: the selected image on the current row's button only.
    const QImage shot = panel->grab().toImage();
    const QPoint tick(NSSelectedMenu::kRowX + KlineMenuItemView::kButtonX + 6, 10);
    EXPECT_EQ(shot.pixelColor(tick + QPoint(0, 40)).rgb(), kWhiteUpColor.rgb());
    EXPECT_NE(shot.pixelColor(tick).rgb(), kWhiteUpColor.rgb());
    test::saveShot(*panel, "selection-menu");

    // No titles: a panel 46 wide and none high; an unknown current title ticks nothing.
    NSSelectedMenu empty;
    EXPECT_EQ(empty.maxWidthOfItems(), 0);
    std::unique_ptr<QWidget> none(empty.showView());
    EXPECT_EQ(none->size(), QSize(NSSelectedMenu::kExtraWidth, 0));
    show(QString("10天"));
    EXPECT_EQ(ticks(m_menu), (std::vector<bool>{false, false, false}));
}

// The rows' titles read on the menu they are shown in: dark grey on a light menu, the menu's text colour on a
// dark skin's, whatever the menu's palette was when the rows were made.
TEST_F(SelectionMenuTest, TitlesReadOnLightAndDarkMenus) {
    m_menu.setItems({QStringLiteral("1日"), QStringLiteral("5日")});
    for (const bool dark : {false, true}) {
        QMenu* shown = show(std::nullopt);
        QPalette palette = shown->palette();
        palette.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(245, 245, 245));
        palette.setColor(QPalette::WindowText, dark ? QColor(224, 224, 224) : QColor(0, 0, 0));
        shown->setPalette(palette);
        for (int i = 0; i < 2; ++i) {
            const QLabel* title = rowAt(m_menu, i)->titleTextField();
            const QColor text = title->palette().color(QPalette::WindowText);
            EXPECT_EQ(text, dark ? QColor(224, 224, 224) : KlineMenuItemView::kTitleColor) << dark << i;
            const int back = rowAt(m_menu, i)->palette().color(QPalette::Window).lightness();
            EXPECT_GT(std::abs(text.lightness() - back), 120) << dark << i;
        }
        shown->close();
    }
}

TEST_F(SelectionMenuTest, APickTicksItsRowClosesAndTellsTheTarget) {
    m_menu.setItems({"当天", "2天", "3天"});
    m_menu.addTarget(&m_owner, [&](NSSelectedButton* sender) { m_picked.push_back(ViewTags::tag(sender)); });
    QMenu* shown = show(QString("当天"));
    ASSERT_TRUE(shown->isVisible());

    // The ticked row: nothing, and the menu stays open.
    QTest::mousePress(rowAt(m_menu, 0), Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(m_picked.empty());

    // Another row, pressed on its title: ticked alone, the menu closed, the row's button sent.
    KlineMenuItemView* third = rowAt(m_menu, 2);
    QTest::mousePress(third, Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(m_picked, (std::vector<int64_t>{1002}));
    EXPECT_EQ(m_menu.currentTitle(), QString("3天"));
    EXPECT_EQ(m_menu.currentSelectedButton(), third->selectedButton());
    EXPECT_EQ(ticks(m_menu), (std::vector<bool>{false, false, true}));
}

TEST_F(SelectionMenuTest, EqualTitlesAndAGoneTarget) {
    m_menu.setItems({"分时", "分时", "5天"});
    show(QString("分时"));
    EXPECT_EQ(ticks(m_menu), (std::vector<bool>{true, true, false}));
    QTest::mousePress(rowAt(m_menu, 2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(ticks(m_menu), (std::vector<bool>{false, false, true}));

    // The target went: the pick ticks and closes, and tells no one.
    auto owner = std::make_unique<QObject>();
    m_menu.addTarget(owner.get(),
                     [&](NSSelectedButton* sender) { m_picked.push_back(ViewTags::tag(sender)); });
    owner.reset();
    QMenu* shown = show(QString("5天"));
    QTest::mousePress(rowAt(m_menu, 0), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(shown->isVisible());
    EXPECT_TRUE(m_picked.empty());
}

// The pop-up call returns once the menu has closed, saying whether a row was chosen.
TEST_F(SelectionMenuTest, PopUpWaitsForTheMenuToClose) {
    m_menu.setItems({"当天", "2天"});
    m_menu.addTarget(nullptr, [&](NSSelectedButton* sender) { m_picked.push_back(ViewTags::tag(sender)); });
    m_owner.resize(200, 100);
    m_owner.show();
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(m_menu.weakMenu() && m_menu.customView());
        QTest::mousePress(rowAt(m_menu, 1), Qt::LeftButton, {}, QPoint(5, 5));
    });
    EXPECT_TRUE(m_menu.popUpMenuPositioningItem(QString("当天"), QPoint(10, 10), &m_owner));
    EXPECT_EQ(m_picked, (std::vector<int64_t>{1001}));

    QTimer::singleShot(0, [&] { m_menu.weakMenu()->close(); });
    EXPECT_FALSE(m_menu.popUpMenuPositioningItem(std::nullopt, QPoint(10, 10), &m_owner));
}

}  // namespace
}  // namespace kq
