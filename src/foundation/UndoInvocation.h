#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace kq {

// A prepared call for the navigation history: a target object, one of its member functions and the
// argument to call it with. Steps compare by target identity and action, never by argument. The call keeps
// its target and argument alive for as long as any copy of it exists.
//
// A default-made invocation is null: the history ignores it.
class UndoInvocation {
public:
    UndoInvocation() = default;

    // `action` may be a member of a base of T. A null target or a null action gives a null invocation,
    // because there is nothing that could be performed.
    template <typename T, typename R, typename C, typename Param, typename Arg>
        requires std::derived_from<T, C> && std::constructible_from<std::decay_t<Param>, Arg&&>
    static UndoInvocation make(std::shared_ptr<T> target, R (C::*action)(Param), Arg&& argument) {
        if (!target || !action) {
            return UndoInvocation();
        }
        UndoInvocation invocation;
        invocation.m_targetIdentity = identityOf(target.get());
        invocation.m_action = std::make_shared<const MemberAction<R, C, Param>>(action);
        // The call owns a copy of the argument, so the caller's object may go away meanwhile.
        invocation.m_call = [target, action, stored = std::decay_t<Param>(std::forward<Arg>(argument))]() {
            ((*target).*action)(stored);
        };
        invocation.m_target = std::move(target);
        return invocation;
    }

    explicit operator bool() const { return static_cast<bool>(m_call); }

    // The identity the history compares: the address of the whole target object.
    const void* targetIdentity() const { return m_targetIdentity; }

    // True when this call's target is `target` (the same object) and its action is `action`.
    template <typename T, typename R, typename C, typename Param>
    bool matches(const T* target, R (C::*action)(Param)) const {
        if (!m_call || !target || identityOf(target) != m_targetIdentity) {
            return false;
        }
        const MemberAction<R, C, Param> probe(action);
        return m_action->equals(probe);
    }

    // Same target and same action as `other` (the arguments may differ).
    bool sameTargetAndAction(const UndoInvocation& other) const {
        return m_call && other.m_call && m_targetIdentity == other.m_targetIdentity &&
               m_action->equals(*other.m_action);
    }

    // Performs the call; a null invocation does nothing.
    void invoke() const {
        if (m_call) {
            m_call();
        }
    }

private:
    // Member function pointers of different classes cannot be compared directly; each kind compares only
    // with its own kind.
    struct ActionIdentity {
        virtual ~ActionIdentity() = default;
        virtual bool equals(const ActionIdentity& other) const = 0;
    };

    template <typename R, typename C, typename Param>
    struct MemberAction final : ActionIdentity {
        explicit MemberAction(R (C::*a)(Param)) : action(a) {}
        bool equals(const ActionIdentity& other) const override {
            const auto* same = dynamic_cast<const MemberAction*>(&other);
            return same && same->action == action;
        }
        R (C::*action)(Param);
    };

    // With several bases the same object is reachable through different addresses; the address of the
    // most derived object is the one identity they share.
    template <typename T>
    static const void* identityOf(const T* object) {
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const void*>(object);
        } else {
            return static_cast<const void*>(object);
        }
    }

    std::shared_ptr<void> m_target;
    const void* m_targetIdentity = nullptr;
    std::shared_ptr<const ActionIdentity> m_action;
    std::function<void()> m_call;
};

}  // namespace kq
