/*
 * Keeps one string, plain or attributed, and lays it out afresh whenever it is measured or
 * painted. Setters store a value and go through changed(), which asks for a repaint and, where
 * told to, drops the kept measurement. measure() gives a box whose y points up, placed() adds the
 * indent and the vertical centring, and paintEvent() turns the result into widget coordinates. The
 * archive methods write the settings as strings and numbers and read most of them back through the
 * setters, so an absent or unreadable font or colour ends as the default.
 */
#include "ui/controls/NSLabel.h"

#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QTextLayout>

#include <cmath>
#include <memory>
#include <vector>

namespace kq {

namespace {

// Numbers other than right (1) and centre (2), unknown ones included, fall back to left.
Qt::Alignment horizontalAlignment(int64_t alignment) {
    switch (alignment) {
    case NSLabel::kAlignmentRight:
        return Qt::AlignRight;
    case NSLabel::kAlignmentCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// Lays the text out on one line, or wrapped by words within `wrapWidth` (unbounded at 0 or below).
std::unique_ptr<QTextLayout> layOut(const AttributedString& text, bool wrap, double wrapWidth,
                                    Qt::Alignment alignment, const QColor& background) {
    auto layout = std::make_unique<QTextLayout>(text.string(), text.fontAt(0));
    QList<QTextLayout::FormatRange> formats = text.formats();
    // An invalid colour leaves the formats as the text gives them; a valid one goes behind each
    // format range, in place of the range's own background.
    if (background.isValid()) {
        for (auto& range : formats) {
            range.format.setBackground(background);
        }
    }
    layout->setFormats(formats);
    QTextOption option(alignment);
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    double y = 0;
    // A line must get its width before its height is read, because the width decides how much text
    // it takes. createLine() answers an invalid line once the text is used up.
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        if (wrap && wrapWidth > 0) {
            line.setLineWidth(wrapWidth);
        } else {
            // Without a bounded width there is nothing to align within, so the alignment option
            // has no effect here and paintEvent() shifts the single line itself.
            line.setNumColumns(static_cast<int>(text.length()) + 1);
        }
        line.setPosition(QPointF(0, y));
        y += line.height() + text.lineSpacing();
    }
    layout->endLayout();
    return layout;
}

// These names are the stored format: after renaming one, layouts already saved no longer yield
// that setting.
constexpr std::string_view kFrameKey = "frame";
constexpr std::string_view kTextKey = "text";
constexpr std::string_view kAttributedTextKey = "attributedText";
// The runs of the attributed text, each "start length font colour" with the font and colour empty when the
// run does not set them.
constexpr std::string_view kAttributedRunsKey = "attributedText.runs";
constexpr std::string_view kFontKey = "font";
constexpr std::string_view kTextColorKey = "textColor";
constexpr std::string_view kBackgroundColorKey = "backgroundColor";
constexpr std::string_view kNumberOfLinesKey = "numberOfLines";
constexpr std::string_view kTextAlignmentKey = "textAlignment";
constexpr std::string_view kLineBreakModeKey = "lineBreakMode";
constexpr std::string_view kPreferredMaxLayoutWidthKey = "preferredMaxLayoutWidth";
// QFont::toString() separates its own fields with commas, so the runs need a different separator.
constexpr char kRunSeparator = '\x1f';

// The alpha goes first, as in #ff000000 for opaque black; the plain colour name would drop it and
// a translucent background would come back opaque.
std::string colorText(const QColor& color) {
    return color.name(QColor::HexArgb).toStdString();
}

std::optional<QColor> colorFromText(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    const QColor color(QString::fromStdString(*text));
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

// An empty description is refused by fromString(), so a run stored without a font comes back
// without one.
std::optional<QFont> fontFromText(const std::optional<std::string>& text) {
    QFont font;
    if (!text || !font.fromString(QString::fromStdString(*text))) {
        return std::nullopt;
    }
    return font;
}

// Joins neighbours with equal attributes into one run. For "abcd" with only "ab" red, the first
// pass stops at 2 and gives start 0, length 2, an empty font and #ffff0000; the second gives start
// 2, length 2 and two empty fields.
std::vector<std::string> encodeRuns(const AttributedString& text) {
    std::vector<std::string> runs;
    qsizetype start = 0;
    while (start < text.length()) {
        const TextAttributes attributes = text.attributesAt(start);
        qsizetype end = start + 1;
        while (end < text.length() && text.attributesAt(end) == attributes) {
            ++end;
        }
        const QString run =
            QString::number(start) + kRunSeparator + QString::number(end - start) + kRunSeparator +
            (attributes.font ? attributes.font->toString() : QString()) + kRunSeparator +
            (attributes.foregroundColor ? attributes.foregroundColor->name(QColor::HexArgb) : QString());
        runs.push_back(run.toStdString());
        start = end;
    }
    return runs;
}

AttributedString decodeAttributed(const std::string& string, const std::vector<std::string>& runs) {
    AttributedString text(QString::fromStdString(string));
    for (const std::string& run : runs) {
        // split() keeps empty parts, so a run without font and colour still has four. A run with
        // any other count is passed over and its characters keep the attributes they have.
        const QStringList parts = QString::fromStdString(run).split(kRunSeparator);
        if (parts.size() != 4) {
            continue;
        }
        TextAttributes attributes;
        attributes.font = fontFromText(parts[2].toStdString());
        attributes.foregroundColor = colorFromText(parts[3].toStdString());
        text.setAttributes(attributes, parts[0].toLongLong(), parts[1].toLongLong());
    }
    return text;
}

// The wrapping and clipping modes do not elide: with one line the text is drawn whole and the
// widget's edge cuts it. Whether the text wraps is decided by numberOfLines, not by this mode.
Qt::TextElideMode elideMode(uint64_t lineBreakMode) {
    switch (lineBreakMode) {
    case NSLabel::kLineBreakByTruncatingHead:
        return Qt::ElideLeft;
    case NSLabel::kLineBreakByTruncatingTail:
        return Qt::ElideRight;
    case NSLabel::kLineBreakByTruncatingMiddle:
        return Qt::ElideMiddle;
    default:
        return Qt::ElideNone;
    }
}

}  // namespace

// Passing nothing makes each setter take its default, so the opaque-paint attribute is set along
// with the background colour.
NSLabel::NSLabel(QWidget* parent) : QWidget(parent) {
    setFont(std::nullopt);
    setTextColor(std::nullopt);
    setBackgroundColor(std::nullopt);
    m_numberOfLines = 1;
    setTextAlignment(kAlignmentLeft);
    setLineBreakMode(kLineBreakByTruncatingTail);
}

QFont NSLabel::defaultFont() {
    return Fonts::labelFontOfSize(kDefaultFontSize);
}

QColor NSLabel::defaultTextColor() {
    return QColor(Qt::black);
}

// Read from the palette at the time of the call. The label stores the result, so a later palette
// change reaches it only when the background is set to nothing again.
QColor NSLabel::defaultBackgroundColor() {
    return QApplication::palette().color(QPalette::Window);
}

bool NSLabel::isChinese(const std::optional<QString>& text) {
    if (!text) {
        return false;
    }
    // Whole code points are compared, so a character outside the basic plane counts as one value
    // above 0xFFFF and does not match. The range is wider than ideographs: U+4E2D matches, and so
    // does the euro sign U+20AC, but U+00E9 does not.
    for (const char32_t point : text->toUcs4()) {
        if (point >= 0x0800 && point <= 0xFFFF) {
            return true;
        }
    }
    return false;
}

// Colours pass false, since they cannot alter the size; the kept measurement then stays valid and
// only a repaint is needed.
void NSLabel::changed(bool invalidates) {
    if (invalidates) {
        invalidateIntrinsicContentSize();
    }
    update();
}

// Passing nothing leaves the label with no text of either kind. An empty string still counts as
// text: it is measured, though not drawn.
void NSLabel::setText(const std::optional<QString>& text) {
    m_text = text;
    m_attributedText.reset();
    changed(true);
}

void NSLabel::setAttributedText(const std::optional<AttributedString>& text) {
    m_text.reset();
    m_attributedText = text;
    changed(true);
}

void NSLabel::setFont(const std::optional<QFont>& font) {
    m_font = font.value_or(defaultFont());
    changed(true);
}

void NSLabel::setTextColor(const std::optional<QColor>& color) {
    m_textColor = color.value_or(defaultTextColor());
    changed(false);
}

void NSLabel::setBackgroundColor(const std::optional<QColor>& color) {
    m_backgroundColor = color.value_or(defaultBackgroundColor());
    // Tells Qt that painting covers every pixel, which holds because paintEvent() fills the whole
    // rectangle first. It must be off for a translucent colour, or what was on screen before would
    // show through.
    setAttribute(Qt::WA_OpaquePaintEvent, isOpaque());
    changed(false);
}

void NSLabel::setTextAlignment(int64_t alignment) {
    m_textAlignment = alignment;
    changed(true);
}

void NSLabel::setLineBreakMode(uint64_t mode) {
    m_lineBreakMode = mode;
    changed(true);
}

// Built anew on each call, so a changed font or colour takes effect without the text being set
// again.
AttributedString NSLabel::plainAttributed() const {
    return AttributedString(m_text.value_or(QString()), TextAttributes{m_font, m_textColor});
}

std::optional<AttributedString> NSLabel::currentText() const {
    if (m_text) {
        return plainAttributed();
    }
    return m_attributedText;
}

// Works in const and stores nothing, so that sizeHint() can use it; drawingRect() is the one that
// keeps the result.
std::optional<QRectF> NSLabel::measure() const {
    const auto text = currentText();
    if (!text) {
        return std::nullopt;
    }
    double y = 0;
    double width = 0;
    double height = 0;
    if (wraps()) {
        // Laid out from the top of the box: the glyph box starts at the origin.
        const auto layout = layOut(*text, true, m_preferredMaxLayoutWidth, Qt::AlignLeft, QColor());
        for (int i = 0; i < layout->lineCount(); ++i) {
            width = std::max(width, layout->lineAt(i).naturalTextWidth());
        }
        height = layout->boundingRect().height();
    } else {
        // One line is measured from its baseline: the origin moves up by the descent.
        const auto layout = layOut(*text, false, 0, Qt::AlignLeft, QColor());
        if (layout->lineCount() > 0) {
            const QTextLine line = layout->lineAt(0);
            width = line.naturalTextWidth();
            height = line.ascent() + line.descent();
            y = line.descent();
        }
    }
    return QRectF(0, std::ceil(y), std::ceil(width), std::ceil(height));
}

QRectF NSLabel::placed(QRectF rect) const {
    // Moves the box without widening it, so the padding is not part of the size reported to
    // layouts.
    rect.moveLeft(rect.x() + m_paddingLeft);
    if (m_isVerticaltextAlignment) {
        const double inkHeight = QFontMetricsF(m_font).tightBoundingRect(m_text.value_or(QString())).height();
        // Replaces the descent as the baseline's height above the bottom edge. In a label 30 high
        // with ink 10 high the baseline sits at 10, or at 11 with the lift; y points up, so adding
        // raises the text.
        double centredY = (height() - inkHeight) / 2;
        if (isChinese(m_text)) {
            centredY += kChineseCentringLift;
        }
        rect.moveTop(centredY);
    }
    return rect;
}

QRectF NSLabel::drawingRect() {
    // Without text the last measurement stands (nothing after an invalidation).
    if (const auto measured = measure()) {
        // Kept before placing, so that repeated calls do not add the padding again and again.
        m_drawingRect = *measured;
    }
    return placed(m_drawingRect);
}

QSize NSLabel::intrinsicContentSize() {
    const QRectF rect = drawingRect();
    return QSize(static_cast<int>(rect.width()), static_cast<int>(rect.height()));
}

// updateGeometry() makes the parent layout ask sizeHint() again; clearing the box keeps a removed
// text from leaving its old size behind.
void NSLabel::invalidateIntrinsicContentSize() {
    m_drawingRect = QRectF();
    updateGeometry();
}

// The casts lose nothing, because measure() has already rounded the sizes up.
QSize NSLabel::sizeHint() const {
    const QRectF rect = placed(measure().value_or(m_drawingRect));
    return QSize(static_cast<int>(rect.width()), static_cast<int>(rect.height()));
}

void NSLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF bounds = rect();
    const QRectF drawing = drawingRect();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(bounds, m_backgroundColor);
    auto text = currentText();
    // Comes after the fill, so a label without text still paints its whole background.
    if (!text || text->isEmpty()) {
        return;
    }
    // The label's background and alignment apply to plain text only; an attributed string keeps
    // its own backgrounds and starts at the left.
    const QColor runBackground = m_text ? m_backgroundColor : QColor();
    const Qt::Alignment alignment = m_text ? horizontalAlignment(m_textAlignment) : Qt::AlignLeft;
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Colours the runs that set no foreground of their own.
    painter.setPen(m_textColor);
    if (wraps()) {
        // Wraps at the widget's present width, while measure() wraps at m_preferredMaxLayoutWidth;
        // the reported height fits what is drawn when the two are equal.
        const auto layout = layOut(*text, true, bounds.width(), alignment, runBackground);
        // The drawing origin is the top-left of the layout box: y up of 0 puts it on the top edge.
        layout->draw(&painter, QPointF(drawing.x(), -drawing.y()));
        return;
    }
    if (m_text) {
        const Qt::TextElideMode mode = elideMode(m_lineBreakMode);
        if (mode != Qt::ElideNone) {
            // Only the local copy is shortened. m_text and the measured size stay those of the
            // full text, so a layout can still give the label enough room to show it all.
            const QString elided = QFontMetricsF(m_font).elidedText(*m_text, mode, bounds.width());
            text = AttributedString(elided, TextAttributes{m_font, m_textColor});
        }
    }
    const auto layout = layOut(*text, false, 0, alignment, runBackground);
    if (layout->lineCount() == 0) {
        return;
    }
    QTextLine line = layout->lineAt(0);
    double x = drawing.x();
    // With 100 points of room and a line of 60, right alignment shifts by 40 and centring by 20. A
    // line of 130 gives -30, so right-aligned text keeps its end in view and loses its beginning.
    const double free = bounds.width() - line.naturalTextWidth();
    if (alignment & Qt::AlignRight) {
        x += free;
    } else if (alignment & Qt::AlignHCenter) {
        x += free / 2;
    }
    // y up from the bottom is the baseline of the single line.
    const double baseline = bounds.height() - drawing.y();
    layout->draw(&painter, QPointF(x, baseline - line.ascent()));
}

void NSLabel::encodeWithCoder(KeyedArchiver& coder) const {
    const QRect frame = geometry();
    coder.encodeDoubleArray({static_cast<double>(frame.x()), static_cast<double>(frame.y()),
                             static_cast<double>(frame.width()), static_cast<double>(frame.height())},
                            kFrameKey);
    // At most one kind of text is written; a label without text writes neither key.
    if (m_text) {
        coder.encodeString(m_text->toStdString(), kTextKey);
    } else if (m_attributedText) {
        coder.encodeString(m_attributedText->string().toStdString(), kAttributedTextKey);
        coder.encodeStringArray(encodeRuns(*m_attributedText), kAttributedRunsKey);
    }
    coder.encodeString(m_font.toString().toStdString(), kFontKey);
    coder.encodeString(colorText(m_textColor), kTextColorKey);
    coder.encodeString(colorText(m_backgroundColor), kBackgroundColorKey);
    coder.encodeInt64(m_numberOfLines, kNumberOfLinesKey);
    coder.encodeInt64(m_textAlignment, kTextAlignmentKey);
    coder.encodeInt64(static_cast<int64_t>(m_lineBreakMode), kLineBreakModeKey);
    coder.encodeDouble(m_preferredMaxLayoutWidth, kPreferredMaxLayoutWidthKey);
}

bool NSLabel::initWithCoder(const KeyedUnarchiver& coder) {
    // Anything but four numbers leaves the geometry as it is.
    if (const auto frame = coder.decodeDoubleArray(kFrameKey); frame && frame->size() == 4) {
        setGeometry(QRectF((*frame)[0], (*frame)[1], (*frame)[2], (*frame)[3]).toRect());
    }
    // With neither text key the label keeps the text it had. The order of text and font does not
    // matter, as the two are joined only when measuring or drawing.
    if (const auto text = coder.decodeString(kTextKey)) {
        setText(QString::fromStdString(*text));
    } else if (const auto attributed = coder.decodeString(kAttributedTextKey)) {
        setAttributedText(decodeAttributed(
            *attributed, coder.decodeStringArray(kAttributedRunsKey).value_or(std::vector<std::string>{})));
    }
    setFont(fontFromText(coder.decodeString(kFontKey)));
    setTextColor(colorFromText(coder.decodeString(kTextColorKey)));
    setBackgroundColor(colorFromText(coder.decodeString(kBackgroundColorKey)));
    // containsKey() tells a missing count from a stored 0, which means wrapping; the same goes for
    // the line-break mode below. The count is stored without a notice, and the setters that follow
    // ask for the new size and the repaint.
    m_numberOfLines = coder.containsKey(kNumberOfLinesKey) ? coder.decodeInt64(kNumberOfLinesKey) : 1;
    setTextAlignment(coder.containsKey(kTextAlignmentKey) ? coder.decodeInt64(kTextAlignmentKey)
                                                          : kAlignmentLeft);
    setLineBreakMode(coder.containsKey(kLineBreakModeKey)
                         ? static_cast<uint64_t>(coder.decodeInt64(kLineBreakModeKey))
                         : kLineBreakByTruncatingTail);
    m_preferredMaxLayoutWidth = coder.decodeDouble(kPreferredMaxLayoutWidthKey);
    return true;
}

}  // namespace kq
