#pragma once

#include "ui/TableColumn.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <string_view>

class QPainter;
class QStyle;
class QWidget;

namespace kq {

// How a column header is drawn: in the dark skins its own background in "g-background2" with a
// "g-seperator" frame line on its right and bottom, in the white skin the desktop style's header; then the
// title in "g-appSecondColor" with the column's alignment and the sort arrow at the right end.
class KQMyHeaderCell {
public:
    static constexpr std::string_view kBackgroundKey = "g-background2";
    static constexpr std::string_view kSeparatorKey = "g-seperator";
    static constexpr std::string_view kTitleKey = "g-appSecondColor";
    static constexpr std::string_view kArrowUpImage = "marketArrowUP";
    static constexpr std::string_view kArrowDownImage = "marketArrowDown";
    static constexpr double kTitleFontSize = 12;
    // Room between the title and the cell's sides, and for the arrow at the right end.
    static constexpr int kTitleInset = 4;
    static constexpr int kArrowRightInset = 4;
    // The sort arrows' width, kept free for them beside a title.
    static constexpr int kArrowRoom = 16;
    static constexpr int kSmallestTitleInset = 1;

    // The whole cell: background (drawWithFrame), then title and arrow (drawInteriorWithFrame).
    static void drawWithFrame(QPainter& painter, const QRect& frame, const TableColumn& column,
                              QWidget* view);
    static void drawInteriorWithFrame(QPainter& painter, const QRect& frame, const TableColumn& column);
    // Where the arrow goes in a cell of `frame`, for an arrow of `size`.
    static QRect arrowFrame(const QRect& frame, QSize size);
    // Where the title goes in a cell of `frame`, beside an arrow of `arrow` (empty: none).
    static QRect titleFrame(const QRect& frame, const TableColumn& column, QSize arrow);
    // The sort arrow the column shows (null: none).
    static QImage arrowImage(const TableColumn& column);
    // The title as drawn in a cell of `frame`: whole, or cut at its end where the cell is too narrow.
    static QString shownTitle(const QRect& frame, const TableColumn& column);
};

}  // namespace kq
