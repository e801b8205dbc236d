// VEZProxy: writes, exchanges by reply type, asynchronous operations and the receive dispatch.
#include "marketdata/transport/VEZProxy.h"

#include "marketdata/transport/Communication.h"
#include "marketdata/transport/MarketDataFrame.h"
#include "marketdata/transport/TransportConstants.h"
#include "marketdata/transport/VEZFileWithTimeResponse.h"
#include "marketdata/transport/VEZOperationQueue.h"
#include "marketdata/transport/VEZProxyDelegate.h"
#include "marketdata/transport/VEZRequestQueue.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"

#include <zlib.h>

#include <cmath>
#include <utility>
#include <variant>

namespace kq {
namespace {

using PushOperation = void (VEZProxyDelegate::*)(const Bytes&);

// Pushes go to their own operation of the delegate and nowhere else.
PushOperation pushOperationOf(int16_t type) {
    switch (type) {
    case 11007: return &VEZProxyDelegate::onReceiveTTFRAME_DATA_FLOAT;
    case 11008: return &VEZProxyDelegate::onReceiveTTFRAME_DATA_DOUBLE;
    case 11010: return &VEZProxyDelegate::onReceiveTTFRAME_DATA_SHARE_TURNOVER;
    case 11011: return &VEZProxyDelegate::onReceiveTTFRAME_DATA_LASTSNAPSHOT;
    case 11012: return &VEZProxyDelegate::onReceiveTTFRAME_DATA_BID_ASK_1;
    case 11013: return &VEZProxyDelegate::onReceiveTTFRAME_DATA_BID_ASK_5;
    case 11018: return &VEZProxyDelegate::onReceiveTTFRAME_DATA_BROKERSLIST;
    case 11022: return &VEZProxyDelegate::onReceiveTTFRAME_DATA_BID_ASK_5_EXT;
    case 11023: return &VEZProxyDelegate::onReceiveTTFRAME_DATA_INT;
    case 11040: return &VEZProxyDelegate::onReceiveTTFRAME_DATA_TRADETICK_EXT;
    case 11041: return &VEZProxyDelegate::onReceiveTTFRAME_DATA_BID_ASK_10;
    case 13003: return &VEZProxyDelegate::onReceiveTTFRAME_DATA_INDEX_DATA_EX;
    case 13006: return &VEZProxyDelegate::onReceiveTTFRAME_DATA_Index_DataExElement;
    case 19034: return &VEZProxyDelegate::onReceiveComboSeries_PushItemData;
    default: return nullptr;
    }
}

constexpr int16_t kTypeLoginReply = 10002;
constexpr int16_t kTypeVerifyReply = 30066;
constexpr int16_t kTypeIgnored = 10013;
constexpr int16_t kTypeZQXX = 11047;
constexpr int16_t kTypeFileUpdate = 11081;
constexpr int16_t kTypeLogoutNotice = 11102;
constexpr int16_t kTypeLogout = 30004;

std::optional<Bytes> frameOf(const VEZRequestResult& result) {
    if (const auto* frame = std::get_if<Bytes>(&result)) {
        return *frame;
    }
    return std::nullopt;
}

std::shared_ptr<VEZBaseResponse> replyOf(const VEZRequestResult& result) {
    if (const auto* reply = std::get_if<std::shared_ptr<VEZBaseResponse>>(&result)) {
        return *reply;
    }
    return nullptr;
}

}  // namespace

// --- Writes ----------------------------------------------------------------------------------------

void VEZProxy::writeDataWithReq(const VEZBaseRequest& request) {
    const Bytes frame = request.toData();
    std::lock_guard guard(m_lock);
    m_comm->writeData(frame);
}

void VEZProxy::writeData(const Bytes& frame) {
    writeData(frame, kWriteWait);
}

bool VEZProxy::writeData(const Bytes& frame, double timeoutSeconds) {
    std::unique_lock lock(m_condition->mutex);
    const uint64_t seen = m_condition->signals;
    m_comm->writeData(frame);
    return waitOn(lock, m_condition, timeoutSeconds, [&] { return m_condition->signals != seen; });
}

void VEZProxy::writeToComm(const Bytes& frame) {
    m_comm->writeData(frame);
}

// --- Exchanges -------------------------------------------------------------------------------------

int16_t VEZProxy::normalisedPackageType(int16_t type, bool* package, VEZResponseClass* responseClass) const {
    bool joined = false;
    VEZResponseClass registered;
    const int16_t rightType = VEZBaseResponse::responseType2RightType(type, &joined, &registered);
    if (joined) {
        std::lock_guard guard(m_settingsMutex);
        if (const auto found = m_packageClasses.find(type); found != m_packageClasses.end()) {
            registered = found->second;
        }
    }
    if (package) {
        *package = joined;
    }
    if (responseClass && joined) {
        *responseClass = registered;
    }
    return rightType;
}

std::shared_ptr<std::mutex> VEZProxy::tokenFor(int16_t type) {
    std::lock_guard guard(m_lock);
    auto& token = m_conditionMap[type];
    if (!token) {
        token = std::make_shared<std::mutex>();
    }
    return token;
}

std::shared_ptr<VEZProxy::Condition> VEZProxy::conditionFor(int16_t type) {
    std::lock_guard guard(m_lock);
    auto& condition = m_semaphoreMap[type];
    if (!condition) {
        condition = std::make_shared<Condition>();
    }
    return condition;
}

double VEZProxy::exchangeWait(const VEZBaseRequest& request) const {
    const double timeOut = request.timeOut();
    return std::isnan(timeOut) ? kMinimumExchangeWait : std::max(timeOut, kMinimumExchangeWait);
}

bool VEZProxy::exchange(const VEZBaseRequest& request, int16_t type,
                        const std::shared_ptr<Condition>& condition, uint64_t* seen) {
    {
        // A reply assembled after its exchange gave up would take this exchange's packets as well: it goes.
        // Exchanges of one type run one at a time, so whatever is assembled now is left over.
        std::lock_guard guard(m_lock);
        const auto found = m_receiveDataMap.find(type);
        if (found != m_receiveDataMap.end() && replyOf(found->second)) {
            m_receiveDataMap.erase(found);
        }
    }
    const Bytes frame = request.toData();
    std::unique_lock lock(condition->mutex);
    const uint64_t before = condition->signals;
    m_comm->writeData(frame);
    const bool signalled =
        waitOn(lock, condition, exchangeWait(request), [&] { return condition->signals != before; });
    if (seen) {
        *seen = condition->signals;
    }
    return signalled;
}

std::optional<Bytes> VEZProxy::takeFrame(int16_t type, bool remove) {
    std::lock_guard guard(m_lock);
    const auto found = m_receiveDataMap.find(type);
    if (found == m_receiveDataMap.end()) {
        return std::nullopt;
    }
    auto frame = frameOf(found->second);
    if (remove) {
        m_receiveDataMap.erase(found);
    }
    return frame;
}

VEZRequestResult VEZProxy::takeEntry(int16_t type) {
    std::lock_guard guard(m_lock);
    const auto found = m_receiveDataMap.find(type);
    if (found == m_receiveDataMap.end()) {
        return {};
    }
    return std::move(m_receiveDataMap.extract(found).mapped());
}

std::optional<Bytes> VEZProxy::createSynOperationWithRequest(const VEZBaseRequest& request) {
    if (!m_comm->isConnected()) {
        return std::nullopt;
    }
    const int16_t type = VEZBaseResponse::responseType2RightType(request.responseType());
    m_comm->addCheckNumber(type);
    const auto token = tokenFor(type);
    std::lock_guard oneAtATime(*token);
    const auto condition = conditionFor(type);
    if (!exchange(request, type, condition, nullptr)) {
        return std::nullopt;
    }
    // The frame stays: a later frame of the type replaces it.
    return takeFrame(type, false);
}

VEZRequestResult VEZProxy::createSynUnpackOperationWithRequest2(const VEZBaseRequest& request) {
    if (!m_comm->isConnected()) {
        return {};
    }
    const int16_t type = normalisedPackageType(request.responseType(), nullptr, nullptr);
    m_comm->addCheckNumber(type);
    const auto token = tokenFor(type);
    std::lock_guard oneAtATime(*token);
    const auto condition = conditionFor(type);
    if (!exchange(request, type, condition, nullptr)) {
        return {};
    }
    return takeEntry(type);
}

std::shared_ptr<VEZBaseResponse> VEZProxy::createSynUnpackOperationWithRequest(
    const VEZBaseRequest& request, const VEZResponseClass& responseClass) {
    if (!m_comm->isConnected()) {
        return nullptr;
    }
    const int16_t type = VEZBaseResponse::responseType2RightType(request.responseType());
    const auto token = tokenFor(type);
    std::lock_guard oneAtATime(*token);
    const auto condition = conditionFor(type);
    uint64_t seen = 0;
    if (!exchange(request, type, condition, &seen)) {
        return nullptr;
    }
    std::shared_ptr<VEZBaseResponse> reply;
    for (;;) {
        std::optional<Bytes> frame;
        {
            std::lock_guard guard(m_lock);
            const auto found = m_receiveDataMap.find(type);
            if (found != m_receiveDataMap.end()) {
                if (auto assembled = replyOf(found->second)) {
                    m_receiveDataMap.erase(found);
                    return assembled;
                }
                frame = frameOf(found->second);
            }
        }
        if (!reply) {
            if (!responseClass.create) {
                return nullptr;
            }
            reply = responseClass.create();
        }
        if (!frame || !reply->appendData(*frame)) {
            return nullptr;
        }
        if (reply->isFinished()) {
            return reply;
        }
        // Counting from the last wake-up: a frame that came in meanwhile is not missed.
        std::unique_lock lock(condition->mutex);
        const uint64_t before = seen;
        if (!waitOn(lock, condition, exchangeWait(request), [&] { return condition->signals != before; })) {
            return nullptr;
        }
        seen = condition->signals;
    }
}

// --- Asynchronous operations -----------------------------------------------------------------------

std::shared_ptr<VEZOperation> VEZProxy::makeOperation(RequestPtr request, bool unpack,
                                                      std::function<void(const VEZRequestResult&)> completion,
                                                      std::function<void()> done) {
    return std::make_shared<VEZOperation>(
        [weak = weak_from_this(), request, unpack, completion,
         done](const std::shared_ptr<const VEZOperation>& operation) {
            auto finish = [operation, completion, done](VEZRequestResult result) {
                MainQueue::shared().async([operation, result = std::move(result), completion, done] {
                    if (completion) {
                        completion(operation->isCancelled() ? VEZRequestResult{} : result);
                    }
                    if (done) {
                        done();
                    }
                });
            };
            if (request->isSleep()) {
                if (const auto self = weak.lock()) {
                    self->pause(request->sleepSeconds());
                }
            }
            if (operation->isCancelled()) {
                finish({});
                return;
            }
            VEZRequestResult result;
            if (const auto self = weak.lock()) {
                if (unpack) {
                    result = self->createSynUnpackOperationWithRequest2(*request);
                } else if (auto frame = self->createSynOperationWithRequest(*request)) {
                    result = std::move(*frame);
                }
            }
            finish(std::move(result));
        });
}

void VEZProxy::replaceOperation(const VEZBaseRequest& request,
                                const std::shared_ptr<VEZOperation>& operation) {
    std::shared_ptr<VEZOperation> previous;
    {
        std::lock_guard guard(m_lock);
        auto& entry = m_operationMap[request.operationKey()];
        previous = std::exchange(entry, operation);
    }
    if (previous && request.cancleOperation()) {
        previous->cancel();
    }
}

void VEZProxy::installStartHandlers() {
    {
        std::lock_guard guard(m_lock);
        if (m_startHandlersInstalled) {
            return;
        }
        m_startHandlersInstalled = true;
    }
    const std::weak_ptr<VEZProxy> weak = weak_from_this();
    m_reqeustQueue->setStartRequest([weak](const std::shared_ptr<VEZRequestInvocation>& invocation) {
        if (const auto self = weak.lock()) {
            self->addToUnpackOperation(invocation);
        }
    });
    m_reqeustQueue->setStartRequest2([weak](const std::shared_ptr<VEZRequestInvocation>& invocation) {
        if (const auto self = weak.lock()) {
            self->addToOperation(invocation);
        }
    });
}

void VEZProxy::addToOperation(const std::shared_ptr<VEZRequestInvocation>& invocation) {
    addInvocationOperation(invocation, false);
}

void VEZProxy::addToUnpackOperation(const std::shared_ptr<VEZRequestInvocation>& invocation) {
    addInvocationOperation(invocation, true);
}

void VEZProxy::addInvocationOperation(const std::shared_ptr<VEZRequestInvocation>& invocation, bool unpack) {
    const auto operation = makeOperation(invocation->req(), unpack, invocation->completion(),
                                         [invocation] {
                                             if (invocation->didInvocation()) invocation->didInvocation()();
                                         });
    replaceOperation(*invocation->req(), operation);
    m_queue->addOperation(operation);
}

void VEZProxy::createOperationWithRequest(RequestPtr request, FrameCompletion completion) {
    createOperationWithRequest3(std::move(request), std::move(completion));
}

void VEZProxy::createOperationWithRequest3(RequestPtr request, FrameCompletion completion) {
    if (!request || !m_comm->isConnected()) {
        if (completion) completion(std::nullopt);
        return;
    }
    queueInvocation(std::move(request), VEZRequestInvocation::kTypePlain,
                    completion ? [completion](const VEZRequestResult& result) { completion(frameOf(result)); }
                               : VEZRequestInvocation::Completion());
}

void VEZProxy::createUnpackOperationWithRequest(RequestPtr request, ReplyCompletion completion) {
    createUnpackOperationWithRequest3(std::move(request), std::move(completion));
}

void VEZProxy::createUnpackOperationWithRequest3(RequestPtr request, ReplyCompletion completion) {
    if (!request || !m_comm->isConnected()) {
        return;
    }
    queueInvocation(std::move(request), VEZRequestInvocation::kTypeUnpack,
                    completion ? [completion](const VEZRequestResult& result) { completion(replyOf(result)); }
                               : VEZRequestInvocation::Completion());
}

void VEZProxy::queueInvocation(RequestPtr request, int16_t type,
                               VEZRequestInvocation::Completion completion) {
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
            if (MainQueue::isMainThread()) {
                completion(result);
            } else {
                MainQueue::shared().async([completion, result] { completion(result); });
            }
        });
    invocation->setType(type);
    m_reqeustQueue->addRequest(invocation);
}

