/*
 * A table cell with one title label, elided on the right to the cell's width. The full title is
 * kept apart from the label's text, and layoutTitle elides it afresh after each new title or
 * resize, so a widened cell shows more again.
 */
#include "ui/VQTableCellView.h"

#include "ui/QtOwnership.h"
#include "ui/TextFieldHelpers.h"

#include <QLabel>

#include <memory>

namespace kq {

VQTableCellView::VQTableCellView(QWidget* parent)
    : QWidget(parent), m_titleTextFile(adoptByParent(TextFieldHelpers::labelWithString(std::nullopt), this)) {
    QPalette palette = m_titleTextFile->palette();
    palette.setColor(QPalette::WindowText, kTitleColor);
    m_titleTextFile->setPalette(palette);
    m_titleTextFile->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layoutTitle();
}

VQTableCellView::VQTableCellView(const QString& identifier, QWidget* parent) : VQTableCellView(parent) {
    setGeometry(0, 0, 0, 0);
    m_identifier = identifier;
}

void VQTableCellView::setTitle(const QString& title) {
    m_title = title;
    layoutTitle();
}

void VQTableCellView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutTitle();
}

void VQTableCellView::layoutTitle() {
    // A cell narrower than the inset gives width 0, not a negative one.
    const int width = std::max(0, this->width() - kLeftInset);
    const QFontMetrics metrics(m_titleTextFile->font());
    m_titleTextFile->setText(metrics.elidedText(m_title, Qt::ElideRight, width));
    const int height = metrics.height();
    // Centres one text line: height 16 in a cell of 30 starts at 7.
    m_titleTextFile->setGeometry(kLeftInset, (this->height() - height) / 2, width, height);
}

}  // namespace kq
