#pragma once

#include <memory>
#include <string>

#include "marketdata/service/KQGroupManagerDelegate.h"
#include "marketdata/transport/KQSmartCommunicationDelegate.h"
#include "platform/Bytes.h"

namespace kq {
class KQGroupManager;
class KQSmartCommunicator;
}  // namespace kq

namespace kq::devconsole {

// Console 2's own reconnecting link and send queue, unconnected until an action uses them. What arrives on
// the link is ignored; the send queue writes nothing, so a request put on it goes nowhere.
class Console2Link : public KQSmartCommunicationDelegate,
                     public KQGroupManagerDelegate,
                     public std::enable_shared_from_this<Console2Link> {
public:
    static constexpr const char* kQueueName = "smartZaziv";
    static constexpr int kPingFrameSize = 6;

    static std::shared_ptr<Console2Link> create();
    Console2Link();
    ~Console2Link() override;

    const std::shared_ptr<KQSmartCommunicator>& smartComm() const { return m_smartComm; }
    const std::shared_ptr<KQGroupManager>& groupManager() const { return m_groupManager; }

    // The console's keep-alive: int32 6, int16 10012, shorter than the terminal's.
    static Bytes pingFrame();
    // The click-quote balance query written by hand: the items-data head with the code as a zero-ended
    // string in place of its fixed field.
    static Bytes clickQuoteBalanceFrame(const std::string& code);

    // --- KQSmartCommunicationDelegate
    void onConnect() override {}
    void onDisconnect(const std::optional<Error>&) override {}
    void onReceiveData(const Bytes&) override {}
    // The console starts no transfer that could end under a server still sending: any frame is an answer.
    bool receiveShowingLife(const Bytes&) override { return true; }
    void socketWillReConnnect() override {}
    void socketDidReconnectToHost() override {}
    void socketReConnectToHostFailure() override {}
    Bytes pingDataForTag(int* tag) override;
    // --- KQGroupManagerDelegate
    bool writeToComm(const std::shared_ptr<KQRequestPackage>& package) override;

private:
    std::shared_ptr<KQSmartCommunicator> m_smartComm;
    std::shared_ptr<KQGroupManager> m_groupManager;
};

}  // namespace kq::devconsole
