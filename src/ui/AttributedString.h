#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>

#include <optional>
#include <vector>

namespace kq {

// What a run of text is drawn with. Unset attributes fall back to the string's defaults.
struct TextAttributes {
    std::optional<QFont> font;
    std::optional<QColor> foregroundColor;

    bool operator==(const TextAttributes&) const = default;
};

// Text with attributes over ranges of it, and a line spacing for the whole text: what the screens measure
// and draw. Positions and lengths count UTF-16 units, as QString does.
class AttributedString {
public:
    // The font of text without a font attribute.
    static constexpr double kDefaultFontSize = 12;

    AttributedString() = default;
    explicit AttributedString(QString string, TextAttributes attributes = {});

    const QString& string() const { return m_string; }
    qsizetype length() const { return m_string.size(); }
    bool isEmpty() const { return m_string.isEmpty(); }

    // Extra space between lines, in points.
    double lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(double spacing) { m_lineSpacing = spacing; }

    // Replaces the attributes of the range (clipped to the text).
    void setAttributes(const TextAttributes& attributes, qsizetype start, qsizetype length);
    // Of the unit at `index`; empty attributes outside the text.
    TextAttributes attributesAt(qsizetype index) const;
    // The font at `index`, the default font where none is set.
    QFont fontAt(qsizetype index) const;

    // Replaces the range (clipped to the text) with `text`, which takes the attributes of the first unit
    // replaced, or of the unit before an insertion point.
    void replaceCharactersInRange(qsizetype start, qsizetype length, const QString& text);

    // The runs as layout formats (font and foreground), for QTextLayout.
    QList<QTextLayout::FormatRange> formats() const;
    // The default font: the system font of kDefaultFontSize.
    static QFont defaultFont();

    bool operator==(const AttributedString&) const = default;

private:
    struct Run {
        qsizetype length = 0;
        TextAttributes attributes;
        bool operator==(const Run&) const = default;
    };

    // Splits the run holding `position` so that a run starts there; returns that run's index.
    size_t splitAt(qsizetype position);
    void mergeRuns();

    QString m_string;
    std::vector<Run> m_runs;  // cover the text exactly, in order
    double m_lineSpacing = 0;
};

}  // namespace kq
