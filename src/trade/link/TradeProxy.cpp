#include "trade/link/TradeProxy.h"

#include "foundation/AppUser.h"
#include "foundation/NetworkErrorMessage.h"
#include "foundation/ServerHost.h"
#include "net/KQCommunicator.h"
#include "net/MarketDataFrame.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/StopTrace.h"
#include "platform/Timer.h"
#include "trade/messages/BaseReq.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <utility>

namespace kq {
namespace {

std::mutex g_timingMutex;
TradeProxy::Timing g_defaultTiming;  // guarded by g_timingMutex

// Never TradeOrderLedger::kEarlierRun.
uint64_t newLink() {
    static std::atomic<uint64_t> s_links{0};
    return ++s_links;
}

std::chrono::steady_clock::duration seconds(double value) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(value));
}

}  // namespace

bool TradeProxy::PendingRequest::ended() {
    std::lock_guard guard(mutex);
    return end.has_value();
}

bool TradeProxy::PendingRequest::finish(Wait wait, std::shared_ptr<BaseRes> copy, TradeMoment read) {
    std::function<void(WaitResult)> callback;
    {
        std::lock_guard guard(mutex);
        if (end) {
            return false;
        }
        end = wait;
        callback = std::move(done);
        deadline.cancel();
    }
    // Never in place: the reply's end comes under `condition` and `lock`, which the callback may want.
    if (callback && queue) {
        queue->async([callback = std::move(callback), result = WaitResult{wait, std::move(copy), read}] {
            callback(result);
        });
    }
    return true;
}

TradeProxy::Timing TradeProxy::defaultTiming() {
    std::lock_guard guard(g_timingMutex);
    return g_defaultTiming;
}

void TradeProxy::setDefaultTiming(Timing timing) {
    std::lock_guard guard(g_timingMutex);
    g_defaultTiming = timing;
}

std::shared_ptr<TradeProxy> TradeProxy::create(std::string org, std::shared_ptr<TradeOrderLedger> ledger) {
    if (!ledger) {
        ledger = std::make_shared<TradeOrderLedger>();
    }
    auto session = std::make_shared<TradeProxy>(Private{}, std::move(org), std::move(ledger));
    session->m_comm->setDelegate(std::weak_ptr<KQCommunicationDelegate>(session));
    return session;
}

TradeProxy::TradeProxy(Private, std::string org, std::shared_ptr<TradeOrderLedger> ledger)
    : m_org(std::move(org)),
      m_ledger(std::move(ledger)),
      m_comm(std::make_shared<KQCommunicator>(m_org)),
      m_receiveDataQueue(DispatchQueue::serial("receiveDataQueue")),
      m_tradeuserdata(std::make_unique<TradeUserData>()),
      m_encrypt(KQSecurityContext::defaultSettings(), KQEncrypt::defaultMarker(),
                m_org == kOrgOwnMarker ? KQEncrypt::defaultZJQMarker() : KQEncrypt::defaultMarker()),
      m_timing(defaultTiming()),
      m_link(newLink()) {}

TradeProxy::~TradeProxy() {
    stopTimer();
    m_comm->setDelegate({});
    m_comm->disConnectServer();
}

void TradeProxy::shutdown() {
    StopTrace::note("TradeProxy::shutdown");
    stopTimer();
    m_isLogining = false;
    m_comm->setDelegate({});
    m_comm->disConnectServer();
    m_comm->shutdown();
}

TradeProxy::Timing TradeProxy::timing() const {
    std::lock_guard guard(m_fieldsMutex);
    return m_timing;
}

void TradeProxy::setTiming(Timing timing) {
    std::lock_guard guard(m_fieldsMutex);
    m_timing = timing;
}

// --- connect ---

bool TradeProxy::connectToHost(const ServerHost& host, std::string* message) {
    auto ended = std::make_shared<std::promise<std::pair<bool, std::string>>>();
    auto result = ended->get_future();
    connectToHostAsync(host, [ended](bool connected, const std::string& text) {
        ended->set_value({connected, text});
    });
    auto [connected, text] = result.get();
    if (!connected && message) {
        *message = std::move(text);
    }
    return connected;
}

