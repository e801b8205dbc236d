#include "ui/KeptTextLayouts.h"

#include "ui/TextLineCache.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>

namespace kq {

namespace {

// What the kept layouts draw exactly as drawText would; the rest goes to drawText.
bool drawnFromKept(int flags, const QString& text) {
    const int horizontal = flags & Qt::AlignHorizontal_Mask;
    const int vertical = flags & Qt::AlignVertical_Mask;
    if ((flags & ~(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) != 0 ||
        (horizontal != Qt::AlignLeft && horizontal != Qt::AlignRight) ||
        (vertical != Qt::AlignTop && vertical != 0 && vertical != Qt::AlignVCenter) || text.isEmpty() ||
        text.front().isSpace()) {
        return false;
    }
    // drawText's line keeps its trailing spaces, which a right-aligned text would stand left of.
    if (horizontal == Qt::AlignRight && text.back().isSpace()) {
        return false;
    }
    // drawText turns these into spaces, line separators or mnemonics, and leans right-to-left text the
    // other way: such texts are not what the live rows show.
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == u'&' || c.unicode() == 0x9c ||
            c.direction() == QChar::DirR || c.direction() == QChar::DirAL) {
            return false;
        }
    }
    return true;
}

}  // namespace

const QTextLayout& KeptTextLayouts::layoutOf(const QFont& font, int dpi, const QString& text) {
    auto& entry = m_fonts.entryFor([&](const Font& kept) { return kept.dpi == dpi && kept.font == font; },
                                   [&] {
                                       return Font{font, dpi};
                                   });
    return *m_fonts.valueFor(entry, text, [&] {
        ++m_laidOut;
        // As drawText lays a line out: left to right, left aligned, an unbounded line at the top.
        auto layout = std::make_shared<QTextLayout>(text, font);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        QTextLine line = layout->createLine();
        if (line.isValid()) {
            line.setLineWidth(0x01000000);
            line.setPosition(QPointF(0, 0));
        }
        layout->endLayout();
        return std::shared_ptr<const QTextLayout>(std::move(layout));
    });
}

void KeptTextLayouts::draw(QPainter& painter, const QRect& rect, int flags, const QString& text) {
    if (!drawnFromKept(flags, text) || painter.layoutDirection() == Qt::RightToLeft) {
        painter.drawText(rect, flags, text);
        return;
    }
    const QPaintDevice* device = painter.device();
    const QTextLayout& layout = layoutOf(painter.font(), device ? device->logicalDpiY() : 0, text);
    if (layout.lineCount() != 1) {
        painter.drawText(rect, flags, text);
        return;
    }
    TextLineCache::drawLine(painter, rect, flags, layout);
}

}  // namespace kq
