/*
 * Calls the suggestion list's row actions directly and compares the rows left in it with what its
 * delegate was told. The recorder keeps picks and deletions apart, each in order of arrival, so a
 * stray, missing or misordered call shows up as a wrong list. No login screen is involved.
 */
#include "ScreenTest.h"

#include "ui/controls/KQLoginAccountSuggestionsTableView.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <vector>

namespace {

using kq::KQLoginAccountSuggestionsTableView;

struct Recorder : kq::KQLoginAccountSuggestionsTableViewDelegate {
    void didSelectionChange(const QString& account) override { picked.push_back(account); }
    void actionFromStringValue(const QString& account, int64_t index) override {
        removed.push_back(account);
        indexes.push_back(index);
    }
    std::vector<QString> picked;
    std::vector<QString> removed;
    std::vector<int64_t> indexes;
};

class SuggestionListTest : public kq::test::ScreenTest {};

TEST_F(SuggestionListTest, PicksAndDeletesRowsInOrder) {
    KQLoginAccountSuggestionsTableView list;
    Recorder recorder;
    list.setDelegate(&recorder);
    list.resize(300, 200);
    list.addItems({"a", "b", "c"});
    ASSERT_EQ(list.tableView()->count(), 3);
    list.tableViewAction(1);
    // Row 3 is one past the end of three rows (0 to 2), so it must report nothing and only "b"
    // counts as picked.
    list.tableViewAction(3);
    EXPECT_EQ(recorder.picked, (std::vector<QString>{"b"}));
    list.buttonAction(1);
    EXPECT_EQ(list.dataSource(), (QStringList{"a", "c"}));
    EXPECT_EQ(recorder.removed, (std::vector<QString>{"b"}));
    EXPECT_EQ(recorder.indexes, (std::vector<int64_t>{1}));
    list.buttonAction(0);
    list.buttonAction(0);
    EXPECT_TRUE(list.dataSource().isEmpty());
    // Each index is the row's place at the moment of its deletion: "b" goes from 1, then "a" and
    // "c" each stand at 0 in turn.
    EXPECT_EQ(recorder.indexes, (std::vector<int64_t>{1, 0, 0}));
    // An empty list reports nothing.
    list.tableViewAction(0);
    list.buttonAction(0);
    EXPECT_EQ(recorder.picked.size(), 1u);
    EXPECT_EQ(recorder.removed.size(), 3u);
}

TEST_F(SuggestionListTest, ReturnPicksTheSelectedRow) {
    KQLoginAccountSuggestionsTableView list;
    Recorder recorder;
    list.setDelegate(&recorder);
    list.addItems({"a", "b"});
    list.tableView()->setCurrentRow(1);
    // The key goes to the outer list, not to the inner table that holds the current row.
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(recorder.picked, (std::vector<QString>{"b"}));
}

}  // namespace
