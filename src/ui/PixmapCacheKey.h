#pragma once

#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

class QPainter;

namespace kq {

// A pixmap cache key of raw values, built at every paint of a cached control: no number is formatted as text,
// and a font goes in by its place among the fonts drawn with (QFont::key() writes every field out as text).
class PixmapCacheKey {
public:
    explicit PixmapCacheKey(char16_t kind) {
        m_key.reserve(96);
        m_key += QChar(kind);
    }
    PixmapCacheKey& add(qint64 value) {
        for (int shift = 0; shift < 64; shift += 16) {
            m_key += QChar(static_cast<char16_t>((static_cast<quint64>(value) >> shift) & 0xffff));
        }
        return *this;
    }
    PixmapCacheKey& add(const QString& text) {
        add(text.size());
        m_key += text;
        return *this;
    }
    PixmapCacheKey& add(const QRect& rect) { return add(rect.x()).add(rect.y()).add(rect.width()).add(rect.height()); }
    PixmapCacheKey& add(const QFont& font);
    // Every brush of the group, by its style and colour.
    PixmapCacheKey& add(const QPalette& palette, QPalette::ColorGroup group);
    void reserve(qsizetype size) { m_key.reserve(size); }
    const QString& text() const { return m_key; }

private:
    QString m_key;
};

// Drawing at whole-pixel offsets on a plain device: a pixmap drawn there lands on the same pixels.
bool paintsLikeAPixmap(const QPainter& painter);

}  // namespace kq
