/*
 * Checks the menu bar widget against a bar model of five entries: two plain buttons, a short flat
 * sector tree, a nested tree and a flat tree of twelve sectors. SetUp fills the model, sets a
 * delegate that appends what is chosen to a list of reports, and then builds and shows the view
 * over that model. The tests press buttons and pick from the menus, then compare the report with
 * the buttons' state, title and place. A tree's id comes back as the reported class name and the
 * chosen sector's id as the group name.
 */
#include "ScreenTest.h"
#include "features/marketlists/core/BlockMenuBar.h"
#include "features/marketlists/ui/BlockMenuBarView.h"
#include "marketdata/reference/BlockLayer.h"
#include "ui/TextMeasure.h"
#include "ui/controls/KQLetterCell.h"
#include "ui/controls/KQLetterTableView.h"
#include "ui/controls/NSSelectedButton.h"

#include <QApplication>
#include <QMenu>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq::test {
namespace {

// Codes are attached only when some are given, so a sector made without them has no code list set
// at all. The menu refuses to choose such a sector, which the "空" entry is there to show.
std::shared_ptr<BlockLayer> sector(std::string id, std::string name, std::vector<std::string> codes = {}) {
    auto node = BlockLayer::objectWithName(std::move(name), 0, std::move(id));
    if (!codes.empty()) {
        node->setChildStockCodes(std::make_shared<const BlockLayer::Codes>(std::move(codes)));
    }
    return node;
}

// One call of the bar's delegate. The optionals keep "not given" apart from "empty": a plain
// button reports no codes, not an empty list.
struct Reported {
    std::optional<std::vector<std::string>> codes;
    std::optional<std::string> title;
    std::optional<std::string> className;
    std::string groupName;
};

class BlockMenuBarViewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // A short flat tree, a nested one, and a long flat one (the letter picker's).
        auto flat = sector("Industries", "行业");
        flat->childNodes().push_back(sector("bank", "银行", {"E00005", "E00011"}));
        flat->childNodes().push_back(sector("none", "空"));
        auto nested = sector("Concepts", "概念");
        // The group holds no codes of its own but has a child, so it opens a submenu instead of
        // being a choice itself.
        auto group = sector("group", "新能源");
        group->childNodes().push_back(sector("solar", "光伏", {"E00968"}));
        nested->childNodes().push_back(group);
        nested->childNodes().push_back(sector("chips", "芯片", {"E00981"}));
        auto regions = sector("Regions", "地区");
        // Twelve sectors with ids r0 to r11 and one code each; "Region7", for instance, has the id
        // r7 and the code R7. This length brings up the letter picker, while the two-sector tree
        // gets none.
        for (int i = 0; i < 12; ++i) {
            regions->childNodes().push_back(
                sector("r" + std::to_string(i), "Region" + std::to_string(i), {"R" + std::to_string(i)}));
        }
        std::vector<BlockMenuItem> items;
        const auto item = [&items](int64_t tag, std::string title, bool selected,
                                   std::shared_ptr<BlockLayer> tree) {
            BlockMenuItem entry;
            entry.tag = tag;
            entry.title = std::move(title);
            entry.selected = selected;
            // Read before the tree is moved on the next line. A moved-from shared_ptr is null, so
            // in the other order no entry would become a drop-down.
            entry.bmenu = tree != nullptr;
            entry.blockObj = std::move(tree);
            items.push_back(std::move(entry));
        };
        item(3000, "主板", true, nullptr);
        item(3001, "创业板", false, nullptr);
        item(3005, "行业", false, flat);
        item(3006, "概念", false, nested);
        item(3007, "地区", false, regions);
        bar.addMenuItems(std::move(items));
        bar.setDelegate(
            [this](const auto& codes, const auto& title, const auto& className, const auto& group) {
                reports.push_back({codes, title, className, group});
            });
        view = std::make_unique<BlockMenuBarView>(bar);
        view->resize(900, 20);
        view->show();
        QApplication::processEvents();
    }

    void TearDown() override {
        // An open drop-down is a window of its own, so it is hidden before its view goes. The
        // look-up can give null, as it does after a reload that leaves out these tags.
        for (int64_t tag : {3005, 3006, 3007}) {
            if (QMenu* menu = view->dropDown(tag)) {
                menu->hide();
            }
        }
        // The widgets go before the base fixture is torn down.
        view.reset();
        ScreenTest::TearDown();
    }

    // The title's width at font size 12, rounded up, plus 18 pixels for a plain button or 24 for a
    // drop-down. A text 24.3 wide gives 25 + 18 = 43, or 25 + 24 = 49.
    int expectedWidth(const std::string& title, bool dropDown) const {
        const double text = TextMeasure::sizeOfFontSize(QString::fromStdString(title), 12).width();
        return static_cast<int>(std::ceil(text)) + (dropDown ? 24 : 18);
    }

    // Buttons go by position, menus by tag: positions 0 to 4 stand for the tags 3000, 3001, 3005,
    // 3006 and 3007.
    NSSelectedButton& button(size_t index) { return *view->buttons().at(index); }
    // Sends a press without a release, so the button has to act on the press itself.
    void press(size_t index) { QTest::mousePress(&button(index), Qt::LeftButton, {}, QPoint(4, 10)); }

    // Looks through the menu's own actions, not those of its submenus; for a nested sector it is
    // called again on the submenu. Gives null when no title matches.
    static QAction* actionTitled(QMenu& menu, const QString& title) {
        for (QAction* action : menu.actions()) {
            if (action->text() == title) {
                return action;
            }
        }
        return nullptr;
    }

    // Declared before the view that is built on it, so it is destroyed after the view.
    BlockMenuBar bar;
    std::vector<Reported> reports;
    std::unique_ptr<BlockMenuBarView> view;
};