void TradeProxy::connectToHostAsync(const ServerHost& host, ConnectCompletion done) {
    auto handshake = std::make_shared<Handshake>();
    handshake->done = std::move(done);
    if (AppUser::defaultUser().status() == 0) {
        m_receiveDataQueue->async(
            [self = shared_from_this(), handshake] { self->handshakeFailed(handshake, kTextNoNetwork); });
        return;
    }
    const Timing waits = timing();
    m_comm->setEndpoint(host.host(), static_cast<uint16_t>(host.port()));
    m_comm->setConnectWaitLimit(waits.connectTimeOut);
    const std::string masked = ServerHost::maskedHost(host.host());
    // The deadline is armed first, on the receive queue as every step: the connect's outcome, however
    // soon it comes, is handled after it.
    m_receiveDataQueue->async([self = shared_from_this(), handshake, waits, masked] {
        self->armHandshakeDeadline(handshake, waits.connectTimeOut, kTextConnectTimedOut);
        const uint64_t attempt = self->m_comm->connectServerAsync(
            waits.connectTimeOut,
            [weak = self->weak_from_this(), handshake, masked](bool connected, const Error& error) {
                if (!connected || error.isSet()) {
                    KQ_LOG_ERROR("连接服务器发生错误host:{} error:{}", masked, error.description);
                }
                if (const auto alive = weak.lock()) {
                    alive->m_receiveDataQueue->async([alive, handshake, connected, error] {
                        alive->socketConnected(handshake, connected, error);
                    });
                }
            });
        handshake->attempt = attempt;
    });
}

void TradeProxy::armHandshakeDeadline(const HandshakePtr& handshake, double seconds, std::string_view key) {
    handshake->deadline.cancel();
    handshake->deadline = m_receiveDataQueue->asyncAfter(
        std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(seconds)),
        [weak = weak_from_this(), handshake, key] {
            if (const auto self = weak.lock(); self && !handshake->ended) {
                // A connect still out is abandoned; its report then finds the handshake over.
                self->m_comm->cancelConnect(handshake->attempt);
                self->handshakeFailed(handshake, key);
            }
        },
        timing().clock);
}

void TradeProxy::socketConnected(const HandshakePtr& handshake, bool connected, const Error& error) {
    if (handshake->ended) {
        // Given up meanwhile: a link that came up after all is of no use to anyone.
        if (connected) {
            m_comm->disConnectServer();
        }
        return;
    }
    if (!connected || error.isSet()) {
        handshakeFailed(handshake, kTextConnectTimedOut,
                        error.isSet() ? NetworkErrorMessage::localNetworkErrorMsg(error) : std::string());
        return;
    }
    if (!isConnected()) {
        handshakeFailed(handshake, kTextLinkLost);
        return;
    }
    {
        std::lock_guard guard(m_conditionMutex);
        handshake->drops = m_drops;
    }
    // The answer is handled on this queue, after this task: the challenge may go out before it is awaited.
    m_handshake = handshake;
    handshake->challenged = true;
    armHandshakeDeadline(handshake, timing().answerTimeOut, kTextAnswerTimedOut);
    m_awaitsAnswer = true;
    if (!challenge()) {
        handshakeFailed(handshake, kTextAnswerFailed);
    }
}

void TradeProxy::handshakeAnswered(const HandshakePtr& handshake, bool passed) {
    if (handshake->ended) {
        return;
    }
    uint64_t drops;
    {
        std::lock_guard guard(m_conditionMutex);
        drops = m_drops;
    }
    if (drops != handshake->drops || !isConnected()) {
        handshakeFailed(handshake, kTextLinkLost);
        return;
    }
    if (!passed) {
        // The pass would confirm a key the server never agreed to: the link is of no use.
        handshakeFailed(handshake, kTextAnswerFailed);
        return;
    }
    handshake->ended = true;
    handshake->deadline.cancel();
    if (m_handshake == handshake) {
        m_handshake.reset();
        m_awaitsAnswer = false;
    }
    challengePass();
    m_link = newLink();
    if (auto done = std::exchange(handshake->done, nullptr)) {
        done(true, std::string());
    }
}

void TradeProxy::handshakeFailed(const HandshakePtr& handshake, std::string_view key, std::string message) {
    if (handshake->ended) {
        return;
    }
    handshake->ended = true;
    handshake->deadline.cancel();
    if (m_handshake == handshake) {
        m_handshake.reset();
        m_awaitsAnswer = false;
    }
    if (handshake->challenged) {
        KQ_LOG_ERROR("trade handshake with {} failed: {}", m_org, key);
    }
    if (handshake->challenged || isConnected()) {
        m_comm->disConnectServer();
    }
    if (auto done = std::exchange(handshake->done, nullptr)) {
        done(false, message.empty() ? LocalizedString(key) : message);
    }
}

