/*
 * Keeps the whole text apart from the shown one, so that a label made wider again can bring back
 * what was cut.
 */
#include "ui/controls/ElidedLabel.h"

#include "ui/PlainTexts.h"

#include <utility>

namespace kq {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setWholeText(QString text) {
    m_whole = std::move(text);
    fit();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void ElidedLabel::fit() {
    const QString shown = fontMetrics().elidedText(m_whole, Qt::ElideRight, contentsRect().width());
    // The tooltip is cleared when nothing is cut.
    setToolTip(shown == m_whole ? QString() : plainToolTip(m_whole));
    if (text() != shown) setText(shown);
}

}  // namespace kq
