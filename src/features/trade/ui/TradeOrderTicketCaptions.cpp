/*
 * Draws a set of text captions straight onto a host widget, in place of a child label for each.
 * Callers add a caption, keep the index returned, and set its text, rectangle and visibility by
 * that index; each real change asks the host to update the area touched. The host's paint handling
 * is then to call paint with the exposed region.
 */
#include "features/trade/ui/TradeOrderTicketCaptions.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QStringList>
#include <QStyle>
#include <QWidget>

namespace kq {

namespace {

constexpr Qt::Alignment kAlignment = Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

// A new caption is shown but has an empty rectangle, so it draws nothing until setGeometry.
// Nothing here removes entries, so an index stays good.
size_t TradeOrderTicketCaptions::add(const QString& text, const QFont& font, const QColor& color) {
    m_texts.push_back({text, {}, font, color, true});
    return m_texts.size() - 1;
}

void TradeOrderTicketCaptions::setText(size_t index, const QString& text) {
    Text& entry = m_texts.at(index);
    if (entry.text == text) return;
    // The rectangle is left as it was: a longer text is clipped until the caller measures it with
    // sizeHint and sets a new one.
    entry.text = text;
    repaint(entry);
}

void TradeOrderTicketCaptions::setGeometry(size_t index, const QRect& rect) {
    Text& entry = m_texts.at(index);
    if (entry.rect == rect) return;
    // The old area is updated as well as the new: moving from x 0 to x 60 would otherwise leave
    // the old text on screen.
    repaint(entry);
    entry.rect = rect;
    repaint(entry);
}

void TradeOrderTicketCaptions::setShown(size_t index, bool shown) {
    Text& entry = m_texts.at(index);
    if (entry.shown == shown) return;
    entry.shown = shown;
    // Not through repaint(), which skips hidden entries: the caption just hidden would stay on
    // screen.
    m_host.update(entry.rect);
}

QSize TradeOrderTicketCaptions::sizeHint(size_t index) const {
    const Text& entry = m_texts.at(index);
    // A label measures its text in a 2000-point box, without the vertical part of its alignment.
    const QFontMetrics metrics(entry.font.resolve(m_host.font()));
    return metrics.boundingRect(0, 0, 2000, 2000, Qt::AlignLeft, entry.text).size();
}

QStringList TradeOrderTicketCaptions::shownTexts() const {
    QStringList texts;
    for (const Text& entry : m_texts) {
        if (entry.shown) texts << entry.text;
    }
    return texts;
}

void TradeOrderTicketCaptions::paint(QPainter& painter, const QRegion& exposed) const {
    const QFont hostFont = m_host.font();
    QStyle* style = m_host.style();
    const bool enabled = m_host.isEnabled();
    for (const Text& entry : m_texts) {
        if (!entry.shown || entry.text.isEmpty() || entry.rect.isEmpty() || !exposed.intersects(entry.rect))
            continue;
        QPalette palette;
        palette.setColor(QPalette::WindowText, entry.color);
        // Save and restore keep one caption's clip from cutting off the next.
        painter.save();
        // A label draws inside its own rectangle only.
        painter.setClipRect(entry.rect, Qt::IntersectClip);
        painter.setFont(entry.font.resolve(hostFont));
        style->drawItemText(&painter, entry.rect, kAlignment | Qt::TextForceLeftToRight, palette, enabled,
                            entry.text, QPalette::WindowText);
        painter.restore();
    }
}

void TradeOrderTicketCaptions::repaint(const Text& text) const {
    if (text.shown && !text.rect.isEmpty()) m_host.update(text.rect);
}

}  // namespace kq
