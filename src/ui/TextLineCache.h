#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <QTextLayout>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>

class QPainter;
class QRect;

namespace kq {

// One-line texts laid out once per process, shared by every view that draws the same captions and figures:
// a window opened again draws its titles, captions and depth levels from the lines the previous one laid out
// instead of shaping each text anew. Keyed by the text and the font as resolved for the painter (with its
// device's resolution), so a changed font or skin is simply another key. Bounded: the line used longest ago
// goes first. Main thread only (fonts).
class TextLineCache {
public:
    static constexpr size_t kMaxLines = 2048;
    static constexpr size_t kMaxMeasures = 2048;

    // How a line is laid out: as QPainter::drawText lays out its text, or as a label's kept caption
    // (trailing spaces included in its width).
    enum class Kind : uint8_t { DrawnText, Caption };

    static TextLineCache& shared();

    // The text laid out on one unbounded line at the origin, in `font` (the painter's font) for a device of
    // vertical resolution `dpi`.
    std::shared_ptr<const QTextLayout> line(const QFont& font, int dpi, const QString& text, Kind kind);

    // QFontMetrics(font).horizontalAdvance(text), measured once.
    int advance(const QFont& font, const QString& text);
    // The size a label of this text in `font` asks for: QFontMetrics(font).boundingRect in a 2000-point
    // box, left aligned, measured once.
    QSize labelSize(const QFont& font, const QString& text);

    // Draws `text` in the painter's font and pen exactly as painter.drawText(rect, flags, text) does, from
    // a kept line where drawText would lay out a single plain line; anything else goes to drawText. `dpi`
    // is the painter's device's vertical resolution (`dpiOf`), asked once by a view drawing many texts: a
    // widget not yet shown asks which screen it is on at every such question.
    void drawText(QPainter& painter, int dpi, const QRect& rect, int flags, const QString& text);
    void drawText(QPainter& painter, const QRect& rect, int flags, const QString& text) {
        drawText(painter, dpiOf(painter), rect, flags, text);
    }
    static int dpiOf(const QPainter& painter);

    // Whether drawText of these flags and text is one plain line a kept line draws the same.
    static bool drawsAsOneLine(int flags, const QString& text);
    // Draws a one-line layout of drawText's kind where drawText(rect, flags) puts its text.
    static void drawLine(QPainter& painter, const QRect& rect, int flags, const QTextLayout& layout);

    // How many lines were laid out and texts measured rather than found: each a text shaped.
    size_t laidOutCount() const { return m_laidOut; }
    size_t measuredCount() const { return m_measured; }
    size_t size() const { return m_lines.size(); }
    void clear();

private:
    struct Key {
        QString text;
        QFont font;
        int dpi = 0;
        Kind kind = Kind::DrawnText;
        bool operator==(const Key& other) const {
            return kind == other.kind && dpi == other.dpi && text == other.text && font == other.font;
        }
    };
    friend size_t qHash(const Key& key, size_t seed) {
        return qHashMulti(seed, key.text, key.font, key.dpi, static_cast<int>(key.kind));
    }

    template <typename Value>
    struct Recent {
        using Order = std::list<Key>;
        struct Entry {
            Value value;
            typename Order::iterator place;
        };
        QHash<Key, Entry> entries;
        Order order;  // most recently used first

        const Value* find(const Key& key);
        const Value& insert(Key key, Value value, size_t bound);
        size_t size() const { return static_cast<size_t>(entries.size()); }
        void clear() {
            entries.clear();
            order.clear();
        }
    };

    Recent<std::shared_ptr<const QTextLayout>> m_lines;
    Recent<int> m_advances;
    Recent<QSize> m_labelSizes;
    size_t m_laidOut = 0;
    size_t m_measured = 0;
};

}  // namespace kq
