#include "marketdata/service/PendingQuotes.h"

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
    waiting.message = std::move(update.message);
    if (update.snapshot) {
        waiting.snapshot = std::move(update.snapshot);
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
