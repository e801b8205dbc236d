#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace kq {

// SIGTERM, SIGINT and SIGHUP (unless the process was started with it ignored) reach the event loop through a
// socket pair: the handler only writes a byte, which is all a signal handler may safely do, and the main
// thread runs `onQuit` once per burst of signals, inside whatever event loop runs then (a modal one
// included). One per process; main thread only.
class AppQuitSignals {
public:
    explicit AppQuitSignals(std::function<void()> onQuit);
    // The signals' earlier handling is put back.
    ~AppQuitSignals();
    AppQuitSignals(const AppQuitSignals&) = delete;
    AppQuitSignals& operator=(const AppQuitSignals&) = delete;

    // False when the signals could not be taken: the terminal then stops only from its windows.
    bool isInstalled() const { return m_notifier != nullptr; }

private:
    std::function<void()> m_onQuit;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace kq
