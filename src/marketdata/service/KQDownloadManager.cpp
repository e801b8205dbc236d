/*
 * Fetches files by pairing each request with the head, body and end frames that answer it, and
 * merges history bar replies into KQHistoryBarCache on their way through. The requesting thread
 * runs begin, which queues an Exchange and sends, then finish, which blocks until the exchange is
 * completed, abandoned or timed out. Frames enter through onReceiveRowData and must come on
 * another thread than the one blocked. Both sides meet in m_waiting, m_current and the exchange's
 * flags, guarded by m_mutex, with m_condition waking the waiters. The named download steps go to
 * the VEZDownloadFileObj, which has this manager as its delegate.
 */
#include "marketdata/service/KQDownloadManager.h"

#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/messages/history/VEZItemHistoryDataResponse.h"
#include "marketdata/quotes/KQHistoryBarCache.h"
#include "marketdata/reference/ReferenceFile.h"
#include "marketdata/service/KQDownloadDelegate.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "marketdata/transport/VEZFileWithTimeResponse.h"
#include "net/KQCommunicationProtocol.h"
#include "net/MarketDataFrame.h"
#include "platform/Log.h"
#include "platform/SystemClock.h"
#include "platform/ThreadPool.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <utility>

namespace kq {

// A null clock means the shared system clock. The same clock sets the time-out alarms and goes to
// each reply.
KQDownloadManager::KQDownloadManager(std::shared_ptr<ReferenceTables> tables, std::shared_ptr<Clock> clock)
    : m_clock(clock ? std::move(clock) : SystemClock::shared()),
      m_downloader(std::make_unique<VEZDownloadFileObj>(std::move(tables))) {}

KQDownloadManager::~KQDownloadManager() = default;

namespace {

// A server path as the head and the request both may write it: letter case and separators aside.
std::string comparablePath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which bytes above 127 become where char is signed. "Data/A.ini" and "data\a.ini" both
        // come out as "data\a.ini".
        out.push_back(c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

}  // namespace

// One file request from begin to finish, shared by the thread that waits and the one that brings
// the frames. The path and the reply pointer are set before the exchange enters m_waiting and not
// changed afterwards, so they are read without the lock; the flags are not.
struct KQDownloadManager::Exchange {
    std::string path;  // comparable form of the request's name
    std::shared_ptr<VEZFileWithTimeResponse> reply;
    bool started = false;    // guarded by the manager's m_mutex: its head came
    bool completed = false;  // guarded by the manager's m_mutex
    bool delivered = false;  // guarded by the manager's m_mutex: it ended with the file or current copy
    bool timedOut = false;   // guarded by the manager's m_mutex
    bool abandoned = false;  // guarded by the manager's m_mutex: the link went first
};

// Each exchange gets a reply of its own, so no content of an earlier transfer can carry over. The
// file name's suffix picks both the wholeness check and the size bound.
std::shared_ptr<VEZFileWithTimeResponse> KQDownloadManager::makeReply() {
    auto reply = std::make_shared<VEZFileWithTimeResponse>(m_clock);
    reply->setDelegate(weak_from_this());
    reply->setContentCheck([](std::string_view name, ByteView content) {
        return name.ends_with(".ht") ? whyTickFileNotWhole(content)
                                     : ReferenceFile::whyNotWhole(name, content);
    });
    // A tick file has no kind of its own: the transport's bound holds it.
    reply->setLargestSize([](std::string_view name) {
        return name.ends_with(".ht") ? VEZFileWithTimeResponse::kMaxFileBytes
                                     : ReferenceFile::largestSize(name);
    });
    return reply;
}

int16_t KQDownloadManager::requestFileWithReq(VEZFileWithTimeRequest& request) {
    const auto owner = delegate();
    return owner ? owner->requestFileWithReq(request, false) : kFileFailed;
}

std::vector<int16_t> KQDownloadManager::requestFilesWithReqs(
    const std::vector<VEZFileWithTimeRequest*>& requests, size_t atOnce,
    const std::function<void(size_t)>& willSend) {
    if (const auto owner = delegate()) {
        return owner->requestFilesWithReqs(requests, false, atOnce, willSend);
    }
    // Without an owner nothing is sent, yet willSend still hears every index, so a caller counting
    // its progress reaches the end.
    for (size_t i = 0; willSend && i < requests.size(); ++i) {
        willSend(i);
    }
    return std::vector<int16_t>(requests.size(), kFileFailed);
}

int16_t KQDownloadManager::requestFileWithReq(VEZFileWithTimeRequest& request, KQCommunicationProtocol* comm,
                                              bool afterLogin) {
    const auto exchange = begin(request, comm, afterLogin);
    return exchange ? finish(exchange, request) : kFileFailed;
}

// Keeps a sliding window of exchanges under way, with answers at the index of their requests. For
// three requests and atOnce 2, it begins 0 and 1, finishes 0 before beginning 2, and the last loop
// finishes 1 and 2. The time-out alarm is set in finish, so the seconds of a later exchange start
// only when its turn to be finished comes.
std::vector<int16_t> KQDownloadManager::requestFilesWithReqs(
    const std::vector<VEZFileWithTimeRequest*>& requests, KQCommunicationProtocol* comm, bool afterLogin,
    size_t atOnce, const std::function<void(size_t)>& willSend) {
    std::vector<int16_t> answers(requests.size(), kFileFailed);
    std::deque<std::pair<size_t, std::shared_ptr<Exchange>>> underWay;
    // An atOnce of 0 counts as 1; with a limit of 0 the loop below would call front() on an empty
    // queue.
    const size_t limit = std::max<size_t>(atOnce, 1);
    for (size_t i = 0; i < requests.size(); ++i) {
        // The server answers in turn: the oldest exchange ends first.
        while (underWay.size() >= limit) {
            answers[underWay.front().first] =
                finish(underWay.front().second, *requests[underWay.front().first]);
            underWay.pop_front();
        }
        if (willSend) {
            willSend(i);
        }
        // A request that begin turns down is not queued and keeps the kFileFailed it was given at
        // the start.
        if (auto exchange = begin(*requests[i], comm, afterLogin)) {
            underWay.emplace_back(i, std::move(exchange));
        }
    }
    for (const auto& [i, exchange] : underWay) {
        answers[i] = finish(exchange, *requests[i]);
    }
    return answers;
}

std::shared_ptr<KQDownloadManager::Exchange> KQDownloadManager::begin(VEZFileWithTimeRequest& request,
                                                                      KQCommunicationProtocol* comm,
                                                                      bool afterLogin) {
    if (!comm || !comm->isConnected()) {
        return nullptr;
    }
    auto exchange = std::make_shared<Exchange>();
    exchange->path = comparablePath(request.fileName());
    exchange->reply = makeReply();
    exchange->reply->setListedSize(request.listedSize());
    // m_sendMutex is held from here until the request is sent, so the order in m_waiting is the
    // order on the wire. openTransfer relies on that when it picks the oldest exchange. The lock
    // is deferred so that the blocking scope covers only the wait for it.
    std::unique_lock sending(m_sendMutex, std::defer_lock);
    {
        ThreadPool::BlockingScope blocking;
        sending.lock();
    }
    {
        std::lock_guard lock(m_mutex);
        // Once kMaxFailures silent exchanges have added up, requests are turned down unsent unless
        // afterLogin is set. Being turned down does not change the count, so it stays there until
        // an exchange completes or setFailureCount lowers it.
        if (!afterLogin && m_failureCount >= kMaxFailures) {
            return nullptr;
        }
        // Queued before sending, because the head may arrive on another thread before sendData
        // returns and openTransfer must find the exchange. m_mutex is released first, so frames
        // can be handled during the send.
        m_waiting.push_back(exchange);
    }
    comm->sendData(request.toData(), request.type());
    return exchange;
}

int16_t KQDownloadManager::finish(const std::shared_ptr<Exchange>& exchange,
                                  VEZFileWithTimeRequest& request) {
    const double timeOut = request.timeOut();
    // The fraction is cut off, so 2.9 waits 2 seconds; zero or a negative value takes the default.
    const auto seconds = timeOut > 0 ? static_cast<int32_t>(timeOut) : kDefaultTimeOutSeconds;
    const bool completed = waitUntilTimeOut(exchange, seconds);
    bool abandoned = false;
    bool delivered = false;
    {
        std::lock_guard lock(m_mutex);
        // Only the waiter takes its exchange off the list. A completed one may stay there for a
        // while, but its started flag keeps openTransfer from choosing it again.
        std::erase(m_waiting, exchange);
        if (m_current == exchange) {
            // Late frames of this exchange must not mix with the next one's.
            m_current.reset();
        }
        abandoned = !completed && exchange->abandoned;
        delivered = exchange->delivered;
        // A transfer the server ended, with a file or without, is an answer: only silence counts.
        if (!abandoned) {
            // Two silences followed by a refusal count 1, 2, 0. An abandoned exchange leaves the
            // number as it was, since a lost link says nothing about the server's silence.
            m_failureCount = completed ? 0 : m_failureCount + 1;
        }
    }
    if (completed && delivered) {
        request.setUp2date(exchange->reply->up2date());
        return kFileDone;
    }
    if (completed) {
        KQ_LOG_WARN("file transfer: {} ended without a file, dropped or refused", request.fileName());
        return kFileRefused;
    }
    if (abandoned) {
        KQ_LOG_INFO("file transfer: {} given up, the link went", request.fileName());
    } else {
        KQ_LOG_WARN("file transfer: no answer for {} within {} s", request.fileName(), seconds);
    }
    return kFileFailed;
}

bool KQDownloadManager::waitUntilTimeOut(const std::shared_ptr<Exchange>& exchange, int32_t seconds) {
    // The alarm sets a lasting flag under m_mutex, so one that fires before the wait begins is not
    // missed: the condition is tested first. It holds weak references only and does nothing once
    // the manager or the exchange has gone.
    const Clock::Id alarm =
        m_clock->schedule(m_clock->now() + std::chrono::seconds(seconds),
                          [weak = weak_from_this(), weakExchange = std::weak_ptr<Exchange>(exchange)] {
                              const auto self = weak.lock();
                              const auto waiting = weakExchange.lock();
                              if (self && waiting) {
                                  std::lock_guard lock(self->m_mutex);
                                  waiting->timedOut = true;
                                  self->m_condition.notify_all();
                              }
                          });
    bool completed = false;
    {
        std::unique_lock lock(m_mutex);
        ThreadPool::BlockingScope blocking;
        m_condition.wait(lock,
                         [&] { return exchange->completed || exchange->timedOut || exchange->abandoned; });
        completed = exchange->completed;
    }
    m_clock->cancel(alarm);
    return completed;
}

// Marks the exchanges and wakes their waiters; each waiter removes its own from the list. An
// exchange of a batch whose finish has not yet begun keeps the mark, so its wait ends at once when
// its turn comes. One already completed still reports its result.
void KQDownloadManager::abandonWaiting() {
    std::lock_guard lock(m_mutex);
    for (const auto& exchange : m_waiting) {
        exchange->abandoned = true;
    }
    m_condition.notify_all();
}

void KQDownloadManager::complete(const std::shared_ptr<Exchange>& exchange, bool delivered) {
    const size_t held = exchange->reply->mostBytesHeld();
    std::lock_guard lock(m_mutex);
    if (m_current == exchange) {
        // Its later frames, if any come, belong to no exchange.
        m_current.reset();
    }
    m_lastTransferBytesHeld = held;
    exchange->completed = true;
    exchange->delivered = delivered;
    // All waiters share one condition, so every one must wake and test its own exchange; waking a
    // single one could pick the wrong thread.
    m_condition.notify_all();
}

// Tells whether a frame still has a taker, without changing any state. A head needs a waiting
// exchange that has not started, a body or end needs an open transfer, and a frame whose head
// cannot be read counts as awaited.
bool KQDownloadManager::awaitsFrame(ByteView frame) const {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head) {
        return true;
    }
    switch (head->type) {
    case VEZFileWithTimeResponse::kTypeHead: {
        std::lock_guard lock(m_mutex);
        return std::any_of(m_waiting.begin(), m_waiting.end(),
                           [](const auto& exchange) { return !exchange->started; });
    }
    case VEZFileWithTimeResponse::kTypeBody:
    case VEZFileWithTimeResponse::kTypeEnd: {
        std::lock_guard lock(m_mutex);
        return m_current != nullptr;
    }
    default:
        return true;  // every other frame is the server's answer to something
    }
}

std::shared_ptr<KQDownloadManager::Exchange> KQDownloadManager::openTransfer(ByteView head) {
    const size_t nameEnd = std::min(head.size(), kFrameHeadSize + VEZFileWithTimeResponse::kNameWidth);
    std::string_view name;
    // The subtraction below would wrap round for a frame no longer than its head, so such a frame
    // keeps an empty name. Otherwise the name ends at the first zero byte, or fills the whole
    // field if there is none.
    if (head.size() > kFrameHeadSize) {
        name = std::string_view(reinterpret_cast<const char*>(head.data()) + kFrameHeadSize,
                                nameEnd - kFrameHeadSize);
        name = name.substr(0, name.find('\0'));
    }
    const std::string path = comparablePath(name);
    std::lock_guard lock(m_mutex);
    std::shared_ptr<Exchange> target;
    for (const auto& exchange : m_waiting) {
        if (!exchange->started && exchange->path == path) {
            target = exchange;
            break;
        }
    }
    // No waiting request bears this name, so the head goes to the oldest one not yet started.
    if (!target) {
        for (const auto& exchange : m_waiting) {
            if (!exchange->started) {
                target = exchange;
                break;
            }
        }
    }
    if (target) {
        target->started = true;
    }
    // Set even when no exchange was found: a null m_current makes the body and end frames of an
    // unclaimed transfer be dropped instead of joining the one before.
    m_current = target;
    return target;
}

// File frames are reported as taken even when no exchange wants them, so late ones go no further.
// The exchange is copied out under the lock and fed outside it; the copy keeps it alive if its
// waiter gives up meanwhile.
bool KQDownloadManager::onReceiveRowData(const Bytes& frame) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head) {
        return false;
    }
    switch (head->type) {
    case VEZFileWithTimeResponse::kTypeHead:
        if (const auto exchange = openTransfer(frame)) {
            if (!exchange->reply->appendData(frame)) {
                // The local copy is current, or the head was refused: the exchange is over either way.
                complete(exchange, exchange->reply->up2date());
            }
        }
        return true;
    case VEZFileWithTimeResponse::kTypeBody: {
        std::shared_ptr<Exchange> exchange;
        {
            std::lock_guard lock(m_mutex);
            exchange = m_current;
        }
        if (exchange) {
            exchange->reply->appendData(frame);
            if (exchange->reply->dropped()) {
                // Past a bound: its waiter learns it now, not at an end frame that may never come.
                complete(exchange, false);
            }
        }
        return true;
    }
    case VEZFileWithTimeResponse::kTypeEnd: {
        std::shared_ptr<Exchange> exchange;
        {
            std::lock_guard lock(m_mutex);
            exchange = m_current;
        }
        if (exchange) {
            // Written, or ended without a file: cut short, refused whole, not written.
            complete(exchange, exchange->reply->appendData(frame));
        }
        return true;
    }
    default:
        return false;
    }
}

