#pragma once

#include "app/DesktopNotifier.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace kq {

// A notifier's delegate made of callables: a host hands a notifier's reports to an object that must not know
// the shell (the developer console answers through one). A report without a callable is dropped.
class DesktopNotifierHook : public DesktopNotifier::Delegate {
public:
    using Activation = std::function<void(const UserNotification& notification,
                                          const std::optional<std::string>& actionIdentifier)>;

    explicit DesktopNotifierHook(Activation activation) : m_activation(std::move(activation)) {}

    void didActivateNotification(const UserNotification& notification,
                                 const std::optional<std::string>& actionIdentifier) override {
        if (m_activation) m_activation(notification, actionIdentifier);
    }

private:
    Activation m_activation;
};

}  // namespace kq
