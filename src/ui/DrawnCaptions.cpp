#include "ui/DrawnCaptions.h"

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

size_t DrawnCaptions::add(const QString& text, const QFont& font, const QColor& color) {
    m_texts.push_back({text, {}, font, color, true});
    return m_texts.size() - 1;
}

void DrawnCaptions::setText(size_t index, const QString& text) {
    Text& entry = m_texts.at(index);
    if (entry.value == text) return;
    entry.value = text;
    repaint(entry);
}

void DrawnCaptions::setColor(size_t index, const QColor& color) {
    Text& entry = m_texts.at(index);
    if (entry.color == color) return;
    entry.color = color;
    repaint(entry);
}

void DrawnCaptions::setGeometry(size_t index, const QRect& rect) {
    Text& entry = m_texts.at(index);
    if (entry.rect == rect) return;
    repaint(entry);
    entry.rect = rect;
    repaint(entry);
}

void DrawnCaptions::setShown(size_t index, bool shown) {
    Text& entry = m_texts.at(index);
    if (entry.shown == shown) return;
    entry.shown = shown;
    m_host.update(entry.rect);
}

QSize DrawnCaptions::sizeHint(size_t index) const {
    const Text& entry = m_texts.at(index);
    // A label measures its text in a 2000-point box, without the vertical part of its alignment.
    const QFontMetrics metrics(entry.font.resolve(m_host.font()));
    return metrics.boundingRect(0, 0, 2000, 2000, Qt::AlignLeft, entry.value).size();
}

QStringList DrawnCaptions::shownTexts() const {
    QStringList texts;
    for (const Text& entry : m_texts) {
        if (entry.shown) texts << entry.value;
    }
    return texts;
}

void DrawnCaptions::paint(QPainter& painter, const QRegion& exposed) const {
    const QFont hostFont = m_host.font();
    QStyle* style = m_host.style();
    const bool enabled = m_host.isEnabled();
    for (const Text& entry : m_texts) {
        if (!entry.shown || entry.value.isEmpty() || entry.rect.isEmpty() || !exposed.intersects(entry.rect))
            continue;
        QPalette palette;
        palette.setColor(QPalette::WindowText, entry.color);
        painter.save();
        // A label draws inside its own rectangle only.
        painter.setClipRect(entry.rect, Qt::IntersectClip);
        painter.setFont(entry.font.resolve(hostFont));
        style->drawItemText(&painter, entry.rect, kAlignment | Qt::TextForceLeftToRight, palette, enabled,
                            entry.value, QPalette::WindowText);
        painter.restore();
    }
}

void DrawnCaptions::repaint(const Text& text) const {
    if (text.shown && !text.rect.isEmpty()) m_host.update(text.rect);
}

}  // namespace kq
