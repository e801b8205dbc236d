#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "devconsole/client/VEZPushDataHanler.h"
#include "devconsole/client/VEZServerDelegate.h"
#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/messages/base/VEZBaseResponse.h"
#include "platform/Bytes.h"
#include "platform/Error.h"

namespace kq {
class VEZFileWithTimeResponse;
}

namespace kq::devconsole {

class VEZServiceLink;

// The developer consoles' own client of the market-data protocol: one link to a test server, apart from the
// terminal's connection. It writes any request as one frame, cuts what arrives into frames and hands each to
// the delegate waiting under its folded type, to the push handlers, or to the shared file reply.
//
// Everything runs on the main thread: the link delivers its events on the main queue and the timers are
// main-queue ticks. Only writeInThreadWithRequest() is for a background thread.
class VEZService {
public:
    using Block = std::function<void(std::shared_ptr<VEZBaseResponse>)>;
    using Completion = VEZServerDelegate::Completion;
    // A message type, or for one registration a stock code. Types of any width are one key.
    using Key = std::variant<int64_t, std::string>;
    using Duration = std::chrono::steady_clock::duration;

    static constexpr uint16_t kDefaultPort = 7709;
    static constexpr double kConnectTimeOut = 10.0;
    static constexpr Duration kKeepAliveInterval = std::chrono::seconds(30);
    static constexpr Duration kSweepInterval = std::chrono::seconds(5);
    static constexpr Duration kBlockingWait = std::chrono::seconds(10);
    static constexpr int kBlockingGiveUpCount = 2;
    // A frame's length, head included, and type must lie within these; the head is 6 bytes, so a shorter
    // length cannot be a frame and is out of bounds too.
    static constexpr int32_t kMaxFrameLength = 1048576;
    static constexpr int16_t kMinFrameType = 1;
    static constexpr int16_t kMaxFrameType = 32000;
    static constexpr int16_t kTypeKeepAlive = 10012;
    static constexpr int16_t kTypeKeepAliveReply = 10013;
    static constexpr int16_t kTypeLogout = 30002;
    static constexpr std::string_view kTimeOutDomain = "请求超时";
    static constexpr long long kTimeOutCode = -1;

    static VEZService& shareService();

    VEZService();
    ~VEZService();
    VEZService(const VEZService&) = delete;
    VEZService& operator=(const VEZService&) = delete;

    // --- settings ---
    void setServer(std::string host, uint16_t port);
    const std::string& host() const { return m_host; }
    uint16_t port() const { return m_port; }
    void setKeepAliveInterval(Duration interval) { m_keepAliveInterval = interval; }
    void setSweepInterval(Duration interval) { m_sweepInterval = interval; }
    void setBlockingWait(Duration wait) { m_blockingWait = wait; }
    // The time-out, in seconds, of a delegate that does not take its request's own.
    void setDelegateTimeout(double seconds) { m_delegateTimeout = seconds; }
    double delegateTimeout() const { return m_delegateTimeout; }

    // --- link ---
    // False while connected; otherwise whether the attempt started.
    bool connectSocket();
    bool isConnected() const;
    bool hasSocket() const { return m_socket != nullptr; }
    // No event follows, pending delegates are dropped untold, and the timers stop.
    void disconnectSocket();
    void startTimer();
    void stopTimer();
    bool timersRunning() const { return m_timerGeneration % 2 == 1; }
    void reset();
    void ping();

    // --- writing and reading --- Tags only label a write or read: replies are routed by type.
    void writeData(const VEZBaseRequest& request);
    void writeData(const VEZBaseRequest& request, long tag);
    void writeBytes(Bytes bytes, long tag);
    void readData(long tag);
    // The link check: false, with `failure` called at once with no reply, when the link is not up.
    bool checkSocket(const Block& failure);
    bool checkSocket() const;
    // For a background thread: writes on the main queue and waits for the file's end frame. After two
    // waits in a row ran out, it sends nothing more for the life of the service.
    void writeInThreadWithRequest(std::shared_ptr<VEZBaseRequest> request);

    // --- reply delegates --- A key that already has a delegate keeps it; the new blocks are dropped.
    void addActionWithDelegateType(int64_t type, Completion completion, Block failure);
    void addActionWithItemCode(const std::string& code, Completion completion, Block failure);
    void addActionWithRequest(const VEZBaseRequest& request, Completion completion, Block failure);
    void addUnpackingActionWithRequest(const VEZBaseRequest& request,
                                       std::shared_ptr<VEZBaseResponse> response, Block success,
                                       Block failure);
    bool isPending(const Key& key) const { return m_delegates.contains(key); }
    size_t pendingCount() const { return m_delegates.size(); }

