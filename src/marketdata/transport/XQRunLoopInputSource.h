#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace asio {
class io_context;
}  // namespace asio

namespace kq {

class XQRunLoopInputSourceDelegate;

// A wake-up source on a thread's event loop (an asio io_context run by that thread): any thread may fire
// it, and the loop then runs sourceFired(), which hands the oldest queued command, if any, to the
// delegate. Firings that come before the loop got round to the last one count once, as the source is
// merely marked signalled. The run-loop client uses it only to wake its thread.
class XQRunLoopInputSource : public std::enable_shared_from_this<XQRunLoopInputSource> {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<XQRunLoopInputSource> create();
    explicit XQRunLoopInputSource(Private);
    XQRunLoopInputSource(const XQRunLoopInputSource&) = delete;
    XQRunLoopInputSource& operator=(const XQRunLoopInputSource&) = delete;

    // The calling thread's loop: the source remembers it until invalidate(). The loop must outlive the
    // source's place on it.
    void addToRunLoop(asio::io_context& runLoop);
    // Off the loop: later firings do nothing, and a firing not yet performed is dropped.
    void invalidate();
    // `data` of the original interface was never used, so there is none.
    void addCommand(int64_t command);
    // Marks the source signalled and wakes the remembered loop.
    void fire();
    // The same on the given loop.
    void fireAllCommandsOnRunLoop(asio::io_context& runLoop);
    // On the loop thread: the oldest command to the delegate, then off the list.
    void sourceFired();

    std::shared_ptr<XQRunLoopInputSourceDelegate> delegate() const;
    void setDelegate(std::weak_ptr<XQRunLoopInputSourceDelegate> delegate);
    asio::io_context* runLoop() const;
    size_t commandCount() const;

private:
    void signalOn(asio::io_context& runLoop);

    mutable std::mutex m_mutex;
    std::deque<int64_t> m_commands;                          // guarded by m_mutex
    std::weak_ptr<XQRunLoopInputSourceDelegate> m_delegate;  // guarded by m_mutex
    asio::io_context* m_runLoop = nullptr;                   // guarded by m_mutex
    bool m_valid = false;                                    // guarded by m_mutex
    bool m_signalled = false;                                // guarded by m_mutex
};

// A source with the loop it belongs to; nothing in the system makes one.
struct XQRunLoopContext {
    std::shared_ptr<XQRunLoopInputSource> source;
    asio::io_context* runLoop = nullptr;  // not owned
};

}  // namespace kq