void KQDownloadManager::onReceiveResponse(const std::shared_ptr<VEZBaseResponse>& response) {
    // Merged before the cache and the subscribers see the reply, so that they get the whole series.
    if (!response) {
        return;
    }
    // The type picks the branch and the cast confirms the class; a reply whose class does not fit
    // its type passes unmerged.
    if (response->type() == kTypeDayBars) {
        if (const auto days = std::dynamic_pointer_cast<VEZItemHisDataDayResponse>(response)) {
            KQHistoryBarCache::onReceiveVEZItemHisDataDayResponse(*days);
        }
    } else if (response->type() == kTypeMinuteBars) {
        if (const auto minutes = std::dynamic_pointer_cast<VEZItemHisDataMinuteResponse>(response)) {
            KQHistoryBarCache::onReceiveVEZItemHisDataMinuteResponse(*minutes);
        }
    } else if (response->type() == VEZItemHistoryDataResponse::kDayBarsType) {
        if (const auto history = std::dynamic_pointer_cast<VEZItemHistoryDataResponse>(response)) {
            KQHistoryBarCache::onReceiveVEZItemHistoryDataDayResponse(*history);
        }
    }
}

void KQDownloadManager::fileDidDownload(const std::string& fileName) {
    if (const auto owner = delegate()) {
        owner->onReceiveFileChanged(fileName);
    }
}

