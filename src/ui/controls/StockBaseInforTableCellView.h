#pragma once

#include <QStyledItemDelegate>

#include <string>
#include <string_view>

namespace kq {

struct StockBaseInfor;

// Draws one row of a search list: the security's display code, its name and its market, in three fixed
// columns, over the row's hover and selection backgrounds. One painter for the whole list keeps a list of
// many thousand results as cheap as its visible rows.
class StockBaseInforTableCellView : public QStyledItemDelegate {
public:
    static constexpr int kRowHeight = 25;
    static constexpr int kCodeLeft = 6;
    static constexpr int kCodeWidth = 70;
    static constexpr int kNameGap = 15;
    static constexpr int kNameWidth = 120;
    static constexpr int kMarketWidth = 36;
    // What the widest list (250 points) leaves between the name's room and the market column.
    static constexpr int kMarketGap = 3;
    static constexpr int kTextTop = 4;
    static constexpr double kFontSize = 12;

    struct Texts {
        std::string code;
        std::string name;
        std::string market;
    };

    explicit StockBaseInforTableCellView(QObject* parent = nullptr);

    // The name's room in a row `cellWidth` wide: its 120 points, less what would run under the market
    // column of a narrower list (the field's and the price alert's popovers), `kMarketGap` before it.
    static int nameWidth(int cellWidth);

    // What a row shows: a master row its display code ("00700.HK") and market name, a row of the broker's
    // list (`exchangeCode` "AU" or "SG") its product code unchanged and its exchange's market name.
    static Texts textsForRow(const StockBaseInfor& row, std::string_view exchangeCode);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace kq
