#include "features/news/ui/LastUpdateLabel.h"

#include "ui/PlainTexts.h"

#include <QFontMetrics>
#include <QLayout>

namespace kq {

LastUpdateLabel::LastUpdateLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void LastUpdateLabel::setTexts(const QString& whole, const QString& shorter) {
    m_whole = whole;
    m_shorter = shorter;
    updateGeometry();
    // The header gives the new line its room now, not at its next layout pass: until then the label would
    // show the time alone in the width of the line before.
    if (QWidget* header = parentWidget(); header && header->layout() && header->isVisible()) {
        header->layout()->activate();
    }
    fit();
}

void LastUpdateLabel::clearTexts() {
    setTexts(QString(), QString());
}

QSize LastUpdateLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    // A point more than the whole line's advance: its glyphs may reach a fraction beyond it.
    return QSize(fontMetrics().horizontalAdvance(m_whole) + 1 + margins.left() + margins.right(),
                 QLabel::sizeHint().height());
}

QSize LastUpdateLabel::minimumSizeHint() const {
    return QSize(1, QLabel::minimumSizeHint().height());
}

void LastUpdateLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void LastUpdateLabel::fit() {
    const QFontMetrics metrics = fontMetrics();
    const int room = contentsRect().width();
    QString shown = m_whole;
    if (metrics.horizontalAdvance(m_whole) > room) {
        shown = metrics.horizontalAdvance(m_shorter) <= room
                    ? m_shorter
                    : metrics.elidedText(m_shorter, Qt::ElideRight, room);
    }
    setToolTip(shown == m_whole ? QString() : plainToolTip(m_whole));
    // The label's own text is what it shows: set only when it changes, as a push refreshes it every page.
    if (text() != shown) QLabel::setText(shown);
}

}  // namespace kq
