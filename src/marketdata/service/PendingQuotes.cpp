#include "marketdata/service/PendingQuotes.h"

#include <algorithm>

namespace kq {

bool PendingQuotes::put(QuoteUpdate update) {
    std::lock_guard lock(m_mutex);
    const bool wasEmpty = m_waiting.empty();
    const auto [slot, added] = m_slots.try_emplace({update.kind, update.code}, m_waiting.size());
    if (added) {
        m_waiting.push_back(std::move(update));
        return wasEmpty;
    }
    QuoteUpdate& waiting = m_waiting[slot->second];
    // Readers of several links may put pushes of one code out of their order: an older one put last neither
    // hides the newer snapshot nor loses the fields it set.
    waiting.since = std::min(waiting.since, update.since);
    const bool newer =
        !update.snapshot || !waiting.snapshot || update.snapshot->version >= waiting.snapshot->version;
    if (newer) {
        waiting.message = std::move(update.message);
        if (update.snapshot) {
            waiting.snapshot = std::move(update.snapshot);
        }
    }
    return wasEmpty;
}

std::vector<QuoteUpdate> PendingQuotes::take() {
    std::lock_guard lock(m_mutex);
    m_slots.clear();
    return std::exchange(m_waiting, {});
}

size_t PendingQuotes::size() const {
    std::lock_guard lock(m_mutex);
    return m_waiting.size();
}

}  // namespace kq
