#pragma once

#include "foundation/UndoInvocation.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kq {

// The application's "back" history: a stack of prepared calls, each of which puts a screen back the way it
// was before a navigation step. Screens register a step before they change what they show; the main
// navigation's back action performs the newest one. There is no redo: registrations made while a step runs
// are ignored, so the history only shrinks through undo().
//
// Index 0 of the stack is the newest step. Steps keep their targets and arguments alive while they are on
// the stack. No lock: registrations and undo() come from user-interface handlers on the main thread.
class KQUndoManager {
public:
    static constexpr std::int64_t kDefaultLevelsOfUndo = 20;

    // The window's history is made by the shell's owner and handed to the screens; tests make their own.
    KQUndoManager() = default;
    KQUndoManager(const KQUndoManager&) = delete;
    KQUndoManager& operator=(const KQUndoManager&) = delete;

    // Records `target->*selector(object)` as the newest step. A target/action pair is on the stack at most
    // once: an earlier step of the same pair is removed first, so registering again moves it to the top
    // with the new argument. Nothing happens while a step is being performed or when the target or the
    // action is null.
    template <typename T, typename R, typename C, typename Param, typename Arg>
    void registerUndoWithTarget(std::shared_ptr<T> target, R (C::*selector)(Param), Arg&& object) {
        if (m_undoing) {
            return;
        }
        UndoInvocation step = UndoInvocation::make(std::move(target), selector, std::forward<Arg>(object));
        if (!step) {
            return;
        }
        removeNewestMatching(step);
        insertStep(std::move(step));
    }

    // Records a prepared call as the newest step without removing earlier steps of the same target and
    // action, so the main navigation gets one step per tab change. A null call is ignored.
    void registerUndoWithInvocation(UndoInvocation invocation);

    // Removes the newest step whose target is `target` (the same object) and whose action is `selector`;
    // at most one step, and nothing when none matches.
    template <typename T, typename R, typename C, typename Param>
    void unRegisterUndoWithTarget(const T* target, R (C::*selector)(Param)) {
        for (auto it = m_undoStack.begin(); it != m_undoStack.end(); ++it) {
            if (it->matches(target, selector)) {
                m_undoStack.erase(it);
                return;
            }
        }
    }
    template <typename T, typename R, typename C, typename Param>
    void unRegisterUndoWithTarget(const std::shared_ptr<T>& target, R (C::*selector)(Param)) {
        unRegisterUndoWithTarget(static_cast<const T*>(target.get()), selector);
    }
    // unRegisterUndoWithTarget with the call's target and action.
    void unRegisterUndoWithInvocation(const UndoInvocation& invocation);

    // Performs and removes the newest step; false when there is none.
    bool undo();

    // True while undo() performs a step.
    bool isUndoing() const { return m_undoing; }

    // The most steps kept (20 from creation). Lowering it drops the oldest steps at once; a limit of 0 or
    // less keeps none.
    std::int64_t levelsOfUndo() const { return m_levelsOfUndo; }
    void setLevelsOfUndo(std::int64_t levels);

    const std::vector<UndoInvocation>& undoStack() const { return m_undoStack; }
    // Replaces the whole history (newest first); null calls in it are dropped.
    void setUndoStack(std::vector<UndoInvocation> stack);

private:
    void removeNewestMatching(const UndoInvocation& step);
    void insertStep(UndoInvocation step);
    void trimTo(std::int64_t count);

    bool m_undoing = false;
    std::int64_t m_levelsOfUndo = kDefaultLevelsOfUndo;
    std::vector<UndoInvocation> m_undoStack;
};

}  // namespace kq
