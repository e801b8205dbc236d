#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <string_view>

class QPainter;

namespace kq {

// What one quote-table cell draws: a line of text 16 points high, centred vertically 1 point in from each
// side, and a 14-point delayed-quote mark 2 points in from the right edge, hidden until the cell shows it.
// Screens fill it (text, colour, alignment, font size, mark) and the table paints it; it holds no widget,
// so a table of thousands of cells keeps no per-cell objects.
//
// Geometry is in the cell's own coordinates with the origin at its top-left corner; the two frames are
// centred vertically, so they read the same with y up or down. Main thread (fonts).
class KQTableCellViewLayer {
public:
    static constexpr double kDefaultFontSize = 14;
    static constexpr double kTextHeight = 16;
    static constexpr double kTextInset = 1;
    static constexpr double kMarkSide = 14;
    static constexpr double kMarkRightInset = 2;
    // The delayed-quote mark, the same picture in every skin.
    static constexpr std::string_view kDelayImageName = "delay";

    // Alignments as the screens number them.
    static constexpr int64_t kAlignmentLeft = 0;
    static constexpr int64_t kAlignmentRight = 1;
    static constexpr int64_t kAlignmentCenter = 2;

    KQTableCellViewLayer() = default;

    QRectF frame() const { return m_frame; }
    // Lays the text and the mark out for the frame; the host keeps the origin at (0, 0).
    void setFrame(const QRectF& frame) { m_frame = frame; }
    QRectF textFrame() const;
    QRectF imageFrame() const;

    const QString& string() const { return m_string; }
    void setString(QString string) { m_string = std::move(string); }
    // What the table shows over the cell: a text the screen shortened itself, whole. Empty: the text when
    // painting cuts it, else nothing.
    const QString& toolTip() const { return m_toolTip; }
    void setToolTip(QString toolTip) { m_toolTip = std::move(toolTip); }
    const QColor& color() const { return m_color; }
    void setColor(QColor color) { m_color = color; }
    double fontSize() const { return m_fontSize; }
    void setFontSize(double size) { m_fontSize = size; }
    int64_t alignment() const { return m_alignment; }
    void setAlignment(int64_t alignment) { m_alignment = alignment; }
    // Shows or hides the delayed-quote mark.
    bool isDelay() const { return m_delay; }
    void setDelay(bool delay) { m_delay = delay; }
    // Another picture for the mark; a null image goes back to "delay".
    void setImageAnPanWithImage(QImage image) { m_image = std::move(image); }
    QImage markImage() const;

    // Shrinks the font from `fontSize` in whole steps while the text is wider than `preferSize`, never below
    // fontSize × factor (and 4). Nothing for an empty text.
    void adjustFontSizeToFitWidthWithPreferSize(QSizeF preferSize, double fontSize,
                                                double minimumScaleFactor);
    // The same with the text frame as the available size; nothing before the cell is laid out.
    void adjustFontSizeToFitWidthWithFontSize(double fontSize, double minimumScaleFactor);

    // Draws the text, elided at its end, and the mark when shown.
    void paint(QPainter& painter) const;
    // The text as paint() draws it in the frame: the whole of it, or its start and an ellipsis.
    QString shownString() const;
    // The font paint() draws the text in.
    QFont font() const;

    // Back to the state of a new cell, the frame kept: for reuse by the next cell painted.
    void reset();

    // Whether painting `other` draws the same pixels: same frame, text, colour, size, alignment and mark.
    bool drawsLike(const KQTableCellViewLayer& other) const;

private:
    QRectF m_frame;
    QString m_string;
    QString m_toolTip;
    QColor m_color;
    double m_fontSize = kDefaultFontSize;
    int64_t m_alignment = kAlignmentLeft;
    bool m_delay = false;
    QImage m_image;
};

}  // namespace kq
