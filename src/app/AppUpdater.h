#pragma once

#include <functional>
#include <string>

namespace kq {

// The software-update framework as the shell uses it: a shared updater that asks its delegate for the feed
// address, offers a user-initiated check for a menu item and runs a background check. It fetches and
// compares versions and prompts; it never installs or runs downloaded code.
class AppUpdater {
public:
    using FeedAddressProvider = std::function<std::string()>;
    virtual ~AppUpdater() = default;
    // The delegate's feed address, asked whenever the updater needs it.
    virtual void setFeedAddressProvider(FeedAddressProvider provider) = 0;
    virtual void checkForUpdates() = 0;
    virtual void checkForUpdatesInBackground() = 0;
};

}  // namespace kq
