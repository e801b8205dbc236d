/*
 * Compares what a screen reader gets from the program's trading window with what the window draws.
 * The first test turns accessibility on, opens the window in both languages and follows the
 * accessible tree to captions and tables, holding them against the widgets' own lists. The second
 * opens the window with accessibility off and checks that asking for a widget's interface creates
 * no cells or captions. Both look widgets up through m_window, so open() has to come first.
 */
#include "ProgramTradeWindowTest.h"
#include "support/ActiveAccessibility.h"

#include "app/AppTradeWindow.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/trade/ui/TradeOrderTicketView.h"
#include "features/trade/ui/TradeWindowParts.h"
#include "foundation/AppUser.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "ui/DrawnCaptions.h"
#include "ui/DrawnCaptionsAccessible.h"
#include "ui/controls/DrawnRowsTable.h"
#include "ui/controls/DrawnRowsTableAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

namespace kq::test {
namespace trade_window_accessibility {

class TradeWindowAccessibilityTest : public ProgramTradeWindowTest {
protected:
    // Matches by dynamic type among the descendants of the window's view; the pointers stay the
    // window's and are dead once it is reset.
    template <typename T>
    std::vector<T*> all() const {
        std::vector<T*> found;
        for (QWidget* child : m_window->view()->findChildren<QWidget*>()) {
            if (auto* one = dynamic_cast<T*>(child)) found.push_back(one);
        }
        return found;
    }
};

// Walks the accessible tree from `from` as a reader does, child by child, until `found` takes a node.
QAccessibleInterface* walk(QAccessibleInterface* from,
                           const std::function<bool(QAccessibleInterface*)>& found, int depth = 0) {
    // The start counts as depth 0, so nodes down to depth 40 are still tried. The limit ends the
    // walk even if a child leads back to its parent, and the null check covers a child the
    // interface could not give.
    if (!from || depth > 40) return nullptr;
    if (found(from)) return from;
    for (int i = 0; i < from->childCount(); ++i) {
        // Depth first: a node is tried before its children, and the first hit stops the search.
        if (QAccessibleInterface* hit = walk(from->child(i), found, depth + 1)) return hit;
    }
    return nullptr;
}

TEST_F(TradeWindowAccessibilityTest, ReaderHearsTicketCaptionsAndListHeaders) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        // Declared before open() so that the window is built with accessibility already on, and it
        // outlives the reset at the end of the round.
        const ActiveAccessibility active;
        open(english);
        const auto tickets = all<TradeOrderTicketView>();
        ASSERT_EQ(tickets.size(), 1u);
        TradeOrderTicketView* ticket = tickets.front();

        // From the order panel down to the ticket, whose captions are its static texts.
        QAccessibleInterface* panel =
            QAccessible::queryAccessibleInterface(m_window->child(TradeWindowSlot::OrderPanel));
        // Reaching the ticket from the panel shows more than a direct query would: the interfaces
        // in between must link down to it.
        QAccessibleInterface* heard =
            walk(panel, [ticket](QAccessibleInterface* node) { return node->object() == ticket; });
        ASSERT_NE(heard, nullptr);
        QStringList captions;
        for (int i = 0; i < heard->childCount(); ++i) {
            QAccessibleInterface* child = heard->child(i);
            ASSERT_NE(child, nullptr);
            // The ticket's other children, such as its input fields, have other roles and are
            // passed over.
            if (child->role() != QAccessible::StaticText) continue;
            captions << child->text(QAccessible::Name);
            EXPECT_EQ(child->parent(), heard);
            // An accessible rect is in screen coordinates. Just its corner needs mapping into the
            // ticket, as the size is the same in both.
            EXPECT_TRUE(ticket->rect().contains(
                QRect(ticket->mapFromGlobal(child->rect().topLeft()), child->rect().size())));
        }
        EXPECT_FALSE(captions.isEmpty());
        // List equality covers the order too, so captions must be read in the order the ticket
        // gives them.
        EXPECT_EQ(captions, ticket->shownCaptions());

