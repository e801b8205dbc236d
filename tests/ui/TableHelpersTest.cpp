/*
 * Exercises the table helpers on a real QTableView placed inside a plain window. The fixture fills
 * a one-column model with four names, and the tests then change the selection, the model or the
 * geometry and read the result back from Qt itself. The tip is looked for among the window's
 * children, so the window takes part in the tip tests as much as the table does.
 */
#include "ui/TableHelpers.h"

#include "ui/Fonts.h"
#include "ScreenTest.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace kq {
namespace {

class TableHelpersTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        for (const char* name : {"delta", "alpha", "charlie", "bravo"}) {
            m_model.appendRow(std::make_unique<QStandardItem>(name).release());  // the model owns its items
        }
        m_table = std::make_unique<QTableView>(&m_window).release();  // the window owns the table
        m_table->setModel(&m_model);
        m_table->setGeometry(20, 30, 200, 100);
        m_window.resize(300, 200);
    }

    std::vector<int> selectedRows() const {
        std::vector<int> rows;
        // Qt lists a row here only when all its columns are selected; the model has one column, so
        // one selected cell is enough.
        for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) {
            rows.push_back(index.row());
        }
        return rows;
    }

    // The model is declared before the window and so destroyed after it: the table, deleted with
    // the window, never outlives the model it shows.
    QStandardItemModel m_model;
    QWidget m_window;
    QTableView* m_table = nullptr;
};

TEST_F(TableHelpersTest, ReloadKeepsTheRowIndexNotTheItem) {
    TableHelpers::selectRow(m_table, 0);
    TableHelpers::selectRow(m_table, 2);
    EXPECT_EQ(selectedRows(), std::vector<int>{2});  // alone

    m_model.sort(0);  // the rows change places
    TableHelpers::reloadDataKeepingSelection(m_table);
    EXPECT_EQ(selectedRows(), std::vector<int>{2});
    EXPECT_EQ(m_model.item(2)->text(), "charlie");

    // Rows 1 to 3 go and only row 0 is left, so a remembered index of 2 has no row to return to.
    m_model.removeRows(1, 3);
    TableHelpers::reloadDataKeepingSelection(m_table);
    EXPECT_TRUE(selectedRows().empty());  // that index is gone

    m_table->clearSelection();
    TableHelpers::reloadDataKeepingSelection(m_table);
    EXPECT_TRUE(selectedRows().empty());

    TableHelpers::selectRow(m_table, 0);
    // With one row left, 7 is out of range. The call still drops the selection of row 0 instead of
    // leaving it in place.
    TableHelpers::selectRow(m_table, 7);
    EXPECT_TRUE(selectedRows().empty());
}

TEST_F(TableHelpersTest, OneTipPerTableCentredOnIt) {
    const int tag = TableHelpers::tipTagForTable(m_table);
    EXPECT_GE(tag, -114);
    EXPECT_LE(tag, -100);

    EXPECT_EQ(TableHelpers::showTipsWithString(m_table, std::nullopt), nullptr);
    EXPECT_EQ(TableHelpers::tipView(m_table), nullptr);

    QLabel* first = TableHelpers::showTipsWithString(m_table, QStringLiteral("No orders"));
    ASSERT_NE(first, nullptr);
    QLabel* second = TableHelpers::showTipsWithString(m_table, QStringLiteral("No orders today"));
    EXPECT_EQ(second, first);
    EXPECT_EQ(m_window.findChildren<QLabel*>().size(), 1);
    EXPECT_EQ(first->text(), "No orders today");
    // The tip is the table's sibling, not its child, so both geometries are in window coordinates
    // and their centres compare directly.
    EXPECT_EQ(first->parentWidget(), &m_window);
    EXPECT_EQ(first->font().family(), Fonts::labelFontOfSize(14).family());
    EXPECT_EQ(first->palette().color(QPalette::WindowText), QColor(135, 146, 159));
    EXPECT_EQ(first->geometry().center(), m_table->geometry().center());

    // Once visible, a widget gets its move and resize events at once. The tip must follow with no
    // helper called in between: the centre goes from (119, 79) to (119, 114).
    m_window.show();
    m_table->setGeometry(60, 40, 120, 150);
    EXPECT_EQ(first->geometry().center(), m_table->geometry().center());

    TableHelpers::updateTipsWithString(m_table, std::nullopt);
    EXPECT_EQ(first->text(), "No orders today");
    TableHelpers::updateTipsWithString(m_table, QStringLiteral("Loading"));
    EXPECT_EQ(first->text(), "Loading");

    TableHelpers::removeTips(m_table);
    EXPECT_EQ(TableHelpers::tipView(m_table), nullptr);
    TableHelpers::removeTips(m_table);  // nothing there: nothing happens
}

TEST_F(TableHelpersTest, AViewOfAnotherKindUnderTheTagKeepsItsText) {
    // Without Q_OBJECT the class keeps QLabel's meta-object, so a qobject_cast to QLabel would
    // accept it and could not tell it from a tip.
    class Banner : public QLabel {
    public:
        using QLabel::QLabel;
    };
    auto banner = std::make_unique<Banner>("banner", &m_window);
    banner->setProperty(TableHelpers::kTagProperty, TableHelpers::tipTagForTable(m_table));
    Banner* shown = banner.release();
    EXPECT_EQ(TableHelpers::showTipsWithString(m_table, QStringLiteral("tip")), nullptr);
    EXPECT_EQ(shown->text(), "banner");
}

}  // namespace
}  // namespace kq
