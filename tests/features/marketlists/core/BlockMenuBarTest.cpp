/*
 * Presses entries of a menu bar by tag and picks sectors by id or name, then checks what comes out
 * on two channels: the delegate's reports and the target's actions. Both are appended to vectors
 * in call order, so silence is tested as well as content. Sector trees are built by a small
 * helper, and a pick is resolved in the tree of the entry pressed last.
 */
#include "features/marketlists/core/BlockMenuBar.h"
#include "marketdata/reference/BlockLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq::test {
namespace {

// Takes the id first, while objectWithName() takes the name first. With an empty list the codes
// are never set, which gives either a parent node or a leaf that has nothing to report.
std::shared_ptr<BlockLayer> sector(std::string id, std::string name, std::vector<std::string> codes) {
    auto node = BlockLayer::objectWithName(std::move(name), 0, std::move(id));
    if (!codes.empty()) {
        node->setChildStockCodes(std::make_shared<const BlockLayer::Codes>(std::move(codes)));
    }
    return node;
}

// The optionals keep "not given" apart from an empty value; the group name has no such state and
// is an empty string for a plain button.
struct Reported {
    std::optional<std::vector<std::string>> codes;
    std::optional<std::string> title;
    std::optional<std::string> className;
    std::string groupName;
};

// The tree has a leaf with codes, a leaf without, and a leaf nested one level down. Entries 3000,
// 3001 and 3005 share one selection, while 4000 stands apart and starts selected alongside 3000.
class BlockMenuBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto tree = sector("Industries", "行业", {});
        tree->childNodes().push_back(sector("bank", "银行", {"E00005", "E00011"}));
        tree->childNodes().push_back(sector("empty", "空", {}));
        auto group = sector("group", "组", {});
        group->childNodes().push_back(sector("deep", "深", {"E00388"}));
        tree->childNodes().push_back(group);
        BlockMenuItem board;
        board.tag = 3000;
        board.title = "主板";
        board.selected = true;
        BlockMenuItem other;
        other.tag = 3001;
        other.title = "创业板";
        BlockMenuItem dropDown;
        dropDown.tag = 3005;
        dropDown.title = "行业";
        // The flag alone does not make a drop-down; the tree must have children too.
        dropDown.bmenu = true;
        dropDown.blockObj = tree;
        BlockMenuItem outside;
        outside.tag = 4000;
        outside.title = "外";
        outside.selected = true;
        bar.addMenuItems({board, other, dropDown, outside});
        bar.setDelegate(
            [this](const auto& codes, const auto& title, const auto& className, const auto& group) {
                reports.push_back({codes, title, className, group});
            });
        // A null item is recorded as -1, so an action without an entry still leaves a trace.
        bar.addTarget([this](const BlockMenuItem* item) { actions.push_back(item ? item->tag : -1); });
    }

    BlockMenuBar bar;
    std::vector<Reported> reports;
    std::vector<int64_t> actions;
};

TEST_F(BlockMenuBarTest, PlainButtonsSelectWithinTheGroupAndReportWithoutCodes) {
    bar.sendActionWithTag(3001);
    EXPECT_TRUE(bar.isSelected(3001));
    EXPECT_FALSE(bar.isSelected(3000));
    EXPECT_TRUE(bar.isSelected(4000));  // outside the group: untouched
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].codes);
    EXPECT_EQ(reports[0].title, "创业板");
    EXPECT_FALSE(reports[0].className);
    EXPECT_EQ(reports[0].groupName, "");
    EXPECT_EQ(actions, (std::vector<int64_t>{3001}));
    bar.sendActionWithTag(3001);  // pressed again: reports again
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(BlockMenuBarTest, DropDownReportsOnlyAPickWithCodes) {
    bar.sendActionWithTag(3005);
    EXPECT_TRUE(reports.empty());
    // Opening the drop-down does not move the selection; only a successful pick does.
    EXPECT_TRUE(bar.isSelected(3000));
    bar.menuClicked("empty", "空");
    EXPECT_TRUE(reports.empty());
    // The pick is found below the top level. The class name reported is the id of the tree's root,
    // and the group name is the id of the picked node.
    bar.menuClicked("deep", "深");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].codes, (std::vector<std::string>{"E00388"}));
    EXPECT_EQ(reports[0].className, "Industries");
    EXPECT_EQ(reports[0].groupName, "deep");
    EXPECT_TRUE(bar.isSelected(3005));
    EXPECT_FALSE(bar.isSelected(3000));
    // The button takes over the name of the picked sector.
    EXPECT_EQ(bar.buttonTitle(3005), "深");
    // This lookup goes by name, yet the report carries the id.
    bar.letterViewAction("银行");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].groupName, "bank");
}