bool TradeProxy::isConnected() const {
    return m_comm->isConnected();
}

void TradeProxy::disconnectServer() {
    // Before the socket closes: the clean-up its report brings must find nobody logged in.
    m_isLogining = false;
    m_comm->disConnectServer();
    {
        // Requests still waiting end with the link: dropped unanswered, they would wait for a deadline (a
        // kick-off reached them this way, and a held clock never brought it).
        std::lock_guard guard(m_lock);
        for (const auto& [key, pending] : m_conditionMap) {
            pending->finish(Wait::LinkLost, nullptr);
        }
        m_conditionMap.clear();
    }
    std::lock_guard guard(m_fieldsMutex);
    m_strsession = std::string();
}

void TradeProxy::clean() {
    cleanUp(false);
}

void TradeProxy::cleanUp(bool closeSocket) {
    stopTimer();
    noteLinkEnded();
    {
        std::lock_guard guard(m_lock);
        for (const auto& [key, pending] : m_conditionMap) {
            pending->finish(Wait::LinkLost, nullptr);
        }
        m_conditionMap.clear();
        m_tradeuserdata->clearLists();
        m_timeOutCount = 0;
    }
    if (closeSocket) {
        m_comm->disConnectServer();
    }
    MainQueue::shared().async([self = shared_from_this()] { self->cleanInMainThread(); });
}

void TradeProxy::cleanInMainThread() {
    // Another session of the same broker (a second login that failed or was dropped) leaves the logged-in
    // account alone: only the registered session's end removes it.
    LeaveRegistry leave;
    {
        std::lock_guard guard(m_fieldsMutex);
        leave = m_leaveRegistry;
    }
    if (leave && leave(*this)) {
        AppUser::defaultUser().delCurTradeAccount(m_org);
    }
    // A link that is both dropped and timed out is cleaned twice: its notices go out once.
    if (m_isLogining.exchange(false)) {
        post(kNotificationTradeClean);
        notifyDisconnect();
    }
}

void TradeProxy::setLeaveRegistry(LeaveRegistry leave) {
    std::lock_guard guard(m_fieldsMutex);
    m_leaveRegistry = std::move(leave);
}

void TradeProxy::notifyDisconnect() {
    post(kNotificationDisconnectServer);
}

void TradeProxy::post(std::string_view name, std::optional<std::string> errorInfor,
                      const std::shared_ptr<TradeStuctData>& order) {
    nlohmann::json info = {{std::string(kUserInfoOrg), m_org}};
    if (errorInfor) {
        info[std::string(kUserInfoErrorInfor)] = *errorInfor;
    }
    if (order) {
        info[std::string(kUserInfoOrder)] = orderInfo(*order);
    }
    NotificationCenter::defaultCenter().post(std::string(name), this, std::move(info));
}

// --- send and wait ---

void TradeProxy::sendAsync(const Bytes& frame, double timeoutSeconds, const std::string& key, bool counts,
                           std::function<void(WaitResult)> done) {
    auto pending = std::make_shared<PendingRequest>();
    pending->queue = m_receiveDataQueue;
    pending->counts = counts;
    pending->done = std::move(done);
    const auto clock = timing().clock;
    {
        std::lock_guard guard(m_lock);
        m_conditionMap[key] = pending;
    }
    {
        // Held until the deadline is stored, so that an end that comes at once also cancels it.
        std::lock_guard guard(pending->mutex);
        pending->deadline = m_receiveDataQueue->asyncAfter(
            seconds(timeoutSeconds),
            [weak = weak_from_this(), pending, key, counts] {
                if (const auto self = weak.lock()) {
                    self->deadlinePassed(pending, key, counts);
                } else {
                    pending->finish(Wait::TimedOut, nullptr);
                }
            },
            clock);
        pending->armed = true;
    }
    // The request's log line, written as it was made, is on disk before the request leaves: after a kill the
    // log still shows what the broker may have been sent.
    Log::flush();
    if (!sendEncrypted(frame) || !isConnected()) {
        // The link went down before this request got out, or while it was being registered: its clean-up,
        // which follows the socket's report of the end, may already have run, so nobody else would end it.
        {
            std::lock_guard guard(m_lock);
            if (const auto found = m_conditionMap.find(key);
                found != m_conditionMap.end() && found->second == pending) {
                m_conditionMap.erase(found);
            }
        }
        pending->finish(Wait::LinkLost, nullptr);
    }
}

