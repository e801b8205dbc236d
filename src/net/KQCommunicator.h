#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/KQCommunicationProtocol.h"
#include "platform/Bytes.h"
#include "platform/Error.h"

namespace kq {

class KQCommunicationDelegate;

// The TCP client under every long-lived connection: the market-data link, each broker's trade link and
// the developer console's test links. It connects with a bounded wait, writes frames with a write
// time-out, and cuts the received bytes into frames on the 6-byte head and hands each whole frame to its
// delegate. It knows nothing of bodies.
//
// Threads: socket events (connect, bytes, disconnect) run in order on the communicator's own socket queue,
// two threads named after the queue; the delegate's onConnect and onDisconnect run there. onReceiveData
// runs off the queue, on the thread that read the frame's last bytes (the reader), so that a delegate that
// takes long holds up neither the socket nor these events. Connect, send and disconnect may be called from
// any other thread; the connect call blocks, so it belongs on a background queue, never on the socket queue.
//
// A delegate that falls behind loses nothing: the socket is not read while the reader is a buffer's worth
// behind. A head with a length outside 6..921600 or a type below 100 (types of 0x8000 and above are negative)
// leaves no way to find the next frame, so the connection ends with a protocol error, as a loss, for the
// owner's reconnect to start a clean stream.
class KQCommunicator : public KQCommunicationProtocol {
public:
    static constexpr std::string_view kErrorDomain = "myDomain";
    static constexpr long long kErrorNoServer = -3;
    static constexpr long long kErrorAlreadyConnected = 58;
    static constexpr long long kErrorConnectTimedOut = 60;
    // Keys of the main string table, and the texts themselves.
    static constexpr std::string_view kTextNoServer = "服务器为空";
    static constexpr std::string_view kTextAlreadyConnected =
        "must disconnect previous before connect next server";
    static constexpr std::string_view kTextConnectTimedOut = "无法连接到服务器.连接超时,请稍候再试.";

    // The connect call waits for the smaller of its time-out and this.
    static constexpr double kDefaultConnectWaitLimit = 3.0;
    // The socket itself keeps trying for the larger of the call's time-out and this.
    static constexpr double kDefaultSocketConnectTimeOut = 3.0;
    // A write not finished by then ends the connection.
    static constexpr double kDefaultWriteTimeOut = 3.0;

    // `queueName` names the socket queue: "smartTolmar" for market data, the broker's organisation code for
    // a trade link.
    explicit KQCommunicator(std::string queueName);
    ~KQCommunicator() override;
    KQCommunicator(const KQCommunicator&) = delete;
    KQCommunicator& operator=(const KQCommunicator&) = delete;

    void setEndpoint(std::string host, uint16_t port) override;
    std::string host() const override;
    uint16_t port() const override;
    void setServerHost(std::shared_ptr<ServerHost> server) override;
    std::shared_ptr<ServerHost> serverHost() const override;

    // Connects to the endpoint and waits for the outcome. Fails with kErrorAlreadyConnected (after
    // disconnecting: call again), kErrorNoServer, kErrorConnectTimedOut (the attempt is abandoned), or the
    // socket's own error (refused, unreachable, host not found). On success a cleared error.
    bool connectServerWithTimeOut(double timeoutSeconds, Error* error = nullptr) override;
    // The outcome of a connect that nobody waits for: connected, or the error that ended the attempt.
    using ConnectDone = std::function<void(bool connected, const Error& error)>;
    // Starts a connect and returns at once; `done` runs once, on the socket queue, when the socket connects
    // or fails (the socket's own time-out bounds it), or in place when there is nothing to try. The number
    // of the attempt, for cancelConnect(); 0 when none started.
    uint64_t connectServerAsync(double timeoutSeconds, ConnectDone done);
    // Abandons the attempt while it has not connected yet; its `done` then hears the failure.
    void cancelConnect(uint64_t attempt);
    bool isConnected() const override;
    // Closes at once; the delegate hears of it later on the socket queue. Always true.
    bool disConnectServer() override;
    // Closes at once as a loss: the delegate hears onDisconnect with `error`, as for any other drop.
    void loseConnection(Error error);
    // False and nothing queued while not connected. True means queued: a write that does not finish within
    // the write time-out ends the connection with a time-out error.
    bool sendData(const Bytes& data, int tag) override;
    // Empties the buffer and ends the reader. The socket stays as it is; bytes that arrive while no reader
    // runs are dropped, as nobody would cut them.
    void stopWorking() override;
    // Ends the link for good and joins the socket queue's threads (from a thread of the link, once they have
    // wound down). At exit; nothing is sent or received after it.
    void shutdown();
    std::shared_ptr<KQCommunicationDelegate> delegate() const override;
    // The reader looks the delegate up once a batch: one set while a batch is under way hears from the next.
    void setDelegate(std::weak_ptr<KQCommunicationDelegate> delegate) override;

    const std::string& queueName() const;
    // True while no reader runs.
    bool isStopRead() const;
    // The bytes received and not yet cut into frames.
    Bytes dataBuffer() const;
    // Every byte read from the socket since creation, dropped ones included.
    uint64_t receivedByteCount() const;
    // The error of the last disconnect; cleared by a successful connect.
    std::optional<Error> lastError() const;

    double connectWaitLimit() const;
    void setConnectWaitLimit(double seconds);
    double socketConnectTimeOut() const;
    void setSocketConnectTimeOut(double seconds);
    double writeTimeOut() const;
    void setWriteTimeOut(double seconds);

private:
    struct Core;
    std::shared_ptr<Core> m_core;
};

}  // namespace kq
