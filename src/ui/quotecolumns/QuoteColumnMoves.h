#pragma once

#include "ui/KQBaseViewController.h"

#include <QMetaObject>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QObject;

namespace kq {

class NotificationCenter;
class QuoteTableView;
struct Notification;

// Column moves kept alike in every open quote list. A move the user makes is taken back when it touches the
// pinned front columns (row number, code, name); otherwise, unless it gives the saved order, the order is
// saved once and the move posted for the other lists, and the table redrawn a moment later. A move another
// list posted is replayed here without being saved or posted again: without preferences no saved order ever
// matches, and posting it again would bounce between the lists without end. Main thread.
class QuoteColumnMoves {
public:
    using Order = std::vector<std::string>;

    static constexpr std::string_view kOldColumnKey = "NSOldColumn";
    static constexpr std::string_view kNewColumnKey = "NSNewColumn";
    static constexpr int kPinnedColumns = 3;
    static constexpr double kColumnReloadDelay = 0.1;

    struct Hooks {
        // Whether an order is the user's saved one, and saving one; none: never the same, nothing saved.
        std::function<bool(const Order& order)> sameColumnOrder;
        std::function<void(const Order& order)> saveColumnOrder;
        // Where a move is posted (the table as its object), and the redraw after it.
        std::function<NotificationCenter&()> center;
        std::function<void()> reload;
    };

    // The hooks of a screen whose own hooks hold `sameColumnOrder` and `saveColumnOrder`: they are asked at
    // each move, so hooks set after the table is made still count; moves are posted to the screen's centre.
    template <typename ScreenHooks>
    static Hooks screenHooks(const KQBaseViewController& screen, const ScreenHooks& hooks,
                             std::function<void()> reload) {
        Hooks result;
        result.sameColumnOrder = [&hooks](const Order& order) {
            return hooks.sameColumnOrder && hooks.sameColumnOrder(order);
        };
        result.saveColumnOrder = [&hooks](const Order& order) {
            if (hooks.saveColumnOrder) {
                hooks.saveColumnOrder(order);
            }
        };
        result.center = [&screen]() -> NotificationCenter& { return screen.notificationCenter(); };
        result.reload = std::move(reload);
        return result;
    }

    // Follows the moves of `table`'s header; the delayed redraw is `owner`'s, and ends with it.
    QuoteColumnMoves(QuoteTableView& table, QObject* owner, Hooks hooks);
    ~QuoteColumnMoves();
    QuoteColumnMoves(const QuoteColumnMoves&) = delete;
    QuoteColumnMoves& operator=(const QuoteColumnMoves&) = delete;

    // The column identifiers in the order they stand.
    Order columnIdentifiesOfTableView() const;
    // The header moved a column from one visual place to another.
    void tableViewColumnDidMove(int oldVisual, int newVisual);
    // A move posted by a list (this one's own is passed over).
    void tableViewColumnDidChanged(const Notification& notification);

private:
    QuoteTableView& m_table;
    QObject* m_owner;
    Hooks m_hooks;
    QMetaObject::Connection m_moved;
    bool m_restoring = false;
    bool m_replaying = false;
};

}  // namespace kq
