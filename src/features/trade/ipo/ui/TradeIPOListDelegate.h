#pragma once

#include <QStyledItemDelegate>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace kq {

class TradeIPOListCell;

// Draws every cell of the offers table with the one TradeIPOListCell of its column, set up for the row each
// time (no widget per row: a broker may list thousands of offers), and turns a click on the subscribe
// column's button into a subscription of that row.
class TradeIPOListDelegate : public QStyledItemDelegate {
public:
    static constexpr std::string_view kSubscribeColumn = "iposg";

    // `identifierOf` gives the column identifier of a table column.
    TradeIPOListDelegate(std::function<std::string(int column)> identifierOf,
                         std::function<void(int row)> onSubscribe, QObject* parent = nullptr);
    ~TradeIPOListDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // As wide as the cell's text in the cell's own font, so a column can take its texts' widths.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The cell of a column as it was last handed out, made on first use.
    TradeIPOListCell& cellFor(const std::string& identifier) const;
    // Where the subscribe button lies in a cell of `rect`.
    QRect buttonRect(const QRect& rect) const;

private:
    std::function<std::string(int column)> m_identifierOf;
    std::function<void(int row)> m_onSubscribe;
    mutable std::map<std::string, std::unique_ptr<TradeIPOListCell>> m_cells;
};

}  // namespace kq
