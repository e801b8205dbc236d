#include "foundation/KQUndoManager.h"

#include <algorithm>

namespace kq {

void KQUndoManager::registerUndoWithInvocation(UndoInvocation invocation) {
    if (m_undoing || !invocation) {
        return;
    }
    insertStep(std::move(invocation));
}

void KQUndoManager::unRegisterUndoWithInvocation(const UndoInvocation& invocation) {
    removeNewestMatching(invocation);
}

bool KQUndoManager::undo() {
    if (m_undoStack.empty()) {
        return false;
    }
    // The step leaves the stack before it runs: it may register, unregister or replace the history, and it
    // must stay alive while it runs even if nothing else holds its target.
    UndoInvocation step = std::move(m_undoStack.front());
    m_undoStack.erase(m_undoStack.begin());
    // Restored rather than cleared, so that a step which itself calls undo() does not re-open recording
    // for the rest of the outer step.
    const bool wasUndoing = std::exchange(m_undoing, true);
    step.invoke();
    m_undoing = wasUndoing;
    return true;
}

void KQUndoManager::setLevelsOfUndo(std::int64_t levels) {
    m_levelsOfUndo = levels;
    trimTo(levels);
}

void KQUndoManager::setUndoStack(std::vector<UndoInvocation> stack) {
    std::erase_if(stack, [](const UndoInvocation& step) { return !step; });
    m_undoStack = std::move(stack);
}

void KQUndoManager::removeNewestMatching(const UndoInvocation& step) {
    const auto it = std::find_if(m_undoStack.begin(), m_undoStack.end(), [&](const UndoInvocation& existing) {
        return existing.sameTargetAndAction(step);
    });
    if (it != m_undoStack.end()) {
        m_undoStack.erase(it);
    }
}

void KQUndoManager::insertStep(UndoInvocation step) {
    // Trimming to one below the limit (rather than dropping a single step) keeps the limit after it was
    // lowered or after setUndoStack() handed in a longer history.
    trimTo(m_levelsOfUndo - 1);
    if (m_levelsOfUndo < 1) {
        return;
    }
    m_undoStack.insert(m_undoStack.begin(), std::move(step));
}

void KQUndoManager::trimTo(std::int64_t count) {
    const auto keep = static_cast<std::size_t>(std::max<std::int64_t>(count, 0));
    if (m_undoStack.size() > keep) {
        m_undoStack.erase(m_undoStack.begin() + static_cast<std::ptrdiff_t>(keep), m_undoStack.end());
    }
}

}  // namespace kq
