#include "devconsole/client/VEZService.h"

#include "devconsole/client/CappedInflate.h"
#include "devconsole/client/VEZServerUnpackingDelegate.h"
#include "devconsole/client/VEZServiceLink.h"
#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/transport/VEZFileWithTimeResponse.h"
#include "net/MarketDataFrame.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kq::devconsole {

namespace {

// The push frames every handler is offered.
constexpr int16_t kPushTypes[] = {11007, 11008, 11010, 11011, 11012, 11013,
                                  11018, 11022, 11023, 11040, 11041};

bool isPushType(int16_t type) {
    return std::find(std::begin(kPushTypes), std::end(kPushTypes), type) != std::end(kPushTypes);
}

Bytes keepAliveFrame() {
    return MarketDataFrame::make(VEZService::kTypeKeepAlive);
}

}  // namespace

VEZService& VEZService::shareService() {
    static VEZService service;
    return service;
}

VEZService::VEZService() : m_semaphore(std::make_shared<std::counting_semaphore<>>(0)) {}

VEZService::~VEZService() {
    disconnectSocket();
}

void VEZService::setServer(std::string host, uint16_t port) {
    m_host = std::move(host);
    m_port = port;
}

// --- link ---

bool VEZService::connectSocket() {
    if (m_socket && m_socket->isConnected()) return false;
    if (!m_socket) {
        m_socket = std::make_unique<VEZServiceLink>(VEZServiceLink::Events{
            [this] { onConnected(); }, [this](Bytes bytes) { onRead(std::move(bytes)); },
            [this](const std::optional<Error>& error) { onLost(error); }});
    }
    return m_socket->connect(m_host, m_port, kConnectTimeOut);
}

bool VEZService::isConnected() const {
    return m_socket && m_socket->isConnected();
}

void VEZService::disconnectSocket() {
    if (m_socket) m_socket->close();
    stopTimer();
    m_delegates.clear();
    m_socket.reset();
    // The bytes of a frame cut short belong to the stream that ended; left in, they would head the next one.
    m_datas.clear();
    m_datasStart = 0;
}

void VEZService::onConnected() {}

void VEZService::onRead(Bytes bytes) {
    didReadData(bytes);
    readData(0);
}

void VEZService::onLost(const std::optional<Error>& error) {
    if (error) {
        // The error handles remove their own keys: walk a copy.
        const auto pending = m_delegates;
        for (const auto& [key, delegate] : pending)
            delegate->linkLost(*error);
    }
    m_datas.clear();
    m_datasStart = 0;
    reset();
}

void VEZService::startTimer() {
    stopTimer();
    ++m_timerGeneration;
    const uint64_t generation = m_timerGeneration;
    later(m_keepAliveInterval, [this, generation] { onTimer(generation); });
    later(m_sweepInterval, [this, generation] { onCheckTimeOutTimer(generation); });
}

void VEZService::later(Duration delay, std::function<void()> task) {
    std::weak_ptr<int> alive = m_lifetime;
    auto guarded = [alive, task = std::move(task)] {
        if (!alive.expired()) task();
    };
    if (delay <= Duration::zero()) {
        MainQueue::shared().async(std::move(guarded));
    } else {
        MainQueue::shared().asyncAfter(delay, std::move(guarded));
    }
}

void VEZService::stopTimer() {
    if (timersRunning()) ++m_timerGeneration;
}

void VEZService::onTimer(uint64_t generation) {
    if (generation != m_timerGeneration) return;
    ping();
    later(m_keepAliveInterval, [this, generation] { onTimer(generation); });
}

void VEZService::onCheckTimeOutTimer(uint64_t generation) {
    if (generation != m_timerGeneration) return;
    later(m_sweepInterval, [this, generation] { onCheckTimeOutTimer(generation); });
    if (m_delegates.empty()) return;
    const auto now = VEZServerDelegate::Clock::now();
    const auto snapshot = m_delegates;
    for (const auto& [key, delegate] : snapshot) {
        if (!delegate->hasTimedOut(now)) continue;
        delegate->linkLost(Error{std::string(kTimeOutDomain), kTimeOutCode, "request timed out"});
        // The handle may already have removed it, and a new delegate may have taken the key meanwhile.
        const auto it = m_delegates.find(key);
        if (it != m_delegates.end() && it->second == delegate) m_delegates.erase(it);
    }
}

