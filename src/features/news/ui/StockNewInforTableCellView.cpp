/*
 * Lays out one list row from two labels, a headline that takes the free width and a time column of
 * fixed width at the right edge. The label holds only the shortened headline, so the full one is
 * kept in m_title. New data and every resize both end in elide, which cuts afresh from that full
 * text.
 */
#include "features/news/ui/StockNewInforTableCellView.h"

#include "foundation/StringUtils.h"
#include "ui/Fonts.h"
#include "ui/PlainTexts.h"
#include "ui/ThemeColors.h"

#include <QLabel>

namespace kq {

namespace {

QLabel* makeCellLabel(QWidget* parent, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setFont(Fonts::labelFontOfSize(12));
    label->setAlignment(alignment | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    label->setPalette(palette);
    return label;
}

}  // namespace

StockNewInforTableCellView::StockNewInforTableCellView(QWidget* parent)
    : QWidget(parent),
      m_contentLabel(makeCellLabel(this, Qt::AlignLeft)),
      m_timeLabel(makeCellLabel(this, Qt::AlignRight)) {}

void StockNewInforTableCellView::reloadNoticeListData(const StockListItem& item) {
    m_title = QString::fromStdString(StockListItemText::titleOf(item));
    m_timeLabel->setText(QString::fromStdString(StringUtils::formatTimeNEW(StockListItemText::timeOf(item))));
    m_contentLabel->setToolTip(plainToolTip(m_title));
    elide();
}

void StockNewInforTableCellView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int h = std::max(0, height() - 8);
    m_timeLabel->setGeometry(width() - 2 - kTimeWidth, 6, kTimeWidth, h);
    // At width 300 the headline gets 300 - 4 - 75 - 8 = 213 pixels, ending at 215, 8 short of the
    // time column at 223.
    m_contentLabel->setGeometry(2, 6, std::max(0, width() - 4 - kTimeWidth - 8), h);
    // Has to follow setGeometry, because elide measures the label's new width.
    elide();
}

void StockNewInforTableCellView::elide() {
    m_contentLabel->setText(m_contentLabel->fontMetrics().elidedText(m_title, Qt::ElideRight,
                                                                     std::max(0, m_contentLabel->width())));
}

}  // namespace kq