void TradeProxy::deadlinePassed(const std::shared_ptr<PendingRequest>& pending, const std::string& key,
                                bool counts) {
    if (!pending->finish(Wait::TimedOut, nullptr)) {
        return;
    }
    KQ_LOG_ERROR("交易resp:\n接受数据超时了：{}", key);
    {
        // A reply that comes now is late: the ledger still reads it (the dispatcher).
        std::lock_guard guard(m_lock);
        if (const auto found = m_conditionMap.find(key);
            found != m_conditionMap.end() && found->second == pending) {
            m_conditionMap.erase(found);
        }
    }
    if (counts && ++m_timeOutCount >= kMaxTimeOutsInARow) {
        KQ_LOG_ERROR("{} replies in a row missing from {}: the session ends", kMaxTimeOutsInARow, m_org);
        cleanUp(true);
    }
}

void TradeProxy::checkResponse(BaseRes& reply) {
    if (!reply.timeout()) {
        return;
    }
    reply.setResult(kResultNoReply);
    reply.setStrresult(std::string(kCodeNoReply));
    reply.setErr_msg(LocalizedString(kTextRequestTimedOut));
}

void TradeProxy::markLinkLost(BaseRes& reply) {
    reply.setTimeout(false);
    reply.setResult(kResultNoReply);
    reply.setStrresult(std::string(kCodeNoReply));
    reply.setErr_msg(LocalizedString(kTextLinkLost));
}

uint64_t TradeProxy::drops() const {
    std::lock_guard guard(m_conditionMutex);
    return m_drops;
}

size_t TradeProxy::waitingCount() const {
    std::lock_guard guard(m_lock);
    // Only requests whose deadline is on the clock: one moved past it then surely ends the wait.
    return static_cast<size_t>(
        std::count_if(m_conditionMap.begin(), m_conditionMap.end(), [](const auto& entry) {
            std::lock_guard pendingGuard(entry.second->mutex);
            return entry.second->armed;
        }));
}

void TradeProxy::readStore(const std::function<void(const TradeUserData&)>& reader) const {
    std::lock_guard guard(m_lock);
    reader(*m_tradeuserdata);
}

std::optional<std::string> TradeProxy::strsession() const {
    std::lock_guard guard(m_fieldsMutex);
    return m_strsession;
}

// --- heartbeat ---

void TradeProxy::startTimer() {
    stopTimer();
    const auto interval = seconds(timing().heartbeatInterval);
    auto timer = Timer::repeating(DispatchQueue::main(), interval, [weak = weak_from_this()] {
        if (const auto self = weak.lock()) {
            self->heartbeatPKG();
        }
    });
    std::lock_guard guard(m_fieldsMutex);
    m_connectTimer = std::move(timer);
}

void TradeProxy::stopTimer() {
    std::unique_ptr<Timer> timer;
    {
        std::lock_guard guard(m_fieldsMutex);
        timer = std::move(m_connectTimer);
    }
    if (timer) {
        timer->cancel();
    }
}

bool TradeProxy::isHeartbeatRunning() const {
    std::lock_guard guard(m_fieldsMutex);
    return m_connectTimer && m_connectTimer->isValid();
}

void TradeProxy::heartbeatPKG() {
    if (isConnected()) {
        m_comm->sendData(KQEncrypt::heartbeatFrame(), KQEncrypt::kTypeHeartbeat);
    }
}

// --- link frames ---

bool TradeProxy::challenge() {
    Bytes frame;
    {
        std::lock_guard guard(m_cryptoMutex);
        frame = m_encrypt.challenge();
    }
    if (frame.empty()) {
        KQ_LOG_ERROR("no trade challenge for {}", m_org);
        return false;
    }
    return m_comm->sendData(frame, KQEncrypt::kTypeChallenge);
}

bool TradeProxy::proc_CMS_Server_Challenge_Client(ByteView frame) {
    std::lock_guard guard(m_cryptoMutex);
    return m_encrypt.procCMSServerChallengeClient(frame);
}

void TradeProxy::setSessionKey(std::string_view keyText) {
    std::lock_guard guard(m_cryptoMutex);
    m_encrypt.context().setSessionCipherKey(keyText);
}

bool TradeProxy::challengePass() {
    Bytes frame;
    {
        std::lock_guard guard(m_cryptoMutex);
        frame = m_encrypt.challengePass();
    }
    return !frame.empty() && m_comm->sendData(frame, KQEncrypt::kTypeChallengePass);
}

