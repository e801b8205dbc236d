#include "features/chart/ui/VQPowerDataTableCellView.h"

#include "ui/Fonts.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace kq {

VQPowerDataTableCellView::VQPowerDataTableCellView(QWidget* parent) : QWidget(parent) {
    addSubViews();
    layoutSubViews();
}

void VQPowerDataTableCellView::addSubViews() {
    m_contentLabel = adoptByParent(std::make_unique<QLabel>(), this);
    // Every digit is as wide as the next in the system font, so dates and amounts line up from row to row.
    m_contentLabel->setFont(Fonts::systemFontOfSize(kFontSize));
    m_contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_contentLabel->setWordWrap(true);
    m_contentLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    m_contentLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_contentLabel->setAutoFillBackground(false);
    QPalette palette = m_contentLabel->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    m_contentLabel->setPalette(palette);
}

void VQPowerDataTableCellView::layoutSubViews() {
    // A single line stands in the middle of the row; a wrapped text starts there too and is cut at the
    // row's foot.
    const int lead = std::max(0, (height() - QFontMetrics(m_contentLabel->font()).height()) / 2);
    m_contentLabel->setContentsMargins(0, lead, 0, 0);
    m_contentLabel->setGeometry(kLeftInset, 0, std::max(0, width() - kLeftInset), height());
}

void VQPowerDataTableCellView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

}  // namespace kq