TEST_F(BlockMenuBarViewTest, ButtonsRunLeftToRightAsWideAsTheirTitles) {
    ASSERT_EQ(view->buttons().size(), 5u);
    int left = 0;
    const char* titles[] = {"主板", "创业板", "行业", "概念", "地区"};
    for (size_t index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        const int width = expectedWidth(titles[index], index >= 2);
        EXPECT_EQ(button(index).geometry(), QRect(left, 0, width, 20));
        // The next button starts where this one ends, so the check allows no gap between them.
        left += width;
    }
    EXPECT_TRUE(button(0).isSelected());
    EXPECT_FALSE(button(1).isSelected());
}

TEST_F(BlockMenuBarViewTest, SelectedAndNormalButtonsTakeTheirThemeColours) {
    const QImage image = view->grab().toImage();
    // Sampled three pixels in from the button's left and top edges, where the background colour is
    // expected and not the title.
    const QColor selected = pixel(image, button(0).x() + 3, 3);
    const QColor normal = pixel(image, button(1).x() + 3, 3);
    EXPECT_TRUE(sameRgb(selected, skinColor("kline-toolbarselected", 0), 4));
    EXPECT_TRUE(sameRgb(normal, skinColor("g-background1", 0), 4));
}

TEST_F(BlockMenuBarViewTest, APlainButtonReportsAndSelectsExclusively) {
    press(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].codes);
    EXPECT_EQ(reports[0].title, "创业板");
    EXPECT_EQ(reports[0].groupName, "");
    EXPECT_FALSE(button(0).isSelected());
    EXPECT_TRUE(button(1).isSelected());
}

TEST_F(BlockMenuBarViewTest, ADropDownPickRetitlesAndResizesItsButton) {
    press(2);
    // Opening the drop-down is not a choice yet; the report comes with the pick.
    EXPECT_TRUE(reports.empty());
    QMenu* menu = view->dropDown(3005);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->isWindow());
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->data().toString(), "bank");
    // A sector without codes is not chosen.
    actionTitled(*menu, "空")->trigger();
    EXPECT_TRUE(reports.empty());
    actionTitled(*menu, "银行")->trigger();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].codes, (std::vector<std::string>{"E00005", "E00011"}));
    EXPECT_EQ(reports[0].className, "Industries");
    EXPECT_EQ(reports[0].groupName, "bank");
    EXPECT_TRUE(button(2).isSelected());
    EXPECT_FALSE(button(0).isSelected());
    EXPECT_EQ(button(2).title(), "银行");
    EXPECT_EQ(button(2).width(), expectedWidth("银行", true));
    // The neighbour is compared with the button's present width, so the row must stay closed up
    // after the new title.
    EXPECT_EQ(button(3).x(), button(2).x() + button(2).width());
}

TEST_F(BlockMenuBarViewTest, ANestedTreeDropsDownSubmenus) {
    press(3);
    QMenu* menu = view->dropDown(3006);
    ASSERT_TRUE(menu);
    QAction* group = actionTitled(*menu, "新能源");
    ASSERT_TRUE(group && group->menu());
    actionTitled(*group->menu(), "光伏")->trigger();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].codes, std::vector<std::string>{"E00968"});
    // The group name is the id of the leaf that was picked, not of the submenu "group" around it.
    EXPECT_EQ(reports[0].groupName, "solar");
    EXPECT_EQ(button(3).title(), "光伏");
}

TEST_F(BlockMenuBarViewTest, ALongFlatTreeListsItsSectorsInTheLetterPicker) {
    EXPECT_FALSE(view->letterPicker(3005));
    KQLetterTableView* picker = view->letterPicker(3007);
    ASSERT_TRUE(picker);
    press(4);
    ASSERT_TRUE(view->dropDown(3007)->isVisible());
    KQLetterCell* chosen = nullptr;
    QTableWidget* table = picker->tableView();
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            // The cast gives null for an empty place or another kind of widget, and letter
            // headings are skipped, so what remains are sectors.
            auto* cell = dynamic_cast<KQLetterCell*>(table->cellWidget(row, column));
            if (cell && !cell->isLetter() && cell->title() == "Region7") {
                chosen = cell;
            }
        }
    }
    ASSERT_TRUE(chosen);
    picker->cellViewAction(chosen);
    // The picker sits inside the drop-down, and choosing a cell must also close that menu.
    EXPECT_FALSE(view->dropDown(3007)->isVisible());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].codes, std::vector<std::string>{"R7"});
    EXPECT_EQ(reports[0].className, "Regions");
    EXPECT_EQ(reports[0].groupName, "r7");
    EXPECT_EQ(button(4).title(), "Region7");
    EXPECT_TRUE(button(4).isSelected());
}

TEST_F(BlockMenuBarViewTest, AReloadBuildsTheNewEntries) {
    BlockMenuItem only;
    only.tag = 3002;
    only.title = "全部";
    // The new entries replace the old five instead of joining them, and the delegate set in SetUp
    // stays in force, as the report below shows. The buttons are rebuilt by the reloadItems call
    // that follows.
    bar.addMenuItems({only});
    view->reloadItems();
    ASSERT_EQ(view->buttons().size(), 1u);
    EXPECT_FALSE(view->dropDown(3005));
    press(0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].title, "全部");
}

}  // namespace
}  // namespace kq::test
