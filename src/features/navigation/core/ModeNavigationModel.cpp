/*
 * Keeps two indexes, the strip's selection and the mode on screen, and moves them in a fixed
 * order. A selection goes through selectTabAtIndex, which updates the strip, then tabViewClicked,
 * which registers the way back, then m_changeSelectedWithTabIndex, which switches the mode. A back
 * step calls changeSelectedWithTabIndex with the old index and so takes the same path.
 */
#include "features/navigation/core/ModeNavigationModel.h"

#include "foundation/KQUndoManager.h"
#include "foundation/UndoInvocation.h"

#include <utility>

namespace kq {

std::shared_ptr<ModeNavigationModel> ModeNavigationModel::create(std::vector<Mode> modes,
                                                                 KQUndoManager& undoManager) {
    // make_shared needs a public constructor. The Private tag, which outside code cannot name,
    // keeps models from being built without a shared_ptr, where shared_from_this would throw.
    return std::make_shared<ModeNavigationModel>(Private{}, std::move(modes), undoManager);
}

ModeNavigationModel::ModeNavigationModel(Private, std::vector<Mode> modes, KQUndoManager& undoManager)
    : m_modes(std::move(modes)), m_undoManager(undoManager) {}

void ModeNavigationModel::changeSelectedWithTabIndex(int64_t index) {
    if (index < 0 || index >= count()) {
        return;
    }
    selectTabAtIndex(index);
}

void ModeNavigationModel::changeSelectedWithIdentifier(std::string_view identifier) {
    if (identifier.empty()) {
        return;
    }
    // The loop goes on after a match: if two modes share an identifier, both are selected in turn
    // and the later one stays.
    for (int64_t i = 0; i < count(); ++i) {
        if (m_modes[static_cast<size_t>(i)].identifier == identifier) {
            changeSelectedWithTabIndex(i);
        }
    }
}

bool ModeNavigationModel::selectTabAtIndex(int64_t index) {
    if (index < 0 || index >= count() || index == m_stripSelected) {
        return false;
    }
    // Stored before the callback, so a handler that reads stripSelectedIndex gets the new tab.
    m_stripSelected = index;
    if (m_stripSelectionChanged) {
        m_stripSelectionChanged(index);
    }
    tabViewClicked(m_modes[static_cast<size_t>(index)].title);
    return true;
}

// The step is registered first, while m_selecteIndex still holds the mode being left: going from 0
// to 2 stores 0. An unknown title becomes kNotFound, which the last call refuses.
void ModeNavigationModel::tabViewClicked(std::string_view title) {
    // The manager ignores this while it performs a step, so going back leaves no step of its own.
    m_undoManager.registerUndoWithInvocation(UndoInvocation::make(
        shared_from_this(), &ModeNavigationModel::changeSelectedWithTabIndex, m_selecteIndex));
    m_changeSelectedWithTabIndex(indexOfTitle(title));
}

bool ModeNavigationModel::m_changeSelectedWithTabIndex(int64_t index) {
    if (index < 0 || index == kNotFound || index == m_selecteIndex || index >= count()) {
        return false;
    }
    m_selecteIndex = index;
    if (m_modeChanged) {
        m_modeChanged(index);
    }
    return true;
}

const ModeNavigationModel::Mode* ModeNavigationModel::modeAtIndex(int64_t index) const {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    return &m_modes[static_cast<size_t>(index)];
}

int64_t ModeNavigationModel::indexOfTitle(std::string_view title) const {
    for (int64_t i = 0; i < count(); ++i) {
        if (m_modes[static_cast<size_t>(i)].title == title) {
            return i;
        }
    }
    return kNotFound;
}

int64_t ModeNavigationModel::indexOfIdentifier(std::string_view identifier) const {
    if (identifier.empty()) {
        return kNotFound;
    }
    for (int64_t i = 0; i < count(); ++i) {
        if (m_modes[static_cast<size_t>(i)].identifier == identifier) {
            return i;
        }
    }
    return kNotFound;
}

}  // namespace kq
