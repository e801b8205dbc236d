/*
 * Checks what happens when a quote table's columns are dragged and when another list's drag is
 * replayed on it. Real header moves go into QuoteColumnMoves, whose hooks write to the fixture's
 * vectors and counter, so a test reads saves, posts and redraws straight from its own members.
 * Time comes from a manual clock, and a delayed redraw needs the clock advanced and then pump()
 * before it can be counted. Replays are driven by handing a Notification directly to the handler.
 */
#include "ScreenTest.h"

#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "ui/OwnerTimers.h"
#include "ui/QuoteListNotifications.h"
#include "ui/QuoteTableView.h"
#include "ui/quotecolumns/QuoteColumnMoves.h"

#include <QApplication>
#include <QHeaderView>

#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

using namespace std::chrono_literals;
using Order = QuoteColumnMoves::Order;

// With no rows there are no cells to fill, so the tests exercise the header alone.
class EmptyRows : public QuoteTableDataSource {
public:
    int64_t numberOfRows() const override { return 0; }
    void updateQuartzCellView(KQTableCellViewLayer&, const std::string&, int64_t) override {}
};

class QuoteColumnMovesTest : public test::ScreenTest {
protected:
    static constexpr int kColumns = 8;

    void SetUp() override {
        ScreenTest::SetUp();
        // Set before anything can start a timer, so that the redraw delay runs on the manual
        // clock.
        OwnerTimers::setClock(clock);
        resetColumns();
        posted = center->addObserver(std::string(kNotificationColumnDidChange),
                                     [this](const Notification& note) { posts.push_back(note.userInfo); });
        QuoteColumnMoves::Hooks hooks;
        hooks.sameColumnOrder = [this](const Order& order) {
            // With nothing saved yet no order counts as the same, so a test's first accepted move
            // is saved.
            return !saved.empty() && saved.back() == order;
        };
        hooks.saveColumnOrder = [this](const Order& order) { saved.push_back(order); };
        hooks.center = [this]() -> NotificationCenter& { return *center; };
        hooks.reload = [this] { ++reloads; };
        moves = std::make_unique<QuoteColumnMoves>(table, &owner, std::move(hooks));
    }

    void TearDown() override {
        // The hooks capture the fixture and write to members declared after this one, which would
        // be destroyed first if it were left to the destructor.
        moves.reset();
        OwnerTimers::cancelAll(&owner);
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    void resetColumns() {
        std::vector<TableColumn> columns;
        for (int index = 0; index < kColumns; ++index) {
            TableColumn column;
            column.identifier = "c" + std::to_string(index);
            columns.push_back(column);
        }
        table.setColumns(std::move(columns));
        // Cleared after the columns are set, so that each replay case counts from zero.
        reloads = 0;
    }

    static void pump() {
        MainQueue::shared().drain();
        QApplication::processEvents();
    }

    static Order orderOf(std::initializer_list<int> indexes) {
        Order order;
        for (const int index : indexes) {
            order.push_back("c" + std::to_string(index));
        }
        return order;
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
    EmptyRows rows;
    // Keeps a pointer to the rows, which must therefore be declared before it.
    QuoteTableView table{&rows};
    QObject owner;
    std::unique_ptr<QuoteColumnMoves> moves;
    ObserverToken posted;
    std::vector<nlohmann::json> posts;
    std::vector<Order> saved;
    int reloads = 0;
};

TEST_F(QuoteColumnMovesTest, UserMoveIsSavedPostedOnceAndRedrawnAfterTheDelay) {
    table.horizontalHeader()->moveSection(4, 6);
    // c4 leaves place 4 for place 6, and c5 and c6 each slide one place left.
    const Order moved = orderOf({0, 1, 2, 3, 5, 6, 4, 7});
    EXPECT_EQ(moves->columnIdentifiesOfTableView(), moved);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], moved);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0], (nlohmann::json{{"NSOldColumn", 4}, {"NSNewColumn", 6}}));
    // 99 ms and then 1 ms pin the delay at exactly 100 ms.
    clock->advance(99ms);
    pump();
    EXPECT_EQ(reloads, 0);
    clock->advance(1ms);
    pump();
    EXPECT_EQ(reloads, 1);
}

TEST_F(QuoteColumnMovesTest, PinnedFrontColumnsAndTheSavedOrderPostNothing) {
    const Order start = moves->columnIdentifiesOfTableView();
    // One move starts in the front columns and the other ends there; both must be undone.
    table.horizontalHeader()->moveSection(1, 5);
    table.horizontalHeader()->moveSection(6, 2);
    EXPECT_EQ(moves->columnIdentifiesOfTableView(), start);
    // A move that gives back the saved order is not saved or posted again.
    saved.push_back(orderOf({0, 1, 2, 4, 3, 5, 6, 7}));
    // From the starting order, 3 to 4 swaps c3 and c4, which is the order just put in saved.
    table.horizontalHeader()->moveSection(3, 4);
    EXPECT_EQ(saved.size(), 1u);
    EXPECT_TRUE(posts.empty());
    clock->advance(1s);
    pump();
    EXPECT_EQ(reloads, 0);
}

TEST_F(QuoteColumnMovesTest, OnlyWellFormedMovesOfOtherListsAreReplayed) {
    // Gets no columns of its own: its address merely serves as a sender different from the table.
    QuoteTableView other(&rows);
    struct Case {
        const char* name;
        const void* object;
        nlohmann::json info;
        bool replayed;
    };
    const std::vector<Case> cases = {
        {"another list's move", &other, {{"NSOldColumn", 4}, {"NSNewColumn", 6}}, true},
        {"this list's own post", &table, {{"NSOldColumn", 4}, {"NSNewColumn", 6}}, false},
        {"no new place", &other, {{"NSOldColumn", 4}}, false},
        {"places as text", &other, {{"NSOldColumn", "4"}, {"NSNewColumn", "6"}}, false},
        {"a place past the last column", &other, {{"NSOldColumn", 4}, {"NSNewColumn", kColumns}}, false},
        {"a negative place", &other, {{"NSOldColumn", -1}, {"NSNewColumn", 6}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetColumns();
        const Order start = moves->columnIdentifiesOfTableView();
        moves->tableViewColumnDidChanged(
            Notification{std::string(kNotificationColumnDidChange), c.object, c.info});
        EXPECT_EQ(moves->columnIdentifiesOfTableView() != start, c.replayed);
        // Neither the clock nor the queue is run here, so a replay has to redraw at once, unlike
        // the user's own move.
        EXPECT_EQ(reloads, c.replayed ? 1 : 0);
        // A replay is neither saved nor posted again, or the lists would bounce it between them.
        EXPECT_TRUE(saved.empty());
        EXPECT_TRUE(posts.empty());
    }
}

}  // namespace
}  // namespace kq
