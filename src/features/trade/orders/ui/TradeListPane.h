#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QStyleOptionViewItem>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/trade/orders/core/TradeListQueries.h"

namespace kq {

class DrawnRowsTable;

class TradeWindowSelection;

class XQButton;

// The English interface lays the order lists out with wider columns and controls.
bool orderListsInEnglish();
// The order-detail toggle of today's and the history orders: its two images, its tooltip, `onClick` on
// every click.
XQButton* makeDetailToggle(QWidget* parent, std::function<void()> onClick);
// Turns the toggle over with its tooltip; its new state.
bool flipDetailToggle(XQButton* toggle);

// The rows of one list as a table model: the list's columns, the cell texts and colours of the rules'
// tables, and the sort arrow on the header of the last sorted column.
class TradeListTableModel : public QAbstractTableModel {
public:
    TradeListTableModel(TradeListController& list, QObject* parent = nullptr);

    const std::vector<std::string>& columns() const { return m_columns; }
    void setColumns(std::vector<std::string> columns);
    int columnOf(std::string_view identifier) const;
    // Reads the rows again (a model reset).
    void reload();
    std::shared_ptr<TradeStuctData> recordAt(int row) const;
    std::string tradeOrg() const { return m_list.session().currTradeOrg(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    TradeListController& m_list;
    std::vector<std::string> m_columns;
};

// One list's table with its look, its header clicks, its tip and its prompts. The screens of the order lists
// put their bars around it.
class TradeListPane : public QWidget {
public:
    static constexpr int kRowHeight = 24;

    TradeListPane(TradeListController& list, QWidget* parent = nullptr);

    TradeListController& list() const { return m_list; }
    TradeListTableModel* model() const { return m_model; }
    DrawnRowsTable* tableView() const { return m_table; }
    // The row selection hands the row's security to the trading window's selection; `onSelect` runs after.
    void setSelection(TradeWindowSelection* selection) { m_selection = selection; }
    std::function<void(int row)> onSelect;
    // The highlight kept its row index while the rows changed under it (a cancel, a fill, a clean) and now
    // rests on another order, or on none (-1): what was shown for the order picked belongs to it no more.
    std::function<void(int row)> onSelectionMoved;
    // The highlight stayed on its order and the order filled further: its fills grew while it was picked.
    std::function<void(int row)> onSelectedOrderFilled;
    std::function<void(int row)> onDoubleClick;
    // Column widths from the column table, in the language in force, each at least what `columnFloor`
    // (when set) asks for it.
    void applyColumns(std::vector<std::string> columns);
    std::function<int(std::string_view column)> columnFloor;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rowsChanged();
    void showTip(const std::optional<std::string>& key);
    void readHeader();

    TradeListController& m_list;
    TradeListTableModel* m_model = nullptr;
    DrawnRowsTable* m_table = nullptr;
    TradeWindowSelection* m_selection = nullptr;
    // The order the highlight rests on, by its number, date and market; none without a highlight.
    std::optional<std::string> m_selectedOrder;
    std::optional<std::string> m_selectedFilledQty;
};

// Today's orders' status cell: the status text with the cancel and modify buttons of an open order, or the
// plain text of any other cell. Installed on a pane's table.
class TradeOrderStatusCell {
public:
    static constexpr int kStatusWidth = 56;
    static constexpr int kButtonWidth = 30;

    explicit TradeOrderStatusCell(TradeListTableModel& model) : m_model(model) {}
    std::function<void(int row)> onCancel;
    std::function<void(int row)> onModify;

    void install(DrawnRowsTable& table);
    // The status column's width in English, where the buttons' words are long: the widest open state beside
    // both buttons. 0 in Chinese, whose column the table's width holds.
    static int englishColumnWidth();
    // Draws the cell over its background when the row has buttons; false leaves it to the table.
    bool paint(QPainter& painter, const QStyleOptionViewItem& option, int row, int column) const;
    // A release on a button: true when it was taken.
    bool release(const QRect& cell, int row, int column, const QPoint& at) const;

    // The rectangles of the two buttons in a cell; empty when the row has none.
    struct Hits {
        QRect cancel;
        QRect modify;
    };
    Hits hits(const QRect& cell, int row, int column) const;

private:
    TradeListTableModel& m_model;
};

}  // namespace kq
