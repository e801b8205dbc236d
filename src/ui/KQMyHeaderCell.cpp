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
        painter.drawLine(frame.topRight(), frame.bottomRight());
        painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    } else if (view) {
        QStyleOptionHeader option;
        option.initFrom(view);
        option.rect = frame;
        option.state |= QStyle::State_Raised | QStyle::State_Horizontal;
        view->style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, view);
    }
    drawInteriorWithFrame(painter, frame, column);
}

void KQMyHeaderCell::drawInteriorWithFrame(QPainter& painter, const QRect& frame, const TableColumn& column) {
    QRect text = frame.adjusted(kTitleInset, 0, -kTitleInset, 0);
    if (column.indicator != TableColumn::Indicator::None) {
        const QImage arrow = ImageUtils::imageWithName(
            column.indicator == TableColumn::Indicator::Ascending ? kArrowUpImage : kArrowDownImage);
        if (!arrow.isNull()) {
            const QRect arrowRect = arrowFrame(frame, arrow.size());
            painter.drawImage(arrowRect, arrow);
            text.setRight(std::min(text.right(), arrowRect.left() - kTitleInset));
        }
    }
    const QFont font = Fonts::systemFontOfSize(kTitleFontSize);
    painter.setFont(font);
    painter.setPen(ThemeColors::colorWithName(kTitleKey));
    const QString title = QFontMetrics(font).elidedText(column.title, Qt::ElideRight, text.width());
    painter.drawText(text,
                     static_cast<int>((column.headerAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                     title);
}

QRect KQMyHeaderCell::arrowFrame(const QRect& frame, QSize size) {
    return QRect(frame.right() - kArrowRightInset - size.width() + 1,
                 frame.top() + (frame.height() - size.height()) / 2, size.width(), size.height());
}

}  // namespace kq
