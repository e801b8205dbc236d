#include "ui/TextLineCache.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>

namespace kq {

template <typename Value>
const Value* TextLineCache::Recent<Value>::find(const Key& key) {
    const auto found = entries.find(key);
    if (found == entries.end()) return nullptr;
    order.splice(order.begin(), order, found->place);
    return &found->value;
}

template <typename Value>
const Value& TextLineCache::Recent<Value>::insert(Key key, Value value, size_t bound) {
    while (!order.empty() && static_cast<size_t>(entries.size()) >= bound) {
        entries.remove(order.back());
        order.pop_back();
    }
    order.push_front(key);
    return entries.insert(std::move(key), Entry{std::move(value), order.begin()})->value;
}

TextLineCache& TextLineCache::shared() {
    // Never destroyed: its layouts hold fonts, which must not be let go after the application's fonts at
    // exit.
    static auto* const cache = new TextLineCache;
    return *cache;
}

std::shared_ptr<const QTextLayout> TextLineCache::line(const QFont& font, int dpi, const QString& text,
                                                       Kind kind) {
    Key key{text, font, dpi, kind};
    if (const auto* kept = m_lines.find(key)) return *kept;
    ++m_laidOut;
    // As drawText lays a line out: left to right, left aligned, an unbounded line at the top; a caption
    // keeps its trailing spaces in its width, as the style's item text measures a label's.
    auto layout = std::make_shared<QTextLayout>(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    if (kind == Kind::Caption) option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
    layout->setTextOption(option);
    // Without it the layout drops its shaped glyphs once laid out, and every draw shapes them again.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine laidOut = layout->createLine();
    if (laidOut.isValid()) {
        laidOut.setLineWidth(0x01000000);
        laidOut.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    return m_lines.insert(std::move(key), std::shared_ptr<const QTextLayout>(std::move(layout)), kMaxLines);
}

int TextLineCache::advance(const QFont& font, const QString& text) {
    Key key{text, font, 0, Kind::DrawnText};
    if (const int* kept = m_advances.find(key)) return *kept;
    ++m_measured;
    const int width = QFontMetrics(font).horizontalAdvance(text);
    return m_advances.insert(std::move(key), width, kMaxMeasures);
}

QSize TextLineCache::labelSize(const QFont& font, const QString& text) {
    Key key{text, font, 0, Kind::Caption};
    if (const QSize* kept = m_labelSizes.find(key)) return *kept;
    ++m_measured;
    const QSize size = QFontMetrics(font).boundingRect(0, 0, 2000, 2000, Qt::AlignLeft, text).size();
    return m_labelSizes.insert(std::move(key), size, kMaxMeasures);
}

void TextLineCache::clear() {
    m_lines.clear();
    m_advances.clear();
    m_labelSizes.clear();
}

bool TextLineCache::drawsAsOneLine(int flags, const QString& text) {
    const int horizontal = flags & Qt::AlignHorizontal_Mask;
    const int vertical = flags & Qt::AlignVertical_Mask;
    // Mnemonics are shown only for an ampersand, which is not drawn from a kept line.
    const int other = flags & ~(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask | Qt::TextShowMnemonic);
    if (other != 0 ||
        (horizontal != Qt::AlignLeft && horizontal != Qt::AlignRight && horizontal != Qt::AlignHCenter) ||
        (vertical != Qt::AlignTop && vertical != 0 && vertical != Qt::AlignVCenter) || text.isEmpty() ||
        text.front().isSpace()) {
        return false;
    }
    // drawText's line keeps its trailing spaces, which a right-aligned or centred text would stand left of.
    if (horizontal != Qt::AlignLeft && text.back().isSpace()) return false;
    // drawText turns these into spaces, line separators or mnemonics, and leans right-to-left text the
    // other way.
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == u'&' || c.unicode() == 0x9c ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c.direction() == QChar::DirR ||
            c.direction() == QChar::DirAL) {
            return false;
        }
    }
    return true;
}

void TextLineCache::drawLine(QPainter& painter, const QRect& rect, int flags, const QTextLayout& layout) {
    const QTextLine line = layout.lineAt(0);
    const QRectF area(rect);
    const int horizontal = flags & Qt::AlignHorizontal_Mask;
    // drawText places the text's bounds by its natural width and draws the line by its advance.
    qreal boundsLeft = 0;
    qreal drawnLeft = 0;
    if (horizontal == Qt::AlignRight) {
        boundsLeft = area.width() - line.naturalTextWidth();
        drawnLeft = area.width() - line.horizontalAdvance();
    } else if (horizontal == Qt::AlignHCenter) {
        boundsLeft = (area.width() - line.naturalTextWidth()) / 2;
        drawnLeft = (area.width() - line.horizontalAdvance()) / 2;
    }
    // Centred as drawText centres its one line: by its ascent and descent, not rounded up to whole pixels
    // as QTextLine::height() is.
    const qreal height = line.ascent() + line.descent();
    const bool centred = (flags & Qt::AlignVertical_Mask) == Qt::AlignVCenter;
    const qreal top = centred ? (area.height() - height) / 2 : 0;
    const QRectF bounds(area.x() + boundsLeft, area.y() + top, line.naturalTextWidth(), height);
    // drawText clips the text to its rectangle only when the text overflows it.
    const bool clip = !area.contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(area, Qt::IntersectClip);
    }
    line.draw(&painter, QPointF(area.x() + drawnLeft, area.y() + top));
    if (clip) painter.restore();
}

int TextLineCache::dpiOf(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    return device ? device->logicalDpiY() : 0;
}

void TextLineCache::drawText(QPainter& painter, int dpi, const QRect& rect, int flags, const QString& text) {
    if (!drawsAsOneLine(flags, text) || painter.layoutDirection() == Qt::RightToLeft) {
        painter.drawText(rect, flags, text);
        return;
    }
    const auto layout = line(painter.font(), dpi, text, Kind::DrawnText);
    if (layout->lineCount() != 1) {
        painter.drawText(rect, flags, text);
        return;
    }
    drawLine(painter, rect, flags, *layout);
}

}  // namespace kq
