#pragma once

#include "platform/KeyedCoding.h"
#include "ui/AttributedString.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The program's own label: a plain view that measures and draws one string itself, either plain text in the
// label's font, colours, alignment and line-break mode, or an attributed string with its own attributes.
// It reports its measured size to layouts, can centre one line vertically and indent its text.
//
// numberOfLines 0 wraps freely by words; any other value is one line, cut by lineBreakMode. The geometry of
// drawingRect() has its y axis pointing up from the bottom edge (the baseline offset of a single line); it
// is turned into widget coordinates only when drawing.
//
// It can be kept in a keyed archive (interface layouts): the frame, the text, the font, the colours, the
// line and alignment settings; vertical centring and padding are not kept. Main thread only.
class NSLabel : public QWidget, public KeyedCoding {
public:
    static constexpr std::string_view kClassName = "NSLabel";

    // Text alignments and line-break modes as the stored layouts number them.
    static constexpr int64_t kAlignmentLeft = 0;
    static constexpr int64_t kAlignmentRight = 1;
    static constexpr int64_t kAlignmentCenter = 2;
    static constexpr uint64_t kLineBreakByWordWrapping = 0;
    static constexpr uint64_t kLineBreakByCharWrapping = 1;
    static constexpr uint64_t kLineBreakByClipping = 2;
    static constexpr uint64_t kLineBreakByTruncatingHead = 3;
    static constexpr uint64_t kLineBreakByTruncatingTail = 4;
    static constexpr uint64_t kLineBreakByTruncatingMiddle = 5;
    static constexpr double kDefaultFontSize = 12.0;
    // Text holding a character of three UTF-8 bytes sits this much higher when centred vertically, so that
    // ideographs, which fill their em box, look centred beside Latin text.
    static constexpr double kChineseCentringLift = 1.0;

    explicit NSLabel(QWidget* parent = nullptr);

    static QFont defaultFont();
    static QColor defaultTextColor();
    static QColor defaultBackgroundColor();
    // At least one character from U+0800 to U+FFFF (three bytes in UTF-8); false for an empty or null text.
    static bool isChinese(const std::optional<QString>& text);

    // Setting one text clears the other. Both redraw and ask layouts for the size again.
    void setText(const std::optional<QString>& text);
    const std::optional<QString>& text() const { return m_text; }
    void setAttributedText(const std::optional<AttributedString>& text);
    const std::optional<AttributedString>& attributedText() const { return m_attributedText; }

    // Nothing given restores the default.
    void setFont(const std::optional<QFont>& font);
    const QFont& font() const { return m_font; }
    void setTextColor(const std::optional<QColor>& color);
    const QColor& textColor() const { return m_textColor; }
    void setBackgroundColor(const std::optional<QColor>& color);
    const QColor& backgroundColor() const { return m_backgroundColor; }
    void setTextAlignment(int64_t alignment);
    int64_t textAlignment() const { return m_textAlignment; }
    void setLineBreakMode(uint64_t mode);
    uint64_t lineBreakMode() const { return m_lineBreakMode; }

    // These four only store: callers set them before the text, or redraw themselves.
    void setNumberOfLines(int64_t lines) { m_numberOfLines = lines; }
    int64_t numberOfLines() const { return m_numberOfLines; }
    void setPreferredMaxLayoutWidth(double width) { m_preferredMaxLayoutWidth = width; }
    double preferredMaxLayoutWidth() const { return m_preferredMaxLayoutWidth; }
    void setIsVerticaltextAlignment(bool centred) { m_isVerticaltextAlignment = centred; }
    bool isVerticaltextAlignment() const { return m_isVerticaltextAlignment; }
    void setPaddingLeft(int32_t padding) { m_paddingLeft = padding; }
    int32_t paddingLeft() const { return m_paddingLeft; }

    // Measures the text again: the origin (x from the left, y up from the bottom; for one line the baseline)
    // and the whole-point size of the text.
    QRectF drawingRect();
    double baselineOffsetFromBottom() { return drawingRect().y(); }
    QSize intrinsicContentSize();
    void invalidateIntrinsicContentSize();
    bool isOpaque() const { return m_backgroundColor.alphaF() == 1.0f; }

    QSize sizeHint() const override;

    std::string classNameForCoder() const override { return std::string(kClassName); }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool wraps() const { return m_numberOfLines == 0; }
    AttributedString plainAttributed() const;
    // The text to lay out now, plain text with the label's attributes; nothing without text.
    std::optional<AttributedString> currentText() const;
    void changed(bool invalidates);
    // The text's box, its origin moved so that the glyphs start at (0, 0); nothing without text.
    std::optional<QRectF> measure() const;
    // With the padding and, when asked for, the vertical centre.
    QRectF placed(QRectF rect) const;

    std::optional<QString> m_text;
    std::optional<AttributedString> m_attributedText;
    QFont m_font;
    QColor m_textColor;
    QColor m_backgroundColor;
    int64_t m_numberOfLines = 1;
    int64_t m_textAlignment = kAlignmentLeft;
    uint64_t m_lineBreakMode = kLineBreakByTruncatingTail;
    double m_preferredMaxLayoutWidth = 0;
    bool m_isVerticaltextAlignment = false;
    int32_t m_paddingLeft = 0;
    QRectF m_drawingRect;
};

}  // namespace kq
