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

// The font of the last size painted, and its metrics: a table paints hundreds of cells in one or two sizes,
// and making a font per cell costs more than drawing its text. A change of the application's font (tests pin
// one) makes it anew. The widths of the texts it measured and their shaped glyphs are kept too: a refresh
// repaints mostly the texts of the last one, and shaping a text costs most of measuring or drawing it.
struct CellFont {
    static constexpr qsizetype kMaxTexts = 4096;
    // A text's glyphs laid out on one line, and that line's ascent above the baseline.
    struct Shape {
        QList<QGlyphRun> runs;
        double ascent = 0;
    };

    QFont applicationFont;
    double size = -1;
    QFont font;
    QFontMetricsF metrics{QFont()};
    QHash<QString, double> advances;
    int shapesDpi = 0;
    QHash<QString, Shape> shapes;

    double advanceOf(const QString& text) {
        if (const auto found = advances.constFind(text); found != advances.constEnd()) return found.value();
        if (advances.size() >= kMaxTexts) advances.clear();
        return advances.insert(text, metrics.horizontalAdvance(text)).value();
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

    CellFont& forSize(double wanted) {
        const QFont current = QGuiApplication::font();
        if (wanted != size || current != applicationFont) {
            applicationFont = current;
            size = wanted;
            font = Fonts::systemFontOfSize(wanted);
            metrics = QFontMetricsF(font);
            advances.clear();
            shapes.clear();
        }
        return *this;
    }
};

// Main thread only, as all painting.
CellFont& sharedCellFont() {
    static CellFont font;
    static const bool dropsShapesFirst = [] {
        // The kept glyphs hold the application's font engines: they go before the application does.
        qAddPostRoutine([] { sharedCellFont().shapes.clear(); });
        return true;
    }();
    (void)dropsShapesFirst;
    return font;
}

}  // namespace

void KQTableCellViewLayer::paint(QPainter& painter) const {
    if (!m_string.isEmpty()) {
        CellFont& cached = sharedCellFont().forSize(m_fontSize);
        const QRectF text = textFrame();
        const double advance = cached.advanceOf(m_string);
        // Only a text too wide is shortened; the common case draws at a computed baseline.
        const QString shown = advance > text.width()
                                  ? cached.metrics.elidedText(m_string, Qt::ElideRight, text.width())
                                  : m_string;
        const double width = advance > text.width() ? cached.metrics.horizontalAdvance(shown) : advance;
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