void KQDownloadManager::clean() {
    downloader().clean();
}

VEZDownloadFileObj& KQDownloadManager::downloader() {
    // The delegate cannot be set in the constructor, where weak_from_this() is still empty. It is
    // set on first use instead, so m_downloader must be reached through this method.
    std::call_once(m_delegateOnce, [this] { m_downloader->setDelegate(weak_from_this()); });
    return *m_downloader;
}

void KQDownloadManager::downloadINIFilesWithCompletion(const std::function<void(std::optional<Error>)>& completion) {
    downloader().downloadINIFilesWithCompletion(completion);
}

bool KQDownloadManager::downloadBaseFileWithCallBack(const VEZDownloadFileObj::StepCallBack& callBack) {
    return downloader().downloadBaseFileWithCallBack(callBack);
}

bool KQDownloadManager::downloadSpecialFileWithCallBack(const VEZDownloadFileObj::StepCallBack& callBack) {
    return downloader().downloadSpecialFileWithCallBack(callBack);
}

bool KQDownloadManager::downloadBlockFileWithCallBack(const VEZDownloadFileObj::StepCallBack& callBack) {
    return downloader().downloadBlockFileWithCallBack(callBack);
}

void KQDownloadManager::loadSystemAfterDownloadWithCallBack(const VEZDownloadFileObj::LoadCallBack& callBack) {
    downloader().loadSystemAfterDownloadWithCallBack(callBack);
}

