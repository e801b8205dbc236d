/*
 * Draws one list cell by hand and turns clicks and Return into calls of its stored action. Layout
 * and painting are split: layoutSubViews works out the title frame when the cell is made or
 * resized, and paintEvent draws into that stored frame. A click passes through choose, which
 * filters it, while Return goes straight to insertNewline.
 */
#include "ui/controls/KQLetterCell.h"

#include "ui/QtOwnership.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace kq {

KQLetterCell::KQLetterCell(bool hasIcon, QWidget* parent) : QWidget(parent) {
    if (hasIcon) {
        m_icon = adoptByParent(std::make_unique<QLabel>(), this);
        m_icon->hide();
    }
    layoutSubViews();
}

void KQLetterCell::setTitle(const QString& title) {
    m_title = title;
    update();
}

void KQLetterCell::setTitleFont(const QFont& font) {
    m_titleFont = font;
    update();
}

void KQLetterCell::setTitleColor(const QColor& color) {
    m_titleColor = color;
    update();
}

void KQLetterCell::setTitleBackgroundColor(const QColor& color) {
    m_titleBackgroundColor = color;
    update();
}

void KQLetterCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_titleBackgroundColor.isValid()) {
        painter.fillRect(m_titleFrame, m_titleBackgroundColor);
    }
    painter.setFont(m_titleFont);
    painter.setPen(m_titleColor);
    painter.drawText(m_titleFrame, Qt::AlignCenter,
                     painter.fontMetrics().elidedText(m_title, Qt::ElideRight, m_titleFrame.width()));
}

void KQLetterCell::insertNewline() {
    if (m_action) {
        m_action(this);
    }
}

void KQLetterCell::choose() {
    // A click on a heading or on a blank cell ends here, so the action isn't called for it.
    if (m_letter || m_title.isEmpty()) {
        return;
    }
    insertNewline();
}

void KQLetterCell::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // Dragging off the cell before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        choose();
    }
}

void KQLetterCell::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        insertNewline();
        return;
    }
    QWidget::keyPressEvent(event);
}

void KQLetterCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void KQLetterCell::layoutSubViews() {
    const int top = (height() - kTitleHeight) / 2;
    if (m_icon) {
        const QSize iconSize = m_icon->sizeHint();
        m_icon->setGeometry(kIconLeft, (height() - iconSize.height()) / 2, iconSize.width(), iconSize.height());
        // The icon's room is kept even while the icon is hidden: a cell 88 wide leaves 88 - 17 - 3
        // = 68 for the title. Below 20 the width stops at 0 instead of going negative.
        m_titleFrame = QRect(kTitleLeftAfterIcon, top,
                             std::max(0, width() - kTitleLeftAfterIcon - kTitleRightInset), kTitleHeight);
    } else {
        m_titleFrame = QRect(0, top, width(), kTitleHeight);
    }
    update();
}

}  // namespace kq
