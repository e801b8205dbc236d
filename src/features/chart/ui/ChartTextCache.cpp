#include "features/chart/ui/ChartTextCache.h"

#include "platform/Immortal.h"

#include <QFontMetricsF>
#include <QString>

namespace kq {

ChartTextCache& ChartTextCache::shared() {
    // Never destroyed: its fonts must not outlive the application's font database at exit.
    static ChartTextCache& cache = makeImmortal<ChartTextCache>();
    return cache;
}

const ChartTextCache::Entry& ChartTextCache::entry(const QFont& font, int fontKey, std::string_view text) {
    m_key.clear();
    m_key.push_back(static_cast<char>(fontKey & 0xff));
    m_key.push_back(static_cast<char>((fontKey >> 8) & 0xff));
    m_key.append(text);
    auto found = m_entries.find(m_key);
    if (found != m_entries.end() && found->second.font == font) {
        return found->second;
    }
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

}  // namespace kq