void VEZService::reset() {
    std::lock_guard lock(m_semaphoreMutex);
    m_semaphore = std::make_shared<std::counting_semaphore<>>(0);
}

std::shared_ptr<std::counting_semaphore<>> VEZService::currentSemaphore() {
    std::lock_guard lock(m_semaphoreMutex);
    return m_semaphore;
}

void VEZService::signalSemaphore() {
    currentSemaphore()->release();
}

void VEZService::ping() {
    if (!m_socket) return;
    writeBytes(keepAliveFrame(), kTypeKeepAlive);
    readData(kTypeKeepAlive);
}

// --- writing and reading ---

void VEZService::writeData(const VEZBaseRequest& request) {
    writeData(request, request.type());
}

void VEZService::writeData(const VEZBaseRequest& request, long tag) {
    writeBytes(request.toData(), tag);
}

void VEZService::writeBytes(Bytes bytes, long) {
    if (m_socket) m_socket->write(std::move(bytes));
}

void VEZService::readData(long) {
    // The link reads back to back once connected; a queued read is its label only.
}

bool VEZService::checkSocket(const Block& failure) {
    if (checkSocket()) return true;
    if (failure) failure(nullptr);
    return false;
}

bool VEZService::checkSocket() const {
    return isConnected();
}

void VEZService::writeInThreadWithRequest(std::shared_ptr<VEZBaseRequest> request) {
    std::shared_ptr<std::counting_semaphore<>> semaphore;
    {
        std::lock_guard lock(m_semaphoreMutex);
        if (m_blockingTimeOuts >= kBlockingGiveUpCount) return;
        semaphore = m_semaphore;
    }
    later(Duration::zero(), [this, request] {
        if (checkSocket()) {
            writeData(*request);
            readData(request->responseType());
        } else {
            signalSemaphore();
        }
    });
    const bool signalled = semaphore->try_acquire_for(m_blockingWait);
    std::lock_guard lock(m_semaphoreMutex);
    m_blockingTimeOuts = signalled ? 0 : m_blockingTimeOuts + 1;
}

// --- reply delegates ---

std::string VEZService::debugDescription(const Error& error) {
    return "Error Domain=" + error.domain + " Code=" + std::to_string(error.code) + " \"" +
           error.description + "\"";
}

std::shared_ptr<VEZBaseResponse> VEZService::errorReply(const Error& error) {
    auto reply = std::make_shared<VEZBaseResponse>();
    reply->setMsg(debugDescription(error));
    return reply;
}

void VEZService::addDelegate(Key key, std::shared_ptr<VEZServerDelegate> delegate) {
    m_delegates.emplace(std::move(key), std::move(delegate));
}

void VEZService::addActionWithDelegateType(int64_t type, Completion completion, Block failure) {
    const Key key = type;
    if (isPending(key)) return;
    auto delegate = std::make_shared<VEZServerDelegate>();
    delegate->setTimeout(m_delegateTimeout);
    delegate->setCompletion([this, key, completion = std::move(completion)](ByteView frame) {
        removeKey(key);
        if (completion) completion(frame);
    });
    delegate->setErrorHandle([this, key, failure = std::move(failure)](const Error& error) {
        removeKey(key);
        if (failure) failure(errorReply(error));
    });
    addDelegate(key, std::move(delegate));
}

void VEZService::addActionWithItemCode(const std::string& code, Completion completion, Block failure) {
    const Key key = code;
    if (isPending(key)) return;
    auto delegate = std::make_shared<VEZServerDelegate>();
    delegate->setTimeout(m_delegateTimeout);
    delegate->setCompletion([this, key, completion = std::move(completion)](ByteView frame) {
        removeKey(key);
        if (completion) completion(frame);
    });
    delegate->setErrorHandle([this, key, failure = std::move(failure)](const Error& error) {
        removeKey(key);
        if (failure) failure(errorReply(error));
    });
    addDelegate(key, std::move(delegate));
}

void VEZService::addActionWithRequest(const VEZBaseRequest& request, Completion completion, Block failure) {
    const Key key = int64_t{request.responseType()};
    if (isPending(key)) return;
    auto delegate = std::make_shared<VEZServerDelegate>();
    delegate->setTimeout(request.timeOut());
    delegate->setCompletion([this, key, completion = std::move(completion)](ByteView frame) {
        removeKey(key);
        if (completion) completion(frame);
    });
    delegate->setErrorHandle([this, key, failure = std::move(failure)](const Error& error) {
        removeKey(key);
        if (failure) failure(errorReply(error));
    });
    addDelegate(key, std::move(delegate));
}

