/*
 * Keeps the ordered list of ticked codes and decides whether a click may change it. Types and
 * codes are translated through StatusBarIndexCatalogue, and a refused click leaves the list as it
 * was.
 */
#include "features/statusbar/core/IndexPickerSelection.h"

#include "features/statusbar/core/StatusBarIndexCatalogue.h"

#include <algorithm>

namespace kq {

IndexPickerSelection::IndexPickerSelection(const std::vector<std::string>& incoming) {
    for (const std::string& code : incoming) {
        // A repeated code keeps its first place.
        if (StatusBarIndexCatalogue::tickBoxOfIndexCode(code) &&
            std::find(m_selected.begin(), m_selected.end(), code) == m_selected.end()) {
            m_selected.push_back(code);
        }
    }
}

bool IndexPickerSelection::isTicked(int64_t type) const {
    const auto code = StatusBarIndexCatalogue::stockCodeOfIndexType(type);
    return code && std::find(m_selected.begin(), m_selected.end(), *code) != m_selected.end();
}

IndexPickerSelection::Outcome IndexPickerSelection::selectedButtonClicked(int64_t type, bool hasUSRights) {
    const auto code = StatusBarIndexCatalogue::stockCodeOfIndexType(type);
    const StatusBarIndex* entry = code ? StatusBarIndexCatalogue::tickBoxOfIndexCode(*code) : nullptr;
    // A type without a tick box changes nothing and gives no message key either.
    if (!entry) {
        return {};
    }
    if (isTicked(type)) {
        if (m_selected.size() <= 1) {
            return {false, kKeepOneKey};
        }
        // The others keep their order, so a code ticked again later goes to the end.
        std::erase(m_selected, *code);
        return {true, {}};
    }
    // The limit is told before the rights: with three ticked a US index reports the limit.
    if (m_selected.size() >= kMaxCount) {
        return {false, kAtMostThreeKey};
    }
    if (entry->isUS && !hasUSRights) {
        return {false, kNoUSKey};
    }
    m_selected.push_back(*code);
    return {true, {}};
}

}  // namespace kq
