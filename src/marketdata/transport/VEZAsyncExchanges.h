#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "marketdata/transport/VEZRequestInvocation.h"
#include "platform/Bytes.h"
#include "platform/Clock.h"

namespace kq {

class Communication;
class VEZBaseRequest;
class VEZBaseResponse;
class VEZExchanges;
class VEZOperation;
class VEZOperationQueue;
class VEZRequestQueue;

// The legacy session's asynchronous exchanges: each runs a synchronous exchange as an operation on an
// operation queue and calls its completion on the main queue with the result, or with nothing when
// cancelled: by a newer request with the same operation key (unless it has cancleOperation off) or by
// clean(), which every drop of the link runs.
class VEZAsyncExchanges : public std::enable_shared_from_this<VEZAsyncExchanges> {
public:
    static constexpr size_t kMaxConcurrentOperations = 40;
    static constexpr size_t kMaxConcurrentKeyOperations = 10;

    using RequestPtr = std::shared_ptr<VEZBaseRequest>;
    using FrameCompletion = std::function<void(const std::optional<Bytes>& frame)>;
    using ReplyCompletion = std::function<void(std::shared_ptr<VEZBaseResponse> reply)>;

    // A request's sleep counts on `clock` (null: the system clock).
    VEZAsyncExchanges(std::shared_ptr<Communication> comm, std::shared_ptr<VEZExchanges> exchanges,
                      std::shared_ptr<Clock> clock);
    // Cancels what is pending; the operations still run to their end and report nothing.
    ~VEZAsyncExchanges();
    VEZAsyncExchanges(const VEZAsyncExchanges&) = delete;
    VEZAsyncExchanges& operator=(const VEZAsyncExchanges&) = delete;

    // Through the request queue; with the link down the completion gets nothing at once.
    void createOperationWithRequest3(RequestPtr request, FrameCompletion completion);
    // Through the request queue, assembled by the reply path; with the link down nothing is called.
    void createUnpackOperationWithRequest3(RequestPtr request, ReplyCompletion completion);
    // Straight to the operation queue; with the link down nothing is called.
    void createUnpackOperationWithRequest2(RequestPtr request, ReplyCompletion completion);
    // On a private queue per operation key (at most 10 at once), whose earlier operations are cancelled;
    // with the link down nothing is called.
    void createOperationWithRequest2(RequestPtr request, FrameCompletion completion);

    // Cancels the pending operations and forgets the queued requests (their completions are not called).
    void clean();

    const std::shared_ptr<VEZRequestQueue>& reqeustQueue() const { return m_reqeustQueue; }
    const std::shared_ptr<VEZOperationQueue>& queue() const { return m_queue; }

private:
    void addInvocationOperation(const std::shared_ptr<VEZRequestInvocation>& invocation, bool unpack);
    // Hands the request to the request queue, started when stopped; `completion` (may be empty) gets the
    // result on the main queue.
    void queueInvocation(RequestPtr request, int16_t type, VEZRequestInvocation::Completion completion);
    void installStartHandlers();
    std::shared_ptr<VEZOperation> makeOperation(RequestPtr request, bool unpack,
                                                std::function<void(const VEZRequestResult&)> completion,
                                                std::function<void()> done);
    // Cancels the operation of the key (when the request asks for it) and records the new one.
    void replaceOperation(const VEZBaseRequest& request, const std::shared_ptr<VEZOperation>& operation);

    const std::shared_ptr<Communication> m_comm;
    const std::shared_ptr<VEZExchanges> m_exchanges;
    const std::shared_ptr<Clock> m_clock;
    const std::shared_ptr<VEZOperationQueue> m_queue;
    const std::shared_ptr<VEZRequestQueue> m_reqeustQueue;

    std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<VEZOperation>> m_operationMap;    // guarded by m_mutex
    std::map<std::string, std::shared_ptr<VEZOperationQueue>> m_queueMap;  // guarded by m_mutex
    bool m_startHandlersInstalled = false;                                  // guarded by m_mutex
};

}  // namespace kq
