#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/KQCommunicationProtocol.h"
#include "platform/Bytes.h"
#include "platform/Error.h"

namespace kq {

class XQRunLoopInputSource;

// A second communicator for the market-data frames, able to stand wherever a KQCommunicationProtocol
// does. Each connect starts a thread of its own that runs an event loop (its own asio io_context) with the
// socket and a wake-up source; the connect, data and loss events, the frame cutting and the delegate's
// onConnect, onReceiveData and (after a loss) onDisconnect all happen on that thread. Frames are cut on
// the 6-byte head as KQCommunicator cuts them and handed over with no lock held.
//
// The link counts as connected from the moment the socket is made, before the server has accepted.
// A drop asked for with disConnectServer() reaches the delegate as "myDomain" -2 "切掉socket", on the
// calling thread; stopWorking() closes without telling anyone.
class XQCommunicator : public KQCommunicationProtocol {
public:
    static constexpr std::string_view kErrorDomain = "myDomain";
    static constexpr long long kErrorNoStream = -1;
    static constexpr long long kErrorCut = -2;
    // Keys of the main string table, and the texts themselves.
    static constexpr std::string_view kTextNoStream = "创建socket失败";
    static constexpr std::string_view kTextCut = "切掉socket";
    static constexpr size_t kReadChunk = 1024;
    // The connect call waits for the smaller of its time-out and this.
    static constexpr double kDefaultConnectWaitLimit = 3.0;
    // After a loss, the delegate hears of it this much later.
    static constexpr double kDefaultLossPause = 0.1;

    // `queueName` is kept for the interface's sake; nothing uses it.
    explicit XQCommunicator(std::string queueName = {});
    // Closes the link without telling the delegate and waits for the thread to end.
    ~XQCommunicator() override;
    XQCommunicator(const XQCommunicator&) = delete;
    XQCommunicator& operator=(const XQCommunicator&) = delete;

    void setEndpoint(std::string host, uint16_t port) override;
    std::string host() const override;
    uint16_t port() const override;
    void setServerHost(std::shared_ptr<ServerHost> server) override;
    std::shared_ptr<ServerHost> serverHost() const override;

    // False at once when connected (nothing changes). Otherwise starts the thread and waits for the
    // outcome, at most the smaller of the time-out and 3 s (3 s when not a number). A reported failure
    // goes to `error`; a wait that runs out drops the link (the delegate hears -2 when the socket existed)
    // and leaves `error` alone.
    bool connectServerWithTimeOut(double timeoutSeconds, Error* error = nullptr) override;
    bool isConnected() const override;
    // False when not connected; otherwise closes, ends the thread, tells the delegate -2 and is true.
    bool disConnectServer() override;
    // True when writing began at once; false when there is nothing to send, no link, or the bytes wait
    // for the server to accept (they go out then). The tag is not used.
    bool sendData(const Bytes& data, int tag) override;
    void stopWorking() override;
    std::shared_ptr<KQCommunicationDelegate> delegate() const override;
    void setDelegate(std::weak_ptr<KQCommunicationDelegate> delegate) override;

    const std::string& queueName() const;
    // Every byte read since creation, dropped ones included.
    uint64_t receivedByteCount() const;
    // The bytes received and not yet cut.
    Bytes readBuf() const;
    // The last connect or disconnect error.
    std::optional<Error> error() const;
    // True while a communicator thread runs.
    bool isThreadRunning() const;
    // The wake-up source of the current thread; null before the first connect.
    std::shared_ptr<XQRunLoopInputSource> source() const;

    double connectWaitLimit() const;
    void setConnectWaitLimit(double seconds);
    double lossPause() const;
    void setLossPause(double seconds);

private:
    struct Core;
    std::shared_ptr<Core> m_core;
};

}  // namespace kq