void VEZService::addUnpackingActionWithRequest(const VEZBaseRequest& request,
                                               std::shared_ptr<VEZBaseResponse> response, Block success,
                                               Block failure) {
    const Key key = int64_t{request.responseType()};
    if (isPending(key)) return;
    auto delegate = std::make_shared<VEZServerUnpackingDelegate>(response);
    delegate->setTimeout(request.timeOut());
    delegate->setDidFinishUnPacking([this, key, response, success, failure](bool finishedWell) {
        if (finishedWell) {
            if (success) success(response);
        } else if (failure) {
            failure(response);
        }
        removeKey(key);
    });
    delegate->setErrorHandle([this, key, failure](const Error& error) {
        removeKey(key);
        if (failure) failure(errorReply(error));
    });
    addDelegate(key, std::move(delegate));
}

// --- push handlers ---

void VEZService::addPushHandler(std::shared_ptr<VEZPushDataHanler> handler) {
    m_pushDataHanlers.push_back(std::move(handler));
}

void VEZService::removePushHandleWithStockCode(const std::string& code) {
    const auto it = std::find_if(m_pushDataHanlers.begin(), m_pushDataHanlers.end(),
                                 [&](const auto& handler) { return handler->stockcode() == code; });
    if (it != m_pushDataHanlers.end()) m_pushDataHanlers.erase(it);
}

VEZFileWithTimeResponse& VEZService::fileResponse() {
    if (!m_fileResponse) m_fileResponse = std::make_shared<VEZFileWithTimeResponse>();
    return *m_fileResponse;
}

// --- the frame reader ---

void VEZService::didReadData(ByteView bytes) {
    m_datas.insert(m_datas.end(), bytes.begin(), bytes.end());
    doAction();
}

void VEZService::discard(std::string_view why, int32_t length, int16_t type, size_t dropped) {
    ++m_discards;
    KQ_LOG_WARN("test client: {} (length {}, type {}): {} bytes discarded", why, length, type, dropped);
}

void VEZService::doAction() {
    // Frames are cut from an offset and the buffer compacted once, so a read holding many frames costs
    // one move, not one per frame.
    while (m_datas.size() - m_datasStart >= kFrameHeadSize) {
        const FrameHead head = MarketDataFrame::headAt(m_datas.data() + m_datasStart);
        if (head.length > kMaxFrameLength || head.length < static_cast<int32_t>(kFrameHeadSize) ||
            head.type < kMinFrameType || head.type > kMaxFrameType) {
            discard("frame head out of bounds", head.length, head.type, bufferedBytes());
            m_datas.clear();
            m_datasStart = 0;
            return;
        }
        const size_t length = static_cast<size_t>(head.length);
        if (m_datas.size() - m_datasStart < length) break;
        // The frame is copied out: a handler may open a modal loop, in which further reads grow the buffer.
        const Bytes frame(m_datas.begin() + static_cast<std::ptrdiff_t>(m_datasStart),
                          m_datas.begin() + static_cast<std::ptrdiff_t>(m_datasStart + length));
        m_datasStart += length;
        deliver(head.type, frame);
    }
    if (m_datasStart == m_datas.size()) {
        m_datas.clear();
        m_datasStart = 0;
    } else if (m_datasStart > 0) {
        m_datas.erase(m_datas.begin(), m_datas.begin() + static_cast<std::ptrdiff_t>(m_datasStart));
        m_datasStart = 0;
    }
}

