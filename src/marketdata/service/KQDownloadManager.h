#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <functional>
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
class VEZFileWithTimeRequest;
class VEZFileWithTimeResponse;

// The market-data manager's agent for files. It runs one file exchange at a time over the manager's
// connection: sends the request, blocks until the reply's head says the local copy is current or the end
// frame has been handled, or the time-out passes, and counts time-outs in a row. It takes the file frames
// (10015, 10016, 10017) off the receive path, so they never reach the subscribers.
class KQDownloadManager : public KQDispatchProtocol,
                          public VEZFileWithTimeResponseDelegate,
                          public VEZDownloadFileObjDelegate,
                          public std::enable_shared_from_this<KQDownloadManager> {
public:
    static constexpr int16_t kFileDone = 1;
    static constexpr int16_t kFileFailed = -1;
    // Waited when the request names no time-out of its own.
    static constexpr int32_t kDefaultTimeOutSeconds = 15;
    // The completed day-bar and minute-bar replies, merged into the bar caches.
    static constexpr int16_t kTypeDayBars = VEZItemHisDataDayResponse::kReplyType;
    static constexpr int16_t kTypeMinuteBars = VEZItemHisDataMinuteResponse::kReplyType;
    // Start-up requests stop after this many time-outs in a row.
    static constexpr int32_t kMaxFailures = 3;

    // `clock` null: the system clock.
    explicit KQDownloadManager(std::shared_ptr<Clock> clock = nullptr);
    ~KQDownloadManager() override;
    KQDownloadManager(const KQDownloadManager&) = delete;
    KQDownloadManager& operator=(const KQDownloadManager&) = delete;

    // Blocks the calling thread, which must not be the connection's reader nor the main thread: 1 when the
    // server answered (the request's up2date tells which way), -1 when nothing was sent or no answer came in
    // time. A request with afterLogin false is refused after kMaxFailures time-outs in a row.
    int16_t requestFileWithReq(VEZFileWithTimeRequest& request, KQCommunicationProtocol* comm, bool afterLogin);
    // The start-up list's way in: the delegate's exchange on its current connection, afterLogin false.
    int16_t requestFileWithReq(VEZFileWithTimeRequest& request) override;

    // The start-up list's operations (run on a background queue, one at a time).
    void downloadINIFilesWithCompletion(const std::function<void(std::optional<Error>)>& completion);
    bool downloadBaseFileWithCallBack(const VEZDownloadFileObj::StepCallBack& callBack);
    bool downloadSpecialFileWithCallBack(const VEZDownloadFileObj::StepCallBack& callBack);
    bool downloadBlockFileWithCallBack(const VEZDownloadFileObj::StepCallBack& callBack);
    void loadSystemAfterDownloadWithCallBack(const VEZDownloadFileObj::LoadCallBack& callBack);
    bool continueDownloadWithCallBack(const VEZDownloadFileObj::ContinueCallBack& callBack);
    bool downloadFileWithFileURL(const std::string& serverPath);
    // The start-up list; made on first use with this manager as its delegate.
    VEZDownloadFileObj& downloader();

    // True for a file frame, which is then taken.
    bool onReceiveRowData(const Bytes& frame) override;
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

    // True when signalled before `seconds` passed on the clock; a signal before the wait is kept.
    bool waitUntilTimeOut(int32_t seconds);
    void signal();
    void clean();

    const std::shared_ptr<VEZFileWithTimeResponse>& fileResponse();
    int32_t failureCount() const;
    void setFailureCount(int32_t count);
    std::shared_ptr<KQDownloadDelegate> delegate() const;
    void setDelegate(std::weak_ptr<KQDownloadDelegate> delegate);

private:
    const std::shared_ptr<Clock> m_clock;
    // One exchange at a time: the reply object and the completion flag serve them all.
    std::mutex m_exchangeMutex;

    std::once_flag m_downloaderOnce;
    std::unique_ptr<VEZDownloadFileObj> m_downloader;

    std::mutex m_responseMutex;
    std::shared_ptr<VEZFileWithTimeResponse> m_fileResponse;  // guarded by m_responseMutex; made on first use

    mutable std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_completed = false;                     // guarded by m_mutex
    uint64_t m_wait = 0;                          // guarded by m_mutex; the wait under way, for its alarm
    bool m_timedOut = false;                      // guarded by m_mutex
    int32_t m_failureCount = 0;                   // guarded by m_mutex
    std::weak_ptr<KQDownloadDelegate> m_delegate;  // guarded by m_mutex
};

}  // namespace kq
