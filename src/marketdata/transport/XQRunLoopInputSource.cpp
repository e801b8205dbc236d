/*
 * Lets other threads wake an event loop and hand queued numbers to a delegate there. addCommand()
 * only queues; a firing posts one handler to the loop, which runs sourceFired() to deliver the
 * front command. The shared state sits behind m_mutex, which is released while the delegate runs.
 */
#include "marketdata/transport/XQRunLoopInputSource.h"

#include "marketdata/transport/XQRunLoopInputSourceDelegate.h"

#include "platform/Asio.h"

namespace kq {

std::shared_ptr<XQRunLoopInputSource> XQRunLoopInputSource::create() {
    return std::make_shared<XQRunLoopInputSource>(Private());
}

XQRunLoopInputSource::XQRunLoopInputSource(Private) {}

void XQRunLoopInputSource::addToRunLoop(asio::io_context& runLoop) {
    std::lock_guard lock(m_mutex);
    m_runLoop = &runLoop;
    m_valid = true;
}

void XQRunLoopInputSource::invalidate() {
    std::lock_guard lock(m_mutex);
    m_runLoop = nullptr;
    m_valid = false;
}

void XQRunLoopInputSource::addCommand(int64_t command) {
    std::lock_guard lock(m_mutex);
    m_commands.push_back(command);
}

void XQRunLoopInputSource::fire() {
    std::lock_guard lock(m_mutex);
    if (m_runLoop) {
        signalOn(*m_runLoop);
    }
}

// Still needs an earlier addToRunLoop(): signalOn() does nothing while m_valid is false, whichever
// loop is passed.
void XQRunLoopInputSource::fireAllCommandsOnRunLoop(asio::io_context& runLoop) {
    std::lock_guard lock(m_mutex);
    signalOn(runLoop);
}

// Call with m_mutex held; it is not recursive, so locking here would deadlock.
void XQRunLoopInputSource::signalOn(asio::io_context& runLoop) {
    if (!m_valid || m_signalled) {
        return;
    }
    m_signalled = true;
    // Posted under the lock, so that invalidate() cannot slip in between and leave a loop that is gone.
    asio::post(runLoop, [weak = weak_from_this()] {
        if (const auto self = weak.lock()) {
            self->sourceFired();
        }
    });
}

void XQRunLoopInputSource::sourceFired() {
    std::shared_ptr<XQRunLoopInputSourceDelegate> target;
    int64_t command = 0;
    {
        std::lock_guard lock(m_mutex);
        // Cleared before the delegate runs, so a fire() from inside the callback posts a new
        // handler. With three commands queued and two firings merged, one command goes out and two
        // wait for later firings.
        m_signalled = false;
        target = m_delegate.lock();
        if (!m_valid || !target || m_commands.empty()) {
            return;
        }
        command = m_commands.front();
    }
    // Called unlocked so the delegate may use this source; commandCount() still includes the
    // command until it returns.
    target->source(*this, command);
    std::lock_guard lock(m_mutex);
    if (!m_commands.empty()) {
        m_commands.pop_front();
    }
}

std::shared_ptr<XQRunLoopInputSourceDelegate> XQRunLoopInputSource::delegate() const {
    std::lock_guard lock(m_mutex);
    return m_delegate.lock();
}

void XQRunLoopInputSource::setDelegate(std::weak_ptr<XQRunLoopInputSourceDelegate> delegate) {
    std::lock_guard lock(m_mutex);
    m_delegate = std::move(delegate);
}

asio::io_context* XQRunLoopInputSource::runLoop() const {
    std::lock_guard lock(m_mutex);
    return m_runLoop;
}

size_t XQRunLoopInputSource::commandCount() const {
    std::lock_guard lock(m_mutex);
    return m_commands.size();
}

}  // namespace kq
