#include "ui/KQWindowFrameView.h"

#include "ui/QtOwnership.h"
#include "ui/TextFieldHelpers.h"
#include "ui/ThemeColors.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

namespace kq {

KQWindowFrameView::KQWindowFrameView(QWidget* parent)
    : QWidget(parent), m_titleLabel(adoptByParent(TextFieldHelpers::labelWithString(std::nullopt), this)) {
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(kTitleKey));
    m_titleLabel->setPalette(palette);
    m_titleLabel->setAlignment(Qt::AlignCenter);
}

void KQWindowFrameView::setTitle(const QString& title) {
    m_title = title;
    layoutTitle();
}

void KQWindowFrameView::layoutTitle() {
    // A title written straight into the label (as openers of these panels do) is the title from then on:
    // laying out again must not put back the one before it.
    if (m_titleLabel->text() != m_shown) m_title = m_titleLabel->text();
    const QFontMetrics metrics(m_titleLabel->font());
    m_shown = metrics.elidedText(m_title, Qt::ElideMiddle, width());
    m_titleLabel->setText(m_shown);
    const QSize size(std::min(width(), metrics.horizontalAdvance(m_titleLabel->text()) + 2),
                     metrics.height());
    m_titleLabel->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                              size.height());
}

void KQWindowFrameView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), ThemeColors::colorWithName(kBackgroundKey));
}

void KQWindowFrameView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutTitle();
}

}  // namespace kq
