#include "ui/KQTableCellViewLayer.h"

#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/TextFieldHelpers.h"
#include "ui/ThemeColors.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <memory>
#include <utility>
#include <vector>

namespace kq {

QRectF KQTableCellViewLayer::textFrame() const {
    return QRectF(kTextInset, m_frame.y() + m_frame.height() / 2 - kTextHeight / 2,
                  m_frame.width() - 2 * kTextInset, kTextHeight);
}

QRectF KQTableCellViewLayer::imageFrame() const {
    return QRectF(m_frame.x() + m_frame.width() - kMarkSide - kMarkRightInset,
                  m_frame.y() + m_frame.height() / 2 - kMarkSide / 2, kMarkSide, kMarkSide);
}

QImage KQTableCellViewLayer::markImage() const {
    return m_image.isNull() ? ImageUtils::imageNamed(kDelayImageName) : m_image;
}

void KQTableCellViewLayer::adjustFontSizeToFitWidthWithPreferSize(QSizeF preferSize, double fontSize,
                                                                  double minimumScaleFactor) {
    if (m_string.isEmpty()) {
        return;
    }
    m_fontSize = TextFieldHelpers::fittingFontSize(m_string, preferSize, fontSize, minimumScaleFactor);
}

void KQTableCellViewLayer::adjustFontSizeToFitWidthWithFontSize(double fontSize, double minimumScaleFactor) {
    if (m_frame.isNull()) {
        return;
    }
    adjustFontSizeToFitWidthWithPreferSize(textFrame().size(), fontSize, minimumScaleFactor);
}

namespace {

// A font of one size and its metrics, with the widths of the texts it measured, the shortened forms of those
// too wide for their cells and their shaped glyphs: a refresh repaints mostly the texts of the last one, and
// shaping a text costs most of measuring or drawing it.
struct CellFont {
    static constexpr qsizetype kMaxTexts = 4096;
    // A text's glyphs laid out on one line, and that line's ascent above the baseline.
    struct Shape {
        QList<QGlyphRun> runs;
        double ascent = 0;
    };

    explicit CellFont(double wanted) : size(wanted), font(Fonts::systemFontOfSize(wanted)), metrics(font) {}

    double size;
    QFont font;
    QFontMetricsF metrics;
    QHash<QString, double> advances;
    // By text and the width it had to fit, in 1/64 points.
    QHash<std::pair<QString, int>, QString> elided;
    int shapesDpi = 0;
    QHash<QString, Shape> shapes;

    double advanceOf(const QString& text) {
        if (const auto found = advances.constFind(text); found != advances.constEnd()) return found.value();
        if (advances.size() >= kMaxTexts) advances.clear();
        return advances.insert(text, metrics.horizontalAdvance(text)).value();
    }

    const QString& elidedOf(const QString& text, double width) {
        const std::pair<QString, int> key(text, qRound(width * 64));
        if (const auto found = elided.constFind(key); found != elided.constEnd()) return found.value();
        if (elided.size() >= kMaxTexts) elided.clear();
        return elided.insert(key, metrics.elidedText(text, Qt::ElideRight, width)).value();
    }

    // Laid out for the device as drawing on it would: its resolution decides the font's pixel size.
    const Shape& shapeOf(const QString& text, QPaintDevice* device) {
        const int dpi = device ? device->logicalDpiY() : 0;
        if (dpi != shapesDpi) {
            shapes.clear();
            shapesDpi = dpi;
        }
        if (const auto found = shapes.constFind(text); found != shapes.constEnd()) return found.value();
        if (shapes.size() >= kMaxTexts) shapes.clear();
        QTextLayout layout(text, font, device);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        return shapes.insert(text, Shape{layout.glyphRuns(), line.isValid() ? line.ascent() : 0}).value();
    }
};

// The cell fonts of the sizes painted lately: a table paints hundreds of cells in a few sizes (a text shrunk
// to fit its column takes a size of its own), and making a font per cell, or its texts' shapes again at every
// change of size, costs more than drawing them. A change of the application's font (tests pin one) makes
// them anew.
struct CellFonts {
    static constexpr size_t kMaxSizes = 8;