        // Every other widget that draws captions (the order panel's strips, the depth's labels) is read the
        // same way.
        int hosts = 0;
        for (QWidget* widget : m_window->view()->findChildren<QWidget*>()) {
            if (!DrawnCaptions::isHost(widget)) continue;
            ++hosts;
            // One widget can carry several caption sets; their texts are joined in the order
            // ofHost gives, and the reader's children must follow it.
            QStringList drawn;
            for (const DrawnCaptions* each : DrawnCaptions::ofHost(widget))
                drawn << each->shownTexts();
            QAccessibleInterface* host = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(host, nullptr);
            QStringList read;
            for (int i = 0; i < host->childCount(); ++i) {
                if (host->child(i)->role() == QAccessible::StaticText)
                    read << host->child(i)->text(QAccessible::Name);
            }
            EXPECT_EQ(read, drawn) << typeid(*widget).name();
        }
        // The loop does not leave out the ticket, so a single host would not show that other
        // widgets are read as well.
        EXPECT_GT(hosts, 1);

        // The order lists' and the holdings' tables, each read with the titles its header draws.
        const auto tables = all<DrawnRowsTable>();
        ASSERT_FALSE(tables.empty());
        QAccessibleInterface* lists =
            QAccessible::queryAccessibleInterface(m_window->child(TradeWindowSlot::OrderTabs));
        int holdings = 0;
        int inLists = 0;
        for (DrawnRowsTable* table : tables) {
            holdings += table->objectName() == QStringLiteral("holdingsTable") ? 1 : 0;
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(table);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->role(), QAccessible::Table);
            // The holdings take focus, the order lists do not.
            EXPECT_EQ(read->state().focusable, table->objectName() == QStringLiteral("holdingsTable"));
            QAccessibleTableInterface* grid = read->tableInterface();
            ASSERT_NE(grid, nullptr);
            EXPECT_EQ(grid->rowCount(), table->rowCount());
            ASSERT_EQ(grid->columnCount(), table->columnCount());
            for (int column = 0; column < table->columnCount(); ++column) {
                EXPECT_EQ(grid->columnDescription(column),
                          table->columns()[static_cast<size_t>(column)].title);
            }
            // A table on a hidden tab is left out of the walk, though its titles were checked
            // above.
            if (m_window->child(TradeWindowSlot::OrderTabs)->isAncestorOf(table) && table->isVisible()) {
                // Comparing pointers works because Qt caches one interface per object, so the walk
                // meets the same one that the query returned.
                EXPECT_EQ(walk(lists, [read](QAccessibleInterface* node) { return node == read; }), read);
                ++inLists;
            }
        }
        EXPECT_EQ(holdings, 1);
        // Guards against the condition above having skipped all the tables, which would leave the
        // walk untested.
        EXPECT_GE(inLists, 1);
        // The next round opens its window afresh in the other language.
        m_window.reset();
    }
}

TEST_F(TradeWindowAccessibilityTest, BuildMakesNothingWhileNoToolListens) {
    // If accessibility were already on, the zero counts below would say nothing about the idle
    // case.
    ASSERT_FALSE(QAccessible::isActive());
    open(false);
    const auto tables = all<DrawnRowsTable>();
    ASSERT_FALSE(tables.empty());
    for (DrawnRowsTable* table : tables) {
        // The query itself makes the table's interface. The count shows that this alone hands out
        // no cells; the cast also fails if Qt returned a general widget interface instead.
        auto* read = dynamic_cast<DrawnRowsTableAccessible*>(QAccessible::queryAccessibleInterface(table));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->cellsHandedOut(), 0);
    }
    int hosts = 0;
    for (QWidget* widget : m_window->view()->findChildren<QWidget*>()) {
        if (!DrawnCaptions::isHost(widget)) continue;
        ++hosts;
        auto* read = dynamic_cast<DrawnCaptionsAccessible*>(QAccessible::queryAccessibleInterface(widget));
        ASSERT_NE(read, nullptr);
        // The same rule for captions: the interface exists, its children are not made until asked
        // for.
        EXPECT_EQ(read->captionsHandedOut(), 0);
    }
    // Without a host the loop would pass with nothing checked.
    EXPECT_GT(hosts, 0);
}

}  // namespace trade_window_accessibility
}  // namespace kq::test
