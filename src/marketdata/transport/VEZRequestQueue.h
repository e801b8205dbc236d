#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace kq {

class VEZRequestInvocation;

// Orders the asynchronous requests of the legacy session before they start. Its serial queue
// ("VEZRequestQueue") takes the newest waiting invocation, marks it started and hands it to the start
// handler of its type, without waiting for it to finish, so several requests can be in flight. Per operation key at most one is in
// flight: a newer request replaces an older one still waiting (whose completion receives nothing), and
// one that arrives while an equal one is in flight is held back until that one's done handler runs.
//
// The owner installs both start handlers before adding invocations, calls startThread() while the queue
// is stopped, and has each start handler's side call the invocation's didInvocation() exactly once, after
// its completion. Start handlers run one after another on the serial queue and must not block; done
// handlers on any thread.
// Superseded completions run on the adding thread, after the queue's lock is released.
class VEZRequestQueue {
public:
    using StartHandler = std::function<void(const std::shared_ptr<VEZRequestInvocation>& invocation)>;

    VEZRequestQueue();
    // Stops the queue; invocations in flight finish unseen.
    ~VEZRequestQueue();
    VEZRequestQueue(const VEZRequestQueue&) = delete;
    VEZRequestQueue& operator=(const VEZRequestQueue&) = delete;

    // Installs its done handler, settles it against the equal invocations already queued and appends it.
    void addRequest(const std::shared_ptr<VEZRequestInvocation>& invocation);
    // Starts handing waiting invocations to their start handlers. A start handler already running when
    // the queue stops finishes; no other starts until the next startThread().
    void startThread();
    // Invocations stay where they are.
    void stopThread();
    // stopThread(), then forgets every invocation without calling a completion.
    void clean();
    bool isStop() const;

    void setStartRequest(StartHandler handler);   // runs kTypeUnpack invocations
    void setStartRequest2(StartHandler handler);  // runs kTypePlain invocations
    // Every invocation not yet done, oldest first.
    std::vector<std::shared_ptr<VEZRequestInvocation>> invocationArray() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace kq
