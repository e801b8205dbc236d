/*
 * Runs blocking exchanges as operations and reports their results on the main queue. The calls
 * ending in 3 go through the request queue, whose start handlers turn an invocation into an
 * operation; those ending in 2 build the operation directly. m_operationMap keeps the latest
 * operation of a key so that a newer request can cancel it. m_mutex is released before operations
 * are cancelled or queued. The object must be owned by a shared_ptr before its first queued
 * request, because the start handlers reach it through weak_from_this().
 */
#include "marketdata/transport/VEZAsyncExchanges.h"

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/transport/Communication.h"
#include "marketdata/transport/VEZExchanges.h"
#include "marketdata/transport/VEZOperationQueue.h"
#include "marketdata/transport/VEZRequestQueue.h"
#include "marketdata/transport/VEZWaitCondition.h"
#include "platform/MainQueue.h"

#include <utility>
#include <variant>

namespace kq {
VEZAsyncExchanges::VEZAsyncExchanges(std::shared_ptr<Communication> comm,
                                     std::shared_ptr<VEZExchanges> exchanges, std::shared_ptr<Clock> clock)
    : m_comm(std::move(comm)),
      m_exchanges(std::move(exchanges)),
      m_clock(std::move(clock)),
      m_queue(std::make_shared<VEZOperationQueue>("VEZProxy", kMaxConcurrentOperations)),
      m_reqeustQueue(std::make_shared<VEZRequestQueue>()) {}

VEZAsyncExchanges::~VEZAsyncExchanges() {
    m_queue->cancelAllOperations();
    m_reqeustQueue->clean();
}

// The operation's body blocks the thread that runs it, first for the request's sleep and then for
// the exchange. Both ways out go through `finish`, so `done` is called once, after the completion,
// for a cancelled operation too.
std::shared_ptr<VEZOperation> VEZAsyncExchanges::makeOperation(
    RequestPtr request, bool unpack, std::function<void(const VEZRequestResult&)> completion,
    std::function<void()> done) {
    // An operation may outlive the session: it finds the exchanges gone and reports nothing.
    return std::make_shared<VEZOperation>([weak = std::weak_ptr<VEZExchanges>(m_exchanges), clock = m_clock,
                                           request, unpack, completion,
                                           done](const std::shared_ptr<const VEZOperation>& operation) {
        auto finish = [operation, completion, done](VEZRequestResult result) {
            MainQueue::shared().async([operation, result = std::move(result), completion, done] {
                if (completion) {
                    // Cancellation is looked at again on the main queue: an operation cancelled
                    // after its exchange returned, but before this block runs, still reports an
                    // empty result.
                    completion(operation->isCancelled() ? VEZRequestResult{} : result);
                }
                if (done) {
                    done();
                }
            });
        };
        if (request->isSleep()) {
            VEZWaitCondition::pause(clock, request->sleepSeconds());
        }
        // A request cancelled during its sleep ends here and is not written to the link.
        if (operation->isCancelled()) {
            finish({});
            return;
        }
        VEZRequestResult result;
        if (const auto exchanges = weak.lock()) {
            if (unpack) {
                result = exchanges->createSynUnpackOperationWithRequest2(*request);
            } else if (auto frame = exchanges->createSynOperationWithRequest(*request)) {
                result = std::move(*frame);
            }
        }
        finish(std::move(result));
    });
}

// The new operation takes the key before the previous one is cancelled, and the cancel happens
// outside the lock. If the request has its cancel flag off, both run, and the map no longer knows
// the older one.
void VEZAsyncExchanges::replaceOperation(const VEZBaseRequest& request,
                                         const std::shared_ptr<VEZOperation>& operation) {
    std::shared_ptr<VEZOperation> previous;
    {
        std::lock_guard guard(m_mutex);
        previous = std::exchange(m_operationMap[request.operationKey()], operation);
    }
    if (previous && request.cancleOperation()) {
        previous->cancel();
    }
}

void VEZAsyncExchanges::installStartHandlers() {
    {
        std::lock_guard guard(m_mutex);
        if (std::exchange(m_startHandlersInstalled, true)) {
            return;
        }
    }
    // The handlers hold a weak reference because this object owns the queue that stores them; a
    // strong one would form a cycle and keep both alive.
    const std::weak_ptr<VEZAsyncExchanges> weak = weak_from_this();
    // The two handlers differ only in the unpack flag: true for an assembled reply, false for the
    // plain exchange.
    m_reqeustQueue->setStartRequest([weak](const std::shared_ptr<VEZRequestInvocation>& invocation) {
        if (const auto self = weak.lock()) {
            self->addInvocationOperation(invocation, true);
        }
    });
    m_reqeustQueue->setStartRequest2([weak](const std::shared_ptr<VEZRequestInvocation>& invocation) {
        if (const auto self = weak.lock()) {
            self->addInvocationOperation(invocation, false);
        }
    });
}

void VEZAsyncExchanges::addInvocationOperation(const std::shared_ptr<VEZRequestInvocation>& invocation,
                                               bool unpack) {
    // The invocation's hook is looked up when the operation finishes, not now, and runs on the
    // main queue after the completion.
    const auto operation = makeOperation(invocation->req(), unpack, invocation->completion(), [invocation] {
        if (invocation->didInvocation()) invocation->didInvocation()();
    });
    // Recorded before it is queued, so that a newer request with the same key finds it while it is
    // still waiting to run.
    replaceOperation(*invocation->req(), operation);
    m_queue->addOperation(operation);
}

void VEZAsyncExchanges::createOperationWithRequest3(RequestPtr request, FrameCompletion completion) {
    if (!request || !m_comm->isConnected()) {
        // This early answer is given on the calling thread, not through the main queue.
        if (completion) completion(std::nullopt);
        return;
    }
    queueInvocation(std::move(request), VEZRequestInvocation::kTypePlain,
                    completion ? [completion](const VEZRequestResult& result) { completion(frameOf(result)); }
                               : VEZRequestInvocation::Completion());
}

void VEZAsyncExchanges::createUnpackOperationWithRequest3(RequestPtr request, ReplyCompletion completion) {
    if (!request || !m_comm->isConnected()) {
        return;
    }
    queueInvocation(std::move(request), VEZRequestInvocation::kTypeUnpack,
                    completion ? [completion](const VEZRequestResult& result) { completion(replyOf(result)); }
                               : VEZRequestInvocation::Completion());
}

void VEZAsyncExchanges::queueInvocation(RequestPtr request, int16_t type,
                                        VEZRequestInvocation::Completion completion) {
    // The handlers go in before the thread starts, so that the first request it takes has
    // something to run it.
    installStartHandlers();
    if (m_reqeustQueue->isStop()) {
        m_reqeustQueue->startThread();
    }
    // A request superseded in the request queue hears of it there, on the adding thread; completions
    // belong on the main queue.
    auto invocation = VEZRequestInvocation::invocationWithRequest(
        std::move(request), [completion = std::move(completion)](const VEZRequestResult& result) {
            if (!completion) {
                return;
            }
            // A result coming from an operation is already on the main queue and is passed on
            // directly; posting it again would let the operation's `done` run before the
            // completion.
            if (MainQueue::isMainThread()) {
                completion(result);
            } else {
                MainQueue::shared().async([completion, result] { completion(result); });
            }
        });
    invocation->setType(type);
    m_reqeustQueue->addRequest(invocation);
}

// Skips the request queue but shares m_queue and m_operationMap with it, so a request made here
// can supersede one that came through the queue under the same key.
void VEZAsyncExchanges::createUnpackOperationWithRequest2(RequestPtr request, ReplyCompletion completion) {
    if (!request || !m_comm->isConnected()) {
        return;
    }
    const auto operation = makeOperation(request, true,
                                         [completion](const VEZRequestResult& result) {
                                             if (completion) completion(replyOf(result));
                                         },
                                         nullptr);
    replaceOperation(*request, operation);
    m_queue->addOperation(operation);
}

void VEZAsyncExchanges::createOperationWithRequest2(RequestPtr request, FrameCompletion completion) {
    if (!request || !m_comm->isConnected()) {
        return;
    }
    const std::string key = request->operationKey();
    std::shared_ptr<VEZOperationQueue> privateQueue;
    {
        std::lock_guard guard(m_mutex);
        // The private queue is made on the first request of a key and reused until clean() empties
        // the map.
        auto& entry = m_queueMap[key];
        if (!entry) {
            entry = std::make_shared<VEZOperationQueue>("VEZProxy." + key, kMaxConcurrentKeyOperations);
        }
        privateQueue = entry;
    }
    // Every earlier operation of the key goes, whatever the request's cancel flag.
    privateQueue->cancelAllOperations();
    // Built and queued after the cancel above, which would otherwise hit this operation as well.
    const auto operation = makeOperation(request, false,
                                         [completion](const VEZRequestResult& result) {
                                             if (completion) completion(frameOf(result));
                                         },
                                         nullptr);
    {
        std::lock_guard guard(m_mutex);
        m_operationMap[key] = operation;
    }
    privateQueue->addOperation(operation);
}

// The maps are swapped into locals so that their operations and queues are released after the
// lock, when the function returns. The next request of a key then starts with a new private queue.
void VEZAsyncExchanges::clean() {
    std::map<std::string, std::shared_ptr<VEZOperation>> operations;
    std::map<std::string, std::shared_ptr<VEZOperationQueue>> queues;
    {
        std::lock_guard guard(m_mutex);
        operations.swap(m_operationMap);
        queues.swap(m_queueMap);
    }
    // The private queues go without cancelling: their operations still run.
    m_queue->cancelAllOperations();
    m_reqeustQueue->clean();
}

}  // namespace kq
