#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>

#include <unordered_map>

namespace kq {

// The laid-out glyphs of the texts a quote table paints, by text and font size. A page of a list shows
// some 1,800 cells whose texts mostly repeat from one paint to the next (flashes repaint ten times in a
// second), and shaping a text costs far more than drawing its glyphs; so each text is laid out once and
// drawn from its glyph runs after. The cache forgets everything when it grows past its bound or, at the
// start of a paint, when the application's font changed. Main thread (fonts).
class QuoteCellTextCache {
public:
    static constexpr size_t kMaxEntries = 8192;

    struct Laid {
        QList<QGlyphRun> runs;
        // The width of the text, and the line's ascent: the runs' glyphs stand on a baseline that far down.
        double advance = 0;
        double ascent = 0;
    };

    // Forgets the glyphs when the application's font changed since the last paint (tests pin one).
    void beginPaint();
    // The glyphs of `text` in `font` (of point size `fontSize`).
    const Laid& laid(const QString& text, const QFont& font, double fontSize);
    size_t size() const { return m_entries.size(); }
    void clear() { m_entries.clear(); }

private:
    struct Key {
        QString text;
        double fontSize;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const noexcept {
            return qHash(key.text) ^ std::hash<double>()(key.fontSize);
        }
    };

    std::unordered_map<Key, Laid, KeyHash> m_entries;
    QFont m_applicationFont;
};

}  // namespace kq
