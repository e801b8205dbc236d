/*
 * Paints a column header from back to front: background, sort arrow, then title. The arrow is
 * placed first and the title gets the room left beside it. Painting and shownTitle() use the same
 * frame and font calculations, so the text reported is the text drawn.
 */
#include "ui/KQMyHeaderCell.h"

#include "foundation/AppSetting.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/ThemeColors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QWidget>

namespace kq {

void KQMyHeaderCell::drawWithFrame(QPainter& painter, const QRect& frame, const TableColumn& column,
                                   QWidget* view) {
    if (AppSetting::defaultSetting().skinType() != AppSetting::kSkinWhite) {
        painter.fillRect(frame, ThemeColors::colorWithName(kBackgroundKey));
        painter.setPen(ThemeColors::colorWithName(kSeparatorKey));
        // QRect's corners lie on its last pixels, so both lines stay inside the cell.
        painter.drawLine(frame.topRight(), frame.bottomRight());
        painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    } else if (view) {
        // The desktop style needs a widget to draw for; without a view the white skin gets only
        // the title and arrow.
        QStyleOptionHeader option;
        option.initFrom(view);
        option.rect = frame;
        option.state |= QStyle::State_Raised | QStyle::State_Horizontal;
        view->style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, view);
    }
    drawInteriorWithFrame(painter, frame, column);
}

QRect KQMyHeaderCell::titleFrame(const QRect& frame, const TableColumn& column, QSize arrow) {
    const int titleWidth =
        QFontMetrics(Fonts::systemFontOfSize(kTitleFontSize)).horizontalAdvance(column.title);
    const int arrowLeft = arrow.isEmpty() ? frame.right() + 1 : arrowFrame(frame, arrow).left();
    // A narrow column ("序号" in 30 points) keeps its whole title by giving up the insets, down to one point,
    // before the title loses its end.
    for (int inset = kTitleInset;; --inset) {
        // A 24-pixel title in a 30-pixel cell without an arrow has 22 pixels at inset 4 and fits
        // at inset 3. With an 8-pixel arrow starting at 18, even inset 1 leaves only 17, and the
        // title is cut. The countdown stops on equality, so kTitleInset must not be below
        // kSmallestTitleInset.
        QRect text = frame.adjusted(inset, 0, -inset, 0);
        if (!arrow.isEmpty()) text.setRight(std::min(text.right(), arrowLeft - inset));
        if (text.width() >= titleWidth || inset == kSmallestTitleInset) return text;
    }
}

QImage KQMyHeaderCell::arrowImage(const TableColumn& column) {
    if (column.indicator == TableColumn::Indicator::None) return QImage();
    return ImageUtils::imageWithName(column.indicator == TableColumn::Indicator::Ascending ? kArrowUpImage
                                                                                           : kArrowDownImage);
}

QString KQMyHeaderCell::shownTitle(const QRect& frame, const TableColumn& column) {
    const QImage arrow = arrowImage(column);
    const QRect text = titleFrame(frame, column, arrow.isNull() ? QSize() : arrow.size());
    return QFontMetrics(Fonts::systemFontOfSize(kTitleFontSize))
        .elidedText(column.title, Qt::ElideRight, text.width());
}

void KQMyHeaderCell::drawInteriorWithFrame(QPainter& painter, const QRect& frame, const TableColumn& column) {
    const QImage arrow = arrowImage(column);
    if (!arrow.isNull()) painter.drawImage(arrowFrame(frame, arrow.size()), arrow);
    const QRect text = titleFrame(frame, column, arrow.isNull() ? QSize() : arrow.size());
    painter.setFont(Fonts::systemFontOfSize(kTitleFontSize));
    // The pen is set again because the dark skins' background leaves it in the separator colour.
    painter.setPen(ThemeColors::colorWithName(kTitleKey));
    // Only the horizontal part of the column's alignment is used; the title is always centred
    // vertically.
    painter.drawText(text,
                     static_cast<int>((column.headerAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                     shownTitle(frame, column));
}

QRect KQMyHeaderCell::arrowFrame(const QRect& frame, QSize size) {
    // The 1 makes up for right() being the last pixel inside: in a 100-pixel cell starting at 0,
    // an 8-pixel arrow covers 88 to 95 and leaves four pixels free.
    return QRect(frame.right() - kArrowRightInset - size.width() + 1,
                 frame.top() + (frame.height() - size.height()) / 2, size.width(), size.height());
}

}  // namespace kq
