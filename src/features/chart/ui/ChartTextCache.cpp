/*
 * Measures and lays out label text through one process-wide map, keyed by font size and the text's
 * bytes. ChartFonts picks the font for a size and hands both to the map, which returns the stored
 * layout or makes one.
 */
#include "features/chart/ui/ChartTextCache.h"

#include "platform/Immortal.h"
#include "ui/Fonts.h"

#include <QFontMetricsF>
#include <QString>

#include <cmath>

namespace kq {

namespace {

// Font sizes to a quarter point tell the fonts apart.
int fontKeyOf(double size) {
    // 12.25 gives 49, while 12.1 rounds to 48 and shares the font first made for that key.
    return static_cast<int>(std::lround(size * 4));
}

}  // namespace

ChartTextCache& ChartTextCache::shared() {
    // Never destroyed: its fonts must not outlive the application's font database at exit.
    static ChartTextCache& cache = makeImmortal<ChartTextCache>();
    return cache;
}

const ChartTextCache::Entry& ChartTextCache::entry(const QFont& font, int fontKey, std::string_view text) {
    // The key is the font key's low two bytes, low byte first, then the text; building it in a
    // member reuses its buffer between lookups.
    m_key.clear();
    m_key.push_back(static_cast<char>(fontKey & 0xff));
    m_key.push_back(static_cast<char>((fontKey >> 8) & 0xff));
    m_key.append(text);
    auto found = m_entries.find(m_key);
    if (found != m_entries.end() && found->second.font == font) {
        return found->second;
    }
    // A changed font under a known key refills its slot below, so it needs no room. Clearing ends
    // the references handed out before.
    if (found == m_entries.end() && m_entries.size() >= kCapacity) {
        m_entries.clear();
    }
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    Entry made;
    made.font = font;
    made.text.setTextFormat(Qt::PlainText);
    made.text.setText(string);
    made.text.prepare(QTransform(), font);
    made.width = QFontMetricsF(font).horizontalAdvance(string);
    auto& slot = m_entries[m_key];
    slot = std::move(made);
    return slot;
}

const QFont& ChartFonts::ofSize(double size) {
    const int key = fontKeyOf(size);
    auto found = m_fonts.find(key);
    if (found == m_fonts.end()) {
        found = m_fonts.insert(key, Fonts::systemFontOfSize(size));
    }
    return *found;
}

const ChartTextCache::Entry& ChartFonts::laidOut(std::string_view text, double size) {
    return ChartTextCache::shared().entry(ofSize(size), fontKeyOf(size), text);
}

ChartSize ChartFonts::textSize(std::string_view text, double size) {
    const auto& entry = laidOut(text, size);
    return {entry.width, QFontMetricsF(entry.font).height()};
}

}  // namespace kq
