#pragma once

#include <QHash>
#include <QString>

#include <cstddef>
#include <vector>

namespace kq {

// What a view keeps per font and text for the few texts it draws many times a second (the tick list's times,
// prices and volumes): a handful of fonts, each with its texts. A font that changed (the application's font)
// is a new entry, and the old ones go once there are more than a view uses; a font's texts are forgotten past
// `kMaxTexts` (live volumes wander off the ones kept). Main thread (fonts).
template <typename Font, typename Value>
class PerFontTexts {
public:
    static constexpr size_t kMostFonts = 8;
    static constexpr qsizetype kMaxTexts = 1024;

    struct Entry {
        Font font;
        QHash<QString, Value> texts;
    };

    // The entry of the font `matches` picks, or one `make` gives.
    template <typename Matches, typename Make>
    Entry& entryFor(Matches&& matches, Make&& make) {
        for (Entry& entry : m_entries) {
            if (matches(entry.font)) return entry;
        }
        if (m_entries.size() >= kMostFonts) m_entries.clear();
        return m_entries.emplace_back(Entry{make(), {}});
    }

    // The value kept for `text` in `entry`, or the one `make` gives, kept.
    template <typename Make>
    static const Value& valueFor(Entry& entry, const QString& text, Make&& make) {
        if (const auto found = entry.texts.constFind(text); found != entry.texts.constEnd())
            return found.value();
        if (entry.texts.size() >= kMaxTexts) entry.texts.clear();
        return entry.texts.insert(text, make()).value();
    }

private:
    std::vector<Entry> m_entries;
};

}  // namespace kq
