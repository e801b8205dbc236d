#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/service/KQDispatchProtocol.h"
#include "marketdata/service/VEZDownloadFileObj.h"
#include "marketdata/service/VEZDownloadFileObjDelegate.h"
#include "marketdata/transport/VEZFileWithTimeResponseDelegate.h"
#include "platform/Clock.h"

namespace kq {

class ItemTradeTick;
class KQCommunicationProtocol;
class KQDownloadDelegate;
struct ReferenceTables;
class VEZFileWithTimeRequest;
class VEZFileWithTimeResponse;

// The market-data manager's agent for files. A file exchange over the manager's connection sends the
// request and blocks until the reply's head says the local copy is current or the end frame has been
// handled, or the time-out passes; time-outs in a row are counted. It takes the file frames (10015, 10016,
// 10017) off the receive path, so they never reach the subscribers.
//
// Several exchanges may be under way on the one connection: the server answers each request whole (head,
// bodies, end) before the next, so a head opens the transfer of the waiting request it names (the oldest
// waiting one when it names none of them) and the bodies and end frame that follow are that transfer's.
// Each exchange has its own reply object; frames of an exchange that gave up are dropped. An exchange ends
// with the file, with the word that the local copy is current, or without a file (its transfer dropped past
// a bound, cut short or refused whole at its end): only the first two answer kFileDone, the last
// kFileRefused.
class KQDownloadManager : public KQDispatchProtocol,
                          public VEZFileWithTimeResponseDelegate,
                          public VEZDownloadFileObjDelegate,
                          public std::enable_shared_from_this<KQDownloadManager> {
public:
    static constexpr int16_t kFileDone = 1;
    // The server answered with no file to keep: its transfer dropped past a bound, cut short, refused whole.
    static constexpr int16_t kFileRefused = 0;
    static constexpr int16_t kFileFailed = -1;
    // Waited when the request names no time-out of its own.
    static constexpr int32_t kDefaultTimeOutSeconds = 15;
    // The completed day-bar and minute-bar replies, merged into the bar caches.
    static constexpr int16_t kTypeDayBars = VEZItemHisDataDayResponse::kReplyType;
    static constexpr int16_t kTypeMinuteBars = VEZItemHisDataMinuteResponse::kReplyType;
    // Start-up requests stop after this many time-outs in a row.
    static constexpr int32_t kMaxFailures = 3;

    // The start-up list is made over `tables`, the service's (required, std::invalid_argument); `clock`
    // null: the system clock.
    explicit KQDownloadManager(std::shared_ptr<ReferenceTables> tables,
                               std::shared_ptr<Clock> clock = nullptr);
    ~KQDownloadManager() override;
    KQDownloadManager(const KQDownloadManager&) = delete;
    KQDownloadManager& operator=(const KQDownloadManager&) = delete;

    // Blocks the calling thread, which must not be the connection's reader nor the main thread: 1 when the
    // server answered with the file or the word that the local copy is current (the request's up2date tells
    // which), 0 when it answered with no file to keep, -1 when nothing was sent or no answer came in time. A
    // request with afterLogin false is refused after kMaxFailures time-outs in a row.
    int16_t requestFileWithReq(VEZFileWithTimeRequest& request, KQCommunicationProtocol* comm, bool afterLogin);
    // The start-up list's way in: the delegate's exchange on its current connection, afterLogin false.
    int16_t requestFileWithReq(VEZFileWithTimeRequest& request) override;
    // `requests` sent in order, at most `atOnce` (1 or more) under way; `willSend(i)` runs just before
    // request i goes out. One answer per request, as above.
    std::vector<int16_t> requestFilesWithReqs(const std::vector<VEZFileWithTimeRequest*>& requests,
                                              KQCommunicationProtocol* comm, bool afterLogin, size_t atOnce,
                                              const std::function<void(size_t)>& willSend);
    // The start-up list's batches: the delegate's exchanges on its current connection, afterLogin false.
    std::vector<int16_t> requestFilesWithReqs(const std::vector<VEZFileWithTimeRequest*>& requests,
                                              size_t atOnce,
                                              const std::function<void(size_t)>& willSend) override;

    // The start-up list's operations (run on a background queue, one at a time).
    void downloadINIFilesWithCompletion(const std::function<void(std::optional<Error>)>& completion);
    bool downloadBaseFileWithCallBack(const VEZDownloadFileObj::StepCallBack& callBack);
    bool downloadSpecialFileWithCallBack(const VEZDownloadFileObj::StepCallBack& callBack);
    bool downloadBlockFileWithCallBack(const VEZDownloadFileObj::StepCallBack& callBack);
    void loadSystemAfterDownloadWithCallBack(const VEZDownloadFileObj::LoadCallBack& callBack);
    bool continueDownloadWithCallBack(const VEZDownloadFileObj::ContinueCallBack& callBack);
    bool downloadFileWithFileURL(const std::string& serverPath);
    // The start-up list; this manager becomes its delegate on first use.
    VEZDownloadFileObj& downloader();

    // True for a file frame, which is then taken.
    bool onReceiveRowData(const Bytes& frame) override;
    // Whether an exchange under way waits for `frame`: false for a file frame of none (of an exchange that
    // ended, or that no request asked for), which shows nothing of the link but that bytes still come.
    bool awaitsFrame(ByteView frame) const;
    void onReceiveResponse(const std::shared_ptr<VEZBaseResponse>& response) override;
    void fileDidDownload(const std::string& fileName) override;

    // --- past days' ticks: one file per security and day, fetched once by file transfer.
    using TickList = std::vector<std::shared_ptr<ItemTradeTick>>;
    static constexpr double kTickFileTimeOut = 3.0;
    static constexpr size_t kTickFileHeadSize = 29;
    // Returns at once; the completion gets (done, ticks or none, read from the local file) on the main
    // queue.
    void queryHistoryTickDataWithItemCode(
        const std::string& stockCode, int32_t date,
        std::function<void(bool, std::optional<TickList>, bool)> completion);
    // The ticks of the local file, or none when it is missing or malformed.
    std::optional<TickList> readBufferOfStockCode(const std::string& stockCode, int32_t date) const;
    // Why a tick file cannot be read: no "tradetick" head, or fewer ticks than its count gives.
    static std::optional<std::string> whyTickFileNotWhole(ByteView bytes);
    // One blocking exchange for the tick file (not subject to the start-up failure limit).
    int8_t downloadHisOLTickDataWithStockCode(const std::string& stockCode, int32_t date);
    // "sz", "sh", "sb", "hk", "us", "gf" or "tw"; none for a code of another market.
    static std::optional<std::string> fileTypeOfStockCode(const std::string& stockCode);
    static std::optional<std::string> tickFileLocalPath(const std::string& stockCode, int32_t date);
    static std::optional<std::string> tickFileServerPath(const std::string& stockCode, int32_t date);

    void clean();
    // The link is gone: every exchange still waiting ends at once, unanswered, and counts as no time-out
    // (the server never had the chance); none waits out its time for frames that can no longer come.
    void abandonWaiting();

    int32_t failureCount() const;
    // The most bytes the last ended file transfer held at once.
    size_t lastTransferBytesHeld() const;
    void setFailureCount(int32_t count);
    std::shared_ptr<KQDownloadDelegate> delegate() const;
    void setDelegate(std::weak_ptr<KQDownloadDelegate> delegate);

private:
    struct Exchange;
    // Sends the request and registers its exchange; none when nothing was sent.
    std::shared_ptr<Exchange> begin(VEZFileWithTimeRequest& request, KQCommunicationProtocol* comm,
                                    bool afterLogin);
    // Waits for the exchange to end or time out, then settles the count and the request's up2date.
    int16_t finish(const std::shared_ptr<Exchange>& exchange, VEZFileWithTimeRequest& request);
    // True when the exchange ended before `seconds` passed on the clock; an end before the wait is kept.
    bool waitUntilTimeOut(const std::shared_ptr<Exchange>& exchange, int32_t seconds);
    // The exchange is over, `delivered` when with the file or the word that the local copy is current.
    void complete(const std::shared_ptr<Exchange>& exchange, bool delivered);
    std::shared_ptr<Exchange> openTransfer(ByteView head);
    std::shared_ptr<VEZFileWithTimeResponse> makeReply();

    const std::shared_ptr<Clock> m_clock;
    // Keeps the waiting list in the order the requests went out.
    std::mutex m_sendMutex;

    const std::unique_ptr<VEZDownloadFileObj> m_downloader;
    // The manager is not shared yet while it is made: it is the list's delegate from the first use on.
    std::once_flag m_delegateOnce;

    mutable std::mutex m_mutex;
    std::condition_variable m_condition;
    std::deque<std::shared_ptr<Exchange>> m_waiting;  // guarded by m_mutex; sent, not yet ended
    std::shared_ptr<Exchange> m_current;              // guarded by m_mutex; whose frames arrive now
    size_t m_lastTransferBytesHeld = 0;               // guarded by m_mutex
    int32_t m_failureCount = 0;                   // guarded by m_mutex
    std::weak_ptr<KQDownloadDelegate> m_delegate;  // guarded by m_mutex
};

}  // namespace kq