    // --- push handlers ---
    void addPushHandler(std::shared_ptr<VEZPushDataHanler> handler);
    // The first handler of `code`.
    void removePushHandleWithStockCode(const std::string& code);
    const std::vector<std::shared_ptr<VEZPushDataHanler>>& pushDataHanlers() const {
        return m_pushDataHanlers;
    }

    VEZFileWithTimeResponse& fileResponse();

    // --- the frame reader --- Appends bytes read from the link and hands on every whole frame.
    void didReadData(ByteView bytes);
    size_t bufferedBytes() const { return m_datas.size() - m_datasStart; }
    // How many times the reader threw bytes away (bad heads, packages that would not inflate).
    uint64_t discardCount() const { return m_discards; }
    // The error reply a failure block receives for `error`.
    static std::shared_ptr<VEZBaseResponse> errorReply(const Error& error);
    static std::string debugDescription(const Error& error);

    // --- the request patterns ---
    // The standard request call: key and read tag are the request's type; `parse` reads the reply.
    template <class Reply>
    void standardCall(const VEZBaseRequest& request, Block success, Block failure);
    void standardCall(const VEZBaseRequest& request,
                      std::function<std::shared_ptr<VEZBaseResponse>(ByteView)> parse,
                      std::function<std::shared_ptr<VEZBaseResponse>()> makeEmpty, Block success,
                      Block failure);
    // The registered call: `decide` returns whether a parsed reply is a success.
    using Parse = std::function<std::shared_ptr<VEZBaseResponse>(ByteView)>;
    using Decide = std::function<bool(const VEZBaseResponse&)>;
    void registeredCall(const VEZBaseRequest& request, Parse parse, Decide decide, Block success,
                        Block failure, bool silentGuard = false);
    void keyedCall(const VEZBaseRequest& request, int64_t key, Parse parse, Decide decide, Block success,
                   Block failure);
    // `silentGuard`: a link that is down ends the call unreported instead of with the failure block.
    void multiPartCall(const VEZBaseRequest& request, std::shared_ptr<VEZBaseResponse> response,
                       Block success, Block failure, bool silentGuard = false);
    void oneWayCommand(const VEZBaseRequest& request);

private:
    void onConnected();
    void onRead(Bytes bytes);
    void onLost(const std::optional<Error>& error);
    void doAction();
    void deliver(int16_t type, ByteView frame);
    void unCompressPkgWithData(ByteView frame);
    // Counts and logs a discard of `dropped` bytes.
    void discard(std::string_view why, int32_t length, int16_t type, size_t dropped);
    void onTimer(uint64_t generation);
    void onCheckTimeOutTimer(uint64_t generation);
    void addDelegate(Key key, std::shared_ptr<VEZServerDelegate> delegate);
    void removeKey(const Key& key) { m_delegates.erase(key); }

    std::string m_host = "127.0.0.1";
    uint16_t m_port = kDefaultPort;
    Duration m_keepAliveInterval = kKeepAliveInterval;
    Duration m_sweepInterval = kSweepInterval;
    Duration m_blockingWait = kBlockingWait;
    double m_delegateTimeout = VEZServerDelegate::kDefaultTimeout;

    std::unique_ptr<VEZServiceLink> m_socket;
    std::map<Key, std::shared_ptr<VEZServerDelegate>> m_delegates;
    std::vector<std::shared_ptr<VEZPushDataHanler>> m_pushDataHanlers;
    std::shared_ptr<VEZFileWithTimeResponse> m_fileResponse;
    // The receive buffer: bytes before m_datasStart are already cut.
    Bytes m_datas;
    size_t m_datasStart = 0;
    uint64_t m_discards = 0;
    // Held weakly by the main-queue tasks the service posts, which a service gone since find expired.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
    void later(Duration delay, std::function<void()> task);
    // Odd while the timers run; each start or stop moves it on, so ticks of an earlier run find it changed.
    uint64_t m_timerGeneration = 0;

    // The wait semaphore: replaced whole by reset(), so a waiter holds the one current when it began.
    std::mutex m_semaphoreMutex;
    std::shared_ptr<std::counting_semaphore<>> m_semaphore;  // guarded by m_semaphoreMutex
    std::shared_ptr<std::counting_semaphore<>> currentSemaphore();
    void signalSemaphore();
    int m_blockingTimeOuts = 0;  // guarded by m_semaphoreMutex
};

template <class Reply>
void VEZService::standardCall(const VEZBaseRequest& request, Block success, Block failure) {
    standardCall(
        request,
        [](ByteView frame) -> std::shared_ptr<VEZBaseResponse> { return Reply::objectWithData(frame); },
        [] { return std::make_shared<Reply>(); }, std::move(success), std::move(failure));
}

}  // namespace kq::devconsole