void VEZService::deliver(int16_t type, ByteView frame) {
    if (type == kTypeKeepAliveReply) return;
    if (type == kFrameTypeBundle) {
        unCompressPkgWithData(frame);
        return;
    }
    const Key key = int64_t{VEZBaseResponse::responseType2RightType(type)};
    if (isPushType(type)) {
        // A handler may subscribe or cancel from its block: walk a copy.
        const auto handlers = m_pushDataHanlers;
        for (const auto& handler : handlers)
            handler->handlePushData(frame);
        // An items-data request of the broker queue is answered in the push's own frame: the call that
        // waits for that type takes it too, or it would wait out its time-out.
        if (const auto waiting = m_delegates.find(key); waiting != m_delegates.end()) {
            const auto delegate = waiting->second;
            delegate->receive(frame);
        }
        return;
    }
    const auto it = m_delegates.find(key);
    if (it != m_delegates.end()) {
        const auto delegate = it->second;
        delegate->receive(frame);
        return;
    }
    if (type == VEZFileWithTimeResponse::kTypeHead || type == VEZFileWithTimeResponse::kTypeBody ||
        type == VEZFileWithTimeResponse::kTypeEnd) {
        fileResponse().appendData(frame);
        if (type == VEZFileWithTimeResponse::kTypeEnd) signalSemaphore();
    }
}

void VEZService::unCompressPkgWithData(ByteView frame) {
    auto inflated = cappedInflate(frame.subspan(kFrameHeadSize), static_cast<size_t>(kMaxFrameLength));
    if (!inflated || inflated->size() < kFrameHeadSize) {
        // The package has left the buffer already: its own bytes are the ones dropped.
        discard("package does not inflate within the frame cap", static_cast<int32_t>(frame.size()),
                kFrameTypeBundle, frame.size());
        return;
    }
    const FrameHead inner = MarketDataFrame::headAt(inflated->data());
    const auto it = m_delegates.find(int64_t{VEZBaseResponse::responseType2RightType(inner.type)});
    if (it == m_delegates.end()) return;
    const auto delegate = it->second;
    delegate->receive(*inflated);
}

// --- the request patterns ---

void VEZService::standardCall(const VEZBaseRequest& request, Parse parse,
                              std::function<std::shared_ptr<VEZBaseResponse>()> makeEmpty, Block success,
                              Block failure) {
    if (!checkSocket(failure)) return;
    const int64_t key = request.type();
    if (!isPending(key)) {
        auto delegate = std::make_shared<VEZServerDelegate>();
        delegate->setTimeout(m_delegateTimeout);
        delegate->setCompletion([this, key, parse, success, failure](ByteView frame) {
            removeKey(key);
            auto reply = parse(frame);
            if (reply) {
                if (success) success(std::move(reply));
            } else if (failure) {
                failure(nullptr);
            }
        });
        delegate->setErrorHandle([this, key, makeEmpty, failure](const Error& error) {
            removeKey(key);
            auto reply = makeEmpty();
            reply->setMsg(debugDescription(error));
            if (failure) failure(std::move(reply));
        });
        addDelegate(key, std::move(delegate));
    }
    writeData(request);
    readData(key);
}

void VEZService::registeredCall(const VEZBaseRequest& request, Parse parse, Decide decide, Block success,
                                Block failure, bool silentGuard) {
    if (silentGuard ? !checkSocket() : !checkSocket(failure)) return;
    addActionWithRequest(
        request,
        [parse, decide, success, failure](ByteView frame) {
            auto reply = parse(frame);
            if (!reply) {
                if (failure) failure(nullptr);
            } else if (!decide || decide(*reply)) {
                if (success) success(std::move(reply));
            } else if (failure) {
                failure(std::move(reply));
            }
        },
        failure);
    writeData(request);
    readData(request.responseType());
}

void VEZService::keyedCall(const VEZBaseRequest& request, int64_t key, Parse parse, Decide decide,
                           Block success, Block failure) {
    if (!checkSocket(failure)) return;
    addActionWithDelegateType(
        key,
        [parse, decide, success, failure](ByteView frame) {
            auto reply = parse(frame);
            if (!reply) {
                if (failure) failure(nullptr);
            } else if (!decide || decide(*reply)) {
                if (success) success(std::move(reply));
            } else if (failure) {
                failure(std::move(reply));
            }
        },
        failure);
    writeData(request);
    readData(key);
}

void VEZService::multiPartCall(const VEZBaseRequest& request, std::shared_ptr<VEZBaseResponse> response,
                               Block success, Block failure, bool silentGuard) {
    if (silentGuard ? !checkSocket() : !checkSocket(failure)) return;
    addUnpackingActionWithRequest(request, std::move(response), std::move(success), failure);
    writeData(request);
    readData(request.responseType());
}

void VEZService::oneWayCommand(const VEZBaseRequest& request) {
    if (!checkSocket()) return;
    writeData(request);
}

}  // namespace kq::devconsole