    QFont applicationFont;
    std::vector<std::unique_ptr<CellFont>> bySize;
    CellFont* last = nullptr;

    CellFont& forSize(double wanted) {
        const QFont current = QGuiApplication::font();
        if (current != applicationFont) {
            applicationFont = current;
            last = nullptr;
            bySize.clear();
        }
        if (last && last->size == wanted) return *last;
        for (const auto& font : bySize) {
            if (font->size == wanted) return *(last = font.get());
        }
        if (bySize.size() >= kMaxSizes) bySize.clear();
        bySize.push_back(std::make_unique<CellFont>(wanted));
        return *(last = bySize.back().get());
    }
};

// Main thread only, as all painting.
CellFonts& sharedCellFonts() {
    static CellFonts fonts;
    static const bool dropsShapesFirst = [] {
        // The kept glyphs hold the application's font engines: they go before the application does.
        qAddPostRoutine([] {
            sharedCellFonts().last = nullptr;
            sharedCellFonts().bySize.clear();
        });
        return true;
    }();
    (void)dropsShapesFirst;
    return fonts;
}

}  // namespace

QString KQTableCellViewLayer::shownString() const {
    if (m_string.isEmpty()) return m_string;
    CellFont& cached = sharedCellFonts().forSize(m_fontSize);
    const double width = textFrame().width();
    return cached.advanceOf(m_string) > width ? cached.elidedOf(m_string, width) : m_string;
}

QFont KQTableCellViewLayer::font() const {
    return sharedCellFonts().forSize(m_fontSize).font;
}

void KQTableCellViewLayer::paint(QPainter& painter) const {
    if (!m_string.isEmpty()) {
        CellFont& cached = sharedCellFonts().forSize(m_fontSize);
        const QRectF text = textFrame();
        const double advance = cached.advanceOf(m_string);
        // Only a text too wide is shortened; the common case draws at a computed baseline.
        const QString& shown = advance > text.width() ? cached.elidedOf(m_string, text.width()) : m_string;
        const double width = advance > text.width() ? cached.advanceOf(shown) : advance;
        double x = text.left();
        if (m_alignment == kAlignmentRight) {
            x = text.right() - width;
        } else if (m_alignment == kAlignmentCenter) {
            x = text.left() + (text.width() - width) / 2;
        }
        const double baseline = text.top() +
                                (text.height() - (cached.metrics.ascent() + cached.metrics.descent())) / 2 +
                                cached.metrics.ascent();
        painter.setFont(cached.font);
        painter.setPen(m_color.isValid() ? m_color : ThemeColors::colorWithName(ThemeColor::kAppColor));
        // The glyphs drawText() would place on this baseline, shaped once per text.
        const CellFont::Shape& shape = cached.shapeOf(shown, painter.device());
        for (const QGlyphRun& run : shape.runs)
            painter.drawGlyphRun(QPointF(x, baseline - shape.ascent), run);
    }
    if (m_delay) {
        const QImage mark = markImage();
        if (!mark.isNull()) {
            painter.drawImage(imageFrame(), mark);
        }
    }
}

bool KQTableCellViewLayer::drawsLike(const KQTableCellViewLayer& other) const {
    return m_frame == other.m_frame && m_string == other.m_string && m_color == other.m_color &&
           m_fontSize == other.m_fontSize && m_alignment == other.m_alignment && m_delay == other.m_delay &&
           (!m_delay || m_image.cacheKey() == other.m_image.cacheKey());
}

void KQTableCellViewLayer::reset() {
    const QRectF frame = m_frame;
    *this = KQTableCellViewLayer();
    m_frame = frame;
}

}  // namespace kq
