/*
 * Takes a header drag from the Qt signal to the saved order, a post to the other lists and a
 * delayed redraw, and takes another list's post back to a header move here. Both directions meet
 * in tableViewColumnDidMove, because a move made by code raises the same signal as a drag. Two
 * flags tell these apart: m_restoring while a forbidden move is undone, m_replaying while a posted
 * one is applied.
 */
#include "ui/quotecolumns/QuoteColumnMoves.h"

#include "foundation/JsonNumber.h"
#include "platform/NotificationCenter.h"
#include "ui/KQTableHeaderView.h"
#include "ui/OwnerTimers.h"
#include "ui/QuoteListNotifications.h"
#include "ui/QuoteTableView.h"

#include <QHeaderView>

namespace kq {

QuoteColumnMoves::QuoteColumnMoves(QuoteTableView& table, QObject* owner, Hooks hooks)
    : m_table(table), m_owner(owner), m_hooks(std::move(hooks)) {
    // The lambda holds this while the connection is bound to owner, which may live longer; the
    // destructor therefore has to cut it.
    m_moved = QObject::connect(
        table.headerView(), &QHeaderView::sectionMoved, owner,
        [this](int, int oldVisual, int newVisual) { tableViewColumnDidMove(oldVisual, newVisual); });
}

QuoteColumnMoves::~QuoteColumnMoves() {
    QObject::disconnect(m_moved);
}

QuoteColumnMoves::Order QuoteColumnMoves::columnIdentifiesOfTableView() const {
    Order order;
    const QHeaderView* header = m_table.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        order.push_back(m_table.columnIdentifier(header->logicalIndex(visual)));
    }
    return order;
}

void QuoteColumnMoves::tableViewColumnDidMove(int oldVisual, int newVisual) {
    if (m_restoring) {
        return;
    }
    // Tested before m_replaying, so a posted move into the pinned front is taken back too. A drag
    // from 5 to 1 is undone by moveSection(1, 5), whose own signal stops at m_restoring.
    if (oldVisual < kPinnedColumns || newVisual < kPinnedColumns) {
        m_restoring = true;
        m_table.horizontalHeader()->moveSection(newVisual, oldVisual);
        m_restoring = false;
        return;
    }
    if (m_replaying) {
        return;
    }
    const auto order = columnIdentifiesOfTableView();
    if (m_hooks.sameColumnOrder && m_hooks.sameColumnOrder(order)) {
        return;
    }
    // Saved before the post: a receiver compares its columns with the saved order, and against the
    // old one it would seem up to date and skip the move.
    if (m_hooks.saveColumnOrder) {
        m_hooks.saveColumnOrder(order);
    }
    if (m_hooks.center) {
        m_hooks.center().post(
            std::string(kNotificationColumnDidChange), &m_table,
            {{std::string(kOldColumnKey), oldVisual}, {std::string(kNewColumnKey), newVisual}});
    }
    if (m_hooks.reload) {
        OwnerTimers::after(kColumnReloadDelay, m_owner, m_hooks.reload);
    }
}

void QuoteColumnMoves::tableViewColumnDidChanged(const Notification& notification) {
    if (notification.object == &m_table) {
        return;
    }
    const auto& info = notification.userInfo;
    const std::string oldKey(kOldColumnKey);
    const std::string newKey(kNewColumnKey);
    if (!info.contains(oldKey) || !info.contains(newKey) || !info[oldKey].is_number_integer() ||
        !info[newKey].is_number_integer()) {
        return;
    }
    if (m_hooks.sameColumnOrder && m_hooks.sameColumnOrder(columnIdentifiesOfTableView())) {
        return;
    }
    QHeaderView* header = m_table.horizontalHeader();
    const int oldVisual = JsonNumber::of<int>(info[oldKey]).value_or(0);
    const int newVisual = JsonNumber::of<int>(info[newKey]).value_or(0);
    // A posted position may come from a list with more columns than this header has.
    if (oldVisual < 0 || newVisual < 0 || oldVisual >= header->count() || newVisual >= header->count()) {
        return;
    }
    m_replaying = true;
    header->moveSection(oldVisual, newVisual);
    m_replaying = false;
    if (m_hooks.reload) {
        m_hooks.reload();
    }
}

}  // namespace kq
