#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace kq {

class DispatchQueue;

// Counts outstanding work and tells when it is all done. Copies share one group, and tasks keep it
// alive, so a group on the stack may go away while its work still runs.
class DispatchGroup {
public:
    DispatchGroup();

    void enter();
    void leave();
    // Enters, runs `fn` on `queue`, leaves.
    void async(const std::shared_ptr<DispatchQueue>& queue, std::function<void()> fn);
    // Posts `fn` to `queue` once the group is empty (at once when it already is).
    void notify(const std::shared_ptr<DispatchQueue>& queue, std::function<void()> fn);
    // Blocks until the group is empty or `timeout` passes; true when it emptied.
    [[nodiscard]] bool wait(std::chrono::steady_clock::duration timeout);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace kq
