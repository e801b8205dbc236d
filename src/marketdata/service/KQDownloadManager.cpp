#include "marketdata/service/KQDownloadManager.h"

#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/messages/history/VEZItemHistoryDataResponse.h"
#include "marketdata/reference/ReferenceFile.h"
#include "marketdata/service/KQDownloadDelegate.h"
#include "marketdata/service/KQHistoryBarCache.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "marketdata/transport/VEZFileWithTimeResponse.h"
#include "net/KQCommunicationProtocol.h"
#include "net/MarketDataFrame.h"
#include "platform/Log.h"
#include "platform/SystemClock.h"
#include "platform/ThreadPool.h"

#include <chrono>

namespace kq {

KQDownloadManager::KQDownloadManager(std::shared_ptr<Clock> clock)
    : m_clock(clock ? std::move(clock) : SystemClock::shared()) {}

KQDownloadManager::~KQDownloadManager() = default;

const std::shared_ptr<VEZFileWithTimeResponse>& KQDownloadManager::fileResponse() {
    std::lock_guard lock(m_responseMutex);
    if (!m_fileResponse) {
        m_fileResponse = std::make_shared<VEZFileWithTimeResponse>();
        m_fileResponse->setDelegate(weak_from_this());
        m_fileResponse->setContentCheck([](std::string_view name, ByteView content) {
            return name.ends_with(".ht") ? whyTickFileNotWhole(content)
                                         : ReferenceFile::whyNotWhole(name, content);
        });
    }
    return m_fileResponse;
}

int16_t KQDownloadManager::requestFileWithReq(VEZFileWithTimeRequest& request) {
    const auto owner = delegate();
    return owner ? owner->requestFileWithReq(request, false) : kFileFailed;
}

int16_t KQDownloadManager::requestFileWithReq(VEZFileWithTimeRequest& request, KQCommunicationProtocol* comm,
                                              bool afterLogin) {
    if (!comm || !comm->isConnected()) {
        return kFileFailed;
    }
    std::unique_lock exchange(m_exchangeMutex, std::defer_lock);
    {
        ThreadPool::BlockingScope blocking;
        exchange.lock();
    }
    {
        std::lock_guard lock(m_mutex);
        if (!afterLogin && m_failureCount >= kMaxFailures) {
            return kFileFailed;
        }
        m_completed = false;
    }
    const auto& reply = fileResponse();
    reply->setListedSize(request.listedSize());
    comm->sendData(request.toData(), request.type());
    const double timeOut = request.timeOut();
    const auto seconds = timeOut > 0 ? static_cast<int32_t>(timeOut) : kDefaultTimeOutSeconds;
    if (waitUntilTimeOut(seconds)) {
        {
            std::lock_guard lock(m_mutex);
            m_failureCount = 0;
        }
        request.setUp2date(reply->up2date());
        return kFileDone;
    }
    {
        std::lock_guard lock(m_mutex);
        ++m_failureCount;
    }
    // Late frames of this exchange must not mix with the next one's.
    reply->reset();
    KQ_LOG_WARN("file transfer: no answer for {} within {} s", request.fileName(), seconds);
    return kFileFailed;
}

bool KQDownloadManager::waitUntilTimeOut(int32_t seconds) {
    uint64_t wait = 0;
    {
        std::lock_guard lock(m_mutex);
        wait = ++m_wait;
        m_timedOut = false;
    }
    const Clock::Id alarm = m_clock->schedule(
        m_clock->now() + std::chrono::seconds(seconds), [weak = weak_from_this(), wait] {
            if (const auto self = weak.lock()) {
                std::lock_guard lock(self->m_mutex);
                if (self->m_wait == wait) {
                    self->m_timedOut = true;
                    self->m_condition.notify_all();
                }
            }
        });
    bool completed = false;
    {
        std::unique_lock lock(m_mutex);
        ThreadPool::BlockingScope blocking;
        m_condition.wait(lock, [&] { return m_completed || m_timedOut; });
        completed = m_completed;
        ++m_wait;
    }
    m_clock->cancel(alarm);
    return completed;
}

void KQDownloadManager::signal() {
    std::lock_guard lock(m_mutex);
    m_completed = true;
    m_condition.notify_all();
}

bool KQDownloadManager::onReceiveRowData(const Bytes& frame) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head) {
        return false;
    }
    switch (head->type) {
    case VEZFileWithTimeResponse::kTypeHead:
        if (!fileResponse()->appendData(frame)) {
            // The local copy is current (or the head was refused): the exchange is over.
            signal();
        }
        return true;
    case VEZFileWithTimeResponse::kTypeBody:
        fileResponse()->appendData(frame);
        return true;
    case VEZFileWithTimeResponse::kTypeEnd:
        fileResponse()->appendData(frame);
        signal();
        return true;
    default:
        return false;
    }
}

void KQDownloadManager::onReceiveResponse(const std::shared_ptr<VEZBaseResponse>& response) {
    // Merged before the cache and the subscribers see the reply, so that they get the whole series.
    if (!response) {
        return;
    }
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
    std::call_once(m_downloaderOnce, [this] {
        m_downloader = std::make_unique<VEZDownloadFileObj>();
        m_downloader->setDelegate(weak_from_this());
    });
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
    return downloader().downloadFileWithFileURL(serverPath) == kFileDone;
}

int32_t KQDownloadManager::failureCount() const {
    std::lock_guard lock(m_mutex);
    return m_failureCount;
}

void KQDownloadManager::setFailureCount(int32_t count) {
    std::lock_guard lock(m_mutex);
    m_failureCount = count;
}

std::shared_ptr<KQDownloadDelegate> KQDownloadManager::delegate() const {
    std::lock_guard lock(m_mutex);
    return m_delegate.lock();
}

void KQDownloadManager::setDelegate(std::weak_ptr<KQDownloadDelegate> delegate) {
    std::lock_guard lock(m_mutex);
    m_delegate = std::move(delegate);
}

}  // namespace kq
