#pragma once

#include "features/chart/core/ChartCanvas.h"

#include <QFont>
#include <QHash>
#include <QStaticText>

#include <string>
#include <string_view>
#include <unordered_map>

namespace kq {

// The charts' labels laid out once: a chart redraws its axis prices and times many times a second while they
// rarely change, and shaping them again was most of a small chart's text cost. Bounded: it starts afresh when
// full. Main thread only (painting).
class ChartTextCache {
public:
    static constexpr size_t kCapacity = 2048;

    struct Entry {
        QFont font;
        QStaticText text;
        double width = 0;
    };

    static ChartTextCache& shared();

    // The laid-out text in `font`; `fontKey` tells fonts apart cheaply (the font is compared as well).
    const Entry& entry(const QFont& font, int fontKey, std::string_view text);
    size_t size() const { return m_entries.size(); }

private:
    std::unordered_map<std::string, Entry> m_entries;
    std::string m_key;
};

// The system font of each text size a canvas uses, made once per canvas, and its texts as the shared cache
// lays them out.
class ChartFonts {
public:
    const QFont& ofSize(double size);
    const ChartTextCache::Entry& laidOut(std::string_view text, double size);
    ChartSize textSize(std::string_view text, double size);

private:
    QHash<int, QFont> m_fonts;
};

}  // namespace kq
