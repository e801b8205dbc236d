#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "marketdata/transport/CommunicationDelegate.h"
#include "platform/Bytes.h"

namespace kq {

class ServerHost;

// A small blocking client on a legacy link of its own: connect with a short wait, write a frame, or
// write a frame and wait for the next frame that comes back. Frames carry no request id, so any frame,
// and any connect or disconnect of the link, ends a wait. The server speed test and the click-quote link
// of the market-data log-in use it, as does the developer console, each from one background thread; the
// calls block (up to 1.5 s and 3 s) and must never run on the main thread.
class VEZParser : public CommunicationDelegate, public std::enable_shared_from_this<VEZParser> {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr double kDefaultConnectWait = 1.5;
    // What connectServer() asks of the link; the link itself tries for at least 3 s.
    static constexpr double kConnectTimeOut = 1.0;
    static constexpr double kDefaultReplyWaitLimit = 3.0;
    using ReceiveCallback = std::function<void(const Bytes& frame)>;

    // With its own link, whose socket queue is named by the parser's hash.
    static std::shared_ptr<VEZParser> create();
    explicit VEZParser(Private);
    ~VEZParser() override;
    VEZParser(const VEZParser&) = delete;
    VEZParser& operator=(const VEZParser&) = delete;

    bool isConnected() const;
    // True at once when connected. Otherwise connects to `server` and waits up to 1.5 s for the outcome; a
    // link not up by then is dropped.
    bool connectServer(std::shared_ptr<ServerHost> server);
    void disconnectServer();
    // False when not connected.
    bool writeData(const Bytes& frame);
    // Writes and waits for the next frame, at most the smaller of `waitSeconds` and 3 s. Nothing when not
    // connected (`timedOut` untouched) or when `waitSeconds` is 0 or less (write only). Otherwise the frame
    // held when the wait ended, which may be none after a connect or disconnect event, and `timedOut`
    // tells whether the wait ran out.
    std::optional<Bytes> writeDataWaitUntil(const Bytes& frame, double waitSeconds, bool* timedOut = nullptr);
    // Waits, without writing, for a frame: the one received since the last write or wait when there is one,
    // else the next, at most the smaller of `waitSeconds` and 3 s. For a caller whose wait a connect or
    // disconnect event of the link ended before its reply came. Nothing when not connected.
    std::optional<Bytes> waitUntilData(double waitSeconds, bool* timedOut = nullptr);
    // As above; true when the wait did not time out, and then the frame (possibly none) goes to
    // `responseData` when given. A time-out leaves `responseData` as it was.
    bool writeDataWaitUntilResponseData(const Bytes& frame, double waitSeconds,
                                        std::optional<Bytes>* responseData = nullptr);
    void killComm();
    void makeliveComm();

    // Also told of speed-test frames (19001, 19003), on the link's delivery queue.
    void setOnReceiveData(ReceiveCallback callback);
    const std::shared_ptr<Communication>& comm() const { return m_comm; }

    double connectWait() const;
    void setConnectWait(double seconds);
    double replyWaitLimit() const;
    void setReplyWaitLimit(double seconds);

    void socketDidConnectToHost(Communication& comm) override;
    void socketDidDisConnectWithStates(int32_t state, Communication& comm) override;
    void onReceiveData(const Bytes& frame) override;

private:
    void signalFrom(const Communication& comm);

    const std::shared_ptr<Communication> m_comm;

    mutable std::mutex m_mutex;
    std::condition_variable m_condition;
    std::optional<Bytes> m_tempData;                   // guarded by m_mutex
    uint64_t m_signals = 0;                            // guarded by m_mutex; counts the wake-ups
    ReceiveCallback m_onReceiveData;                   // guarded by m_mutex
    double m_connectWait = kDefaultConnectWait;        // guarded by m_mutex
    double m_replyWaitLimit = kDefaultReplyWaitLimit;  // guarded by m_mutex
};

}  // namespace kq