TEST_F(BlockMenuBarTest, ChoosingByIdReportsOnceAndOnlyInTheCurrentTree) {
    // Ids are looked up in the current entry's tree, and without a current entry nothing happens.
    bar.selectBlockWithBlockID("bank");  // no entry pressed yet
    EXPECT_TRUE(reports.empty());
    bar.sendActionWithTag(3005);
    // Three misses in a row: an empty id, an unknown id, and a known sector without codes.
    bar.selectBlockWithBlockID("");
    bar.selectBlockWithBlockID("nowhere");
    bar.selectBlockWithBlockID("empty");
    EXPECT_TRUE(reports.empty());
    bar.selectBlockWithBlockID("bank");
    // Choosing the same id again is swallowed, unlike pressing a plain button twice, which reports
    // both times.
    bar.selectBlockWithBlockID("bank");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].title, "银行");
    EXPECT_TRUE(actions.empty());  // no action for a choice by id
}

TEST_F(BlockMenuBarTest, UnknownTagLeavesNoCurrentEntry) {
    bar.sendActionWithTag(3005);
    // An unknown tag clears the current entry but still notifies both channels, with no title and
    // a null item. The selection stays on 3000, since neither press moved it.
    bar.sendActionWithTag(3999);
    EXPECT_EQ(bar.currentMenuItem(), nullptr);
    EXPECT_FALSE(bar.selectedMenuTitle());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].title);
    EXPECT_FALSE(reports[0].className);
    EXPECT_EQ(actions, (std::vector<int64_t>{-1}));
    EXPECT_TRUE(bar.isSelected(3000));
}

TEST(BlockMenuBarEdgeTest, ADropDownWithoutChildrenActsAsAPlainButton) {
    BlockMenuBar bar;
    BlockMenuItem bare;
    bare.tag = 3002;
    bare.title = "概念";
    // Marked as a drop-down, but its tree has no children, so a press selects and reports at once,
    // without codes.
    bare.bmenu = true;
    bare.blockObj = sector("hotspot", "概念", {});
    BlockMenuItem board;
    board.tag = 3000;
    board.title = "主板";
    board.selected = true;
    bar.addMenuItems({board, bare});
    std::vector<Reported> reports;
    bar.setDelegate([&](const auto& codes, const auto& title, const auto& className, const auto& group) {
        reports.push_back({codes, title, className, group});
    });
    bar.sendActionWithTag(3002);
    EXPECT_TRUE(bar.isSelected(3002));
    EXPECT_FALSE(bar.isSelected(3000));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].codes);
    EXPECT_EQ(reports[0].title, "概念");
}

TEST(BlockMenuBarEdgeTest, ASharedTagGoesToTheFirstEntryAndANameToItsFirst) {
    auto tree = sector("Industries", "行业", {});
    auto first = sector("a", "组", {});
    first->childNodes().push_back(sector("a1", "银行", {"E00005"}));
    tree->childNodes().push_back(first);
    tree->childNodes().push_back(sector("b", "银行", {"E00011"}));
    // This entry and the next share tag 3003; the one added first answers to it, and its tree
    // becomes the one searched below.
    BlockMenuItem one;
    one.tag = 3003;
    one.title = "甲";
    one.bmenu = true;
    one.blockObj = tree;
    BlockMenuItem two;
    two.tag = 3003;
    two.title = "乙";
    BlockMenuBar bar;
    bar.addMenuItems({one, two});
    std::vector<Reported> reports;
    bar.setDelegate([&](const auto& codes, const auto& title, const auto& className, const auto& group) {
        reports.push_back({codes, title, className, group});
    });
    bar.sendActionWithTag(3003);
    ASSERT_NE(bar.currentMenuItem(), nullptr);
    EXPECT_EQ(bar.currentMenuItem()->title, "甲");
    // The name occurs twice: the nested one comes first in pre-order.
    bar.letterViewAction("银行");
    ASSERT_EQ(reports.size(), 1u);
    // The visit runs root, a, a1, b, so a1 is met before b although b sits higher in the tree; a
    // level-by-level search would return b with E00011.
    EXPECT_EQ(reports[0].groupName, "a1");
    EXPECT_EQ(reports[0].codes, (std::vector<std::string>{"E00005"}));
}

}  // namespace
}  // namespace kq::test