void VEZProxy::createUnpackOperationWithRequest2(RequestPtr request, ReplyCompletion completion) {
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

void VEZProxy::createOperationWithRequest2(RequestPtr request, FrameCompletion completion) {
    if (!request || !m_comm->isConnected()) {
        return;
    }
    const std::string key = request->operationKey();
    std::shared_ptr<VEZOperationQueue> privateQueue;
    {
        std::lock_guard guard(m_lock);
        auto& entry = m_queueMap[key];
        if (!entry) {
            entry = std::make_shared<VEZOperationQueue>("VEZProxy." + key, kMaxConcurrentKeyOperations);
        }
        privateQueue = entry;
    }
    // Every earlier operation of the key goes, whatever the request's cancel flag.
    privateQueue->cancelAllOperations();
    const auto operation = makeOperation(request, false,
                                         [completion](const VEZRequestResult& result) {
                                             if (completion) completion(frameOf(result));
                                         },
                                         nullptr);
    {
        std::lock_guard guard(m_lock);
        m_operationMap[key] = operation;
    }
    privateQueue->addOperation(operation);
}

void VEZProxy::clean() {
    std::map<std::string, std::shared_ptr<VEZOperation>> operations;
    std::map<std::string, std::shared_ptr<VEZOperationQueue>> queues;
    {
        std::lock_guard guard(m_lock);
        operations.swap(m_operationMap);
        queues.swap(m_queueMap);
    }
    // The private queues go without cancelling: their operations still run.
    m_queue->cancelAllOperations();
    m_reqeustQueue->clean();
}

// --- Receive dispatch ------------------------------------------------------------------------------

std::optional<Bytes> VEZProxy::unCompressPkgWithData(ByteView frame) {
    return unCompressPkgWithSystemZlib(frame);
}

std::optional<Bytes> VEZProxy::unCompressPkgWithSystemZlib(ByteView frame) {
    if (frame.size() <= kFrameHeadSize) {
        return std::nullopt;
    }
    const ByteView body = frame.subspan(kFrameHeadSize);
    // One buffer of fixed size; zlib stops at its end and reports the overflow, which drops the bundle.
    Bytes buffer(kInflateBufferSize);
    uLongf produced = static_cast<uLongf>(buffer.size());
    const int status = uncompress(buffer.data(), &produced, body.data(), static_cast<uLong>(body.size()));
    if (status != Z_OK || produced > buffer.size()) {
        return std::nullopt;
    }
    buffer.resize(produced);
    return buffer;
}

void VEZProxy::onReceiveData(const Bytes& frame) {
    dispatch(frame, 0);
}

void VEZProxy::dispatch(const Bytes& frame, int depth) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head) {
        return;
    }
    const int16_t type = head->type;
    if (type == kFrameTypeBundle) {
        auto inner = depth < kMaxBundleDepth ? unCompressPkgWithData(frame) : std::nullopt;
        // The inflated bytes must be one whole frame the reader itself would have accepted.
        const auto innerHead = inner ? MarketDataFrame::readHead(*inner) : std::nullopt;
        if (!innerHead || !MarketDataFrame::isAcceptableHead(*innerHead) ||
            static_cast<size_t>(innerHead->length) != inner->size()) {
            KQ_LOG_WARN("VEZProxy: dropped a bundle of {} bytes", frame.size());
            return;
        }
        dispatch(*inner, depth + 1);
        return;
    }

    const auto target = delegate();
    switch (type) {
    case kTypeLoginReply:
    case kTypeVerifyReply: {
        {
            std::lock_guard guard(m_condition->mutex);
            m_receiveData = frame;
            ++m_condition->signals;
        }
        m_condition->variable.notify_all();
        return;
    }
    case kTypeIgnored:
        return;
    case VEZFileWithTimeResponse::kTypeHead: {
        // Only a current local copy ends the wait here; a refused head is a failed transfer and times out.
        const auto response = fileResponse();
        if (!response->appendData(frame) && response->up2date()) {
            finishFileTransfer();
        }
        return;
    }
    case VEZFileWithTimeResponse::kTypeBody:
        fileResponse()->appendData(frame);
        return;
    case VEZFileWithTimeResponse::kTypeEnd:
        if (fileResponse()->appendData(frame)) {
            finishFileTransfer();
        }
        return;
    case kTypeZQXX:
        if (target) target->onReceiveTTFRAME_DATA_ZQXX(frame);
        if (target) target->onNotify_FileUpdate(frame);
        replyPath(frame, type);
        return;
    case kTypeFileUpdate:
        if (target) target->onNotify_FileUpdate(frame);
        replyPath(frame, type);
        return;
    case kTypeLogoutNotice:
    case kTypeLogout:
        postOnMain([weak = weak_from_this()] {
            if (const auto self = weak.lock()) {
                self->handleLogout();
            }
        });
        return;
    case kFrameTypeSpeedProbe:
    case kFrameTypeSpeedReply:
        if (const auto condition = tsCondition()) {
            {
                std::lock_guard guard(condition->mutex);
                m_tsReceiveData = frame;
                ++condition->signals;
            }
            condition->variable.notify_all();
        }
        return;
    default:
        break;
    }
    if (const PushOperation push = pushOperationOf(type)) {
        if (target) ((*target).*push)(frame);
        return;
    }
    replyPath(frame, type);
}