bool KQDownloadManager::continueDownloadWithCallBack(const VEZDownloadFileObj::ContinueCallBack& callBack) {
    return downloader().continueDownloadWithCallBack(callBack);
}

bool KQDownloadManager::downloadFileWithFileURL(const std::string& serverPath) {
    // A refused file and a failed exchange both come out as false.
    return downloader().downloadFileWithFileURL(serverPath) == kFileDone;
}

// Written only by complete, so an exchange that ends in silence leaves the earlier figure
// standing.
size_t KQDownloadManager::lastTransferBytesHeld() const {
    std::lock_guard lock(m_mutex);
    return m_lastTransferBytesHeld;
}

int32_t KQDownloadManager::failureCount() const {
    std::lock_guard lock(m_mutex);
    return m_failureCount;
}

// Setting 0 lets begin send again after too many silences; kMaxFailures or more stops requests
// that are not afterLogin.
void KQDownloadManager::setFailureCount(int32_t count) {
    std::lock_guard lock(m_mutex);
    m_failureCount = count;
}

// Null once the owner has gone, so callers test it. The strong reference keeps the owner alive
// through the call made on it, and m_mutex is already released by then, so the owner may call back
// into this manager.
std::shared_ptr<KQDownloadDelegate> KQDownloadManager::delegate() const {
    std::lock_guard lock(m_mutex);
    return m_delegate.lock();
}

void KQDownloadManager::setDelegate(std::weak_ptr<KQDownloadDelegate> delegate) {
    std::lock_guard lock(m_mutex);
    m_delegate = std::move(delegate);
}

}  // namespace kq
