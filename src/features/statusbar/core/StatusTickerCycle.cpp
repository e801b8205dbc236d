/*
 * Keeps a list of codes and one index into it: a new list leaves the index alone, the two button
 * methods move it, and answers taken from the index pass the range check in currentEntry.
 */
#include "features/statusbar/core/StatusTickerCycle.h"

namespace kq {

StatusTickerCycle::Change StatusTickerCycle::setStockCodeArray(std::vector<std::string> codes,
                                                               const std::optional<std::string>& lastChoice) {
    // Read before the move below overwrites the list; read afterwards, it would describe the new
    // list.
    const bool wasEmpty = m_stockArray.empty();
    m_stockArray = std::move(codes);
    const bool hasChoice = lastChoice && !lastChoice->empty();
    if (!m_stockArray.empty() || hasChoice) {
        if (!wasEmpty) {
            return {};
        }
        if (hasChoice) {
            return {Change::Kind::kShow, *lastChoice};
        }
        const auto entry = currentEntry();
        return entry ? Change{Change::Kind::kShow, *entry} : Change{};
    }
    return {Change::Kind::kClear, {}};
}

std::optional<std::string> StatusTickerCycle::currentEntry() const {
    if (m_index < 0 || static_cast<uint64_t>(m_index) >= m_stockArray.size()) {
        return std::nullopt;
    }
    return m_stockArray[static_cast<size_t>(m_index)];
}

std::optional<std::string> StatusTickerCycle::nextButtonAction() {
    ++m_index;
    if (static_cast<uint64_t>(m_index) >= m_stockArray.size()) {
        m_index = 0;
    }
    return currentEntry();
}

std::optional<std::string> StatusTickerCycle::previousButtonAction() {
    --m_index;
    if (m_index < 0) {
        // With 3 entries, stepping back from 0 gives 2; with none it gives -1, which currentEntry
        // answers with no entry.
        m_index = static_cast<int64_t>(m_stockArray.size()) - 1;
    }
    return currentEntry();
}

}  // namespace kq