void VEZProxy::replyPath(const Bytes& frame, int16_t type) {
    bool package = false;
    VEZResponseClass responseClass;
    const int16_t rightType = normalisedPackageType(type, &package, &responseClass);
    std::shared_ptr<Condition> condition;
    bool wake = false;
    {
        std::lock_guard guard(m_lock);
        if (const auto found = m_semaphoreMap.find(rightType); found != m_semaphoreMap.end()) {
            condition = found->second;
            if (!package) {
                m_receiveDataMap[rightType] = frame;
                wake = true;
            } else {
                auto& entry = m_receiveDataMap[rightType];
                auto reply = replyOf(entry);
                if (!reply && responseClass.create) {
                    reply = responseClass.create();
                    entry = reply;
                }
                if (reply) {
                    wake = !reply->appendData(frame) || reply->isFinished();
                } else {
                    m_receiveDataMap.erase(rightType);
                    KQ_LOG_WARN("VEZProxy: no reply class joins type {}", type);
                }
            }
        }
    }
    if (wake) {
        signal(condition);
    }
    if (const auto target = delegate()) {
        target->onReceiveResponseData(frame);
    }
}

void VEZProxy::handleLogout() {
    clean();
    if (const auto target = delegate()) {
        target->onReceiveLogout();
    }
    post(kNotificationLogout, std::nullopt);
    // Asked for, so no reconnection follows.
    m_comm->disconnectServer();
}

void VEZProxy::finishFileTransfer() {
    {
        std::lock_guard guard(m_downloadFileCondition->mutex);
        m_fileTransferDone = true;
        ++m_downloadFileCondition->signals;
    }
    m_downloadFileCondition->variable.notify_all();
}

void VEZProxy::fileDidDownload(const std::string& fileName) {
    if (const auto target = delegate()) {
        target->onReceiveFileChanged(fileName);
    }
}

}  // namespace kq
