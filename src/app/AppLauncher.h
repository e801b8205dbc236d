#pragma once

namespace kq {

// Starts a second instance of the application, for a restart. The running one quits afterwards without
// waiting for the new one.
class AppLauncher {
public:
    virtual ~AppLauncher() = default;
    // False when the new instance could not be started.
    virtual bool launchNewInstance() = 0;
};

// Re-executes our own binary with the arguments it was started with, detached from this process.
class ProcessLauncher : public AppLauncher {
public:
    bool launchNewInstance() override;
};

}  // namespace kq
