#include "ui/controls/ControlDrawing.h"

#include "foundation/AppSetting.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QTextLayout>

#include <memory>
#include <unordered_map>

namespace kq {

namespace {

struct Line {
    QTextLayout layout;
    QTextLine line;
};

void layOutLine(QTextLayout& layout, const AttributedString& text) {
    layout.setText(text.string());
    layout.setFont(text.fontAt(0));
    layout.setFormats(text.formats());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
}

QSizeF naturalSize(const QTextLayout& layout) {
    if (layout.lineCount() == 0) {
        return QSizeF(0, 0);
    }
    const QTextLine line = layout.lineAt(0);
    return QSizeF(line.naturalTextWidth(), line.height());
}

// A line laid out once and kept by what it was laid out from: the buttons and tabs draw the same few titles
// at every paint, and shaping them again was most of a tab's paint. Kept by the attributed text itself and
// the font its runs without one take: comparing those costs less than building the layout formats at every
// draw to compare them.
struct KeptLine {
    AttributedString source;
    QFont defaultFont;
    QTextLayout layout;
    QSizeF size;
};

const KeptLine& keptLine(const AttributedString& text) {
    // Enough for every title on show; past it the lines are laid out anew as they are drawn.
    constexpr size_t kKeptLines = 256;
    static std::unordered_multimap<size_t, std::unique_ptr<KeptLine>> kept;
    static const bool dropsLinesFirst = [] {
        // The kept layouts hold the application's font engines: they go before the application does.
        qAddPostRoutine([] { kept.clear(); });
        return true;
    }();
    (void)dropsLinesFirst;
    const QFont defaultFont = AttributedString::defaultFont();
    const size_t hash = qHash(text.string(), qHash(text.fontAt(0)));
    const auto [first, last] = kept.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        const KeptLine& line = *it->second;
        if (line.source == text && line.defaultFont == defaultFont) return line;
    }
    if (kept.size() >= kKeptLines) kept.clear();
    auto line = std::make_unique<KeptLine>();
    line->source = text;
    line->defaultFont = defaultFont;
    // QTextLayout drops its shaped glyphs after laying out unless told to keep them: a kept line would
    // otherwise be shaped again at every draw.
    line->layout.setCacheEnabled(true);
    layOutLine(line->layout, text);
    line->size = naturalSize(line->layout);
    return *kept.emplace(hash, std::move(line))->second;
}

}  // namespace

QSizeF ControlDrawing::lineSize(const AttributedString& text) {
    if (text.isEmpty()) {
        return QSizeF(0, 0);
    }
    QTextLayout layout;
    layOutLine(layout, text);
    return naturalSize(layout);
}

void ControlDrawing::drawLine(QPainter& painter, const AttributedString& text, QPointF origin,
                              const QColor& fallback) {
    if (text.isEmpty()) {
        return;
    }
    QTextLayout layout;
    layOutLine(layout, text);
    painter.save();
    painter.setPen(fallback);
    layout.draw(&painter, origin);
    painter.restore();
}

void ControlDrawing::drawCentredLine(QPainter& painter, const AttributedString& text, const QRectF& frame,
                                     const QColor& fallback) {
    if (text.isEmpty()) {
        return;
    }
    const KeptLine* shown = &keptLine(text);
    if (shown->size.width() > frame.width()) {
        const QString elided =
            QFontMetricsF(text.fontAt(0)).elidedText(text.string(), Qt::ElideRight, frame.width());
        if (elided.isEmpty()) {
            return;
        }
        shown = &keptLine(AttributedString(elided, text.attributesAt(0)));
    }
    const QSizeF size = shown->size;
    painter.save();
    painter.setPen(fallback);
    shown->layout.draw(&painter, QPointF(frame.left() + (frame.width() - size.width()) / 2,
                                         frame.top() + (frame.height() - size.height()) / 2));
    painter.restore();
}

void ControlDrawing::applyFontSmoothing(QPainter& painter) {
    if (AppSetting::defaultSetting().skinType() > AppSetting::kSkinWhite) {
        painter.setRenderHint(QPainter::TextAntialiasing, true);
    }
}

AttributedString ControlDrawing::recoloured(const AttributedString& text, const QColor& color) {
    AttributedString copy = text;
    for (qsizetype i = 0; i < copy.length(); ++i) {
        TextAttributes attributes = copy.attributesAt(i);
        attributes.foregroundColor = color;
        copy.setAttributes(attributes, i, 1);
    }
    return copy;
}

void ControlDrawing::makeBorderless(QLineEdit& field) {
    field.setFrame(false);
    field.setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    field.setPalette(palette);
    field.setAutoFillBackground(false);
}

}  // namespace kq
