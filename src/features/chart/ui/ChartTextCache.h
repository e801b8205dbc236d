#pragma once

#include <QFont>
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

}  // namespace kq