bool TradeProxy::encrptAndSend(ByteView inner, bool encrypt) {
    if (inner.empty()) {
        return false;
    }
    if (!encrypt) {
        m_comm->sendData(Bytes(inner.begin(), inner.end()), MarketDataFrame::readHeadPadded(inner).type);
        return true;
    }
    sendEncrypted(inner);
    return true;
}

bool TradeProxy::sendEncrypted(ByteView inner) {
    const auto frame = m_encrypt.encrpt(inner);
    if (!frame) {
        // The request then gets no reply and ends at its time-out.
        KQ_LOG_ERROR("a trade request to {} could not be encrypted", m_org);
        return true;
    }
    return m_comm->sendData(*frame, KQEncrypt::kTypeData);
}

bool TradeProxy::procCMS_EncryptPkg(ByteView frame) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head || head->type != KQEncrypt::kTypeData || head->length <= static_cast<int32_t>(kFrameHeadSize)) {
        return false;
    }
    if (!m_encrypt.decryptPkg(frame, m_plaintext)) {
        KQ_LOG_ERROR("解密失败！");
        return false;
    }
    const ByteView inner(m_plaintext);
    if (inner.size() < BaseReq::kInnerHeadSize) {
        return true;
    }
    const FrameHead innerHead = MarketDataFrame::headAt(inner.data());
    const auto type = static_cast<uint16_t>(innerHead.type);
    const int32_t length = static_cast<int32_t>(uint32_t{inner[6]} | uint32_t{inner[7]} << 8 |
                                                uint32_t{inner[8]} << 16 | uint32_t{inner[9]} << 24);
    if (length < 0 || static_cast<size_t>(length) > inner.size() - BaseReq::kInnerHeadSize) {
        KQ_LOG_ERROR("trade inner frame from {} claims {} bytes, holds {}", m_org, length, inner.size());
        return true;
    }
    const ByteView document = inner.subspan(BaseReq::kInnerHeadSize, static_cast<size_t>(length));
    if (type == BaseReq::kInnerTypeReply) {
        xmlparseData(document);
    } else if (type == BaseReq::kInnerTypePush) {
        xmlparseDataPush(document);
    }
    return true;
}

// --- the socket's events ---

void TradeProxy::onReceiveData(const Bytes& frame) {
    m_receiveDataQueue->async([self = shared_from_this(), frame] { self->m_onReceiveData(frame); });
}

void TradeProxy::m_onReceiveData(const Bytes& frame) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head) {
        return;
    }
    if (head->type == KQEncrypt::kTypeServerAnswer) {
        bool passed;
        {
            std::lock_guard guard(m_conditionMutex);
            passed = proc_CMS_Server_Challenge_Client(frame);
        }
        // An answer nobody asked for (a second one, or one after the wait ended) changes nothing more.
        if (const auto handshake = m_handshake) {
            handshakeAnswered(handshake, passed);
        }
    } else if (head->type == KQEncrypt::kTypeData) {
        std::lock_guard guard(m_conditionMutex);
        procCMS_EncryptPkg(frame);
    }
}

void TradeProxy::onDisconnect(const std::optional<Error>& error) {
    // Off the socket queue, which a disconnect called under `condition` waits for. The clean-up waits for the
    // frames that arrived before the end as well (onReceiveEnd): a kick-off just before it is still heard.
    m_receiveDataQueue->async([self = shared_from_this(), error] {
        self->m_dropError = error;
        self->m_dropSeen = true;
        self->linkDroppedOnceRead();
    });
}

void TradeProxy::onReceiveEnd() {
    // The reader queued its last frames before this, so it runs after them.
    m_receiveDataQueue->async([self = shared_from_this()] {
        self->m_readerDone = true;
        self->linkDroppedOnceRead();
    });
}

void TradeProxy::linkDroppedOnceRead() {
    if (!m_dropSeen || !m_readerDone) {
        return;
    }
    m_dropSeen = false;
    m_readerDone = false;
    linkDropped(std::exchange(m_dropError, std::nullopt));
}

void TradeProxy::linkDropped(const std::optional<Error>& error) {
    KQ_LOG_ERROR("Trade error socket 断开了: {}", error ? error->description : std::string("closed"));
    {
        std::lock_guard guard(m_conditionMutex);
        ++m_drops;
    }
    if (const auto handshake = m_handshake) {
        handshakeFailed(handshake, kTextLinkLost);
    }
    clean();
}

}  // namespace kq
