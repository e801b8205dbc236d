#include "TradeLinkFixture.h"

#include "peers/FrameBuilder.h"
#include "peers/MarketDataPeer.h"
#include "peers/TradeChallengePeer.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

#include <regex>

namespace kq::test {
namespace {

using peers::FrameBuilder;
using peers::MarketDataPeer;
using peers::TradeChallengePeer;

constexpr int16_t kHeartbeatFrame = 10012;
constexpr int16_t kPassFrame = 31302;
constexpr int16_t kDataFrame = 31303;
constexpr std::array<uint8_t, 8> kLinkIv{0, 1, 2, 3, 4, 5, 6, 7};

// A trade server that keeps every frame it gets with its time: the handshake of the challenge peer, and
// login replies written here from the byte tables (inner frame: int32 n + 10, uint16 51001, int32 n, XML).
class HeartbeatPeer {
public:
    bool start() {
        if (!m_peer.start()) {
            return false;
        }
        m_peer.peer().respond(kDataFrame, [this](const MarketDataPeer::Frame& frame) { return answer(frame); });
        return true;
    }
    TradeChallengePeer& challengePeer() { return m_peer; }
    MarketDataPeer& wire() { return m_peer.peer(); }

private:
    std::vector<Bytes> answer(const MarketDataPeer::Frame& frame) {
        const std::string key = m_peer.serverKey();
        const auto inner = TradeChallengePeer::decrypt(frame.body, key, kLinkIv);
        if (!inner || inner->size() < 10) {
            return {};
        }
        const std::string document(inner->begin() + 10, inner->end());
        std::smatch number;
        if (!std::regex_search(document, number, std::regex("msgnum=\"(-?[0-9]+)\""))) {
            return {};
        }
        const std::string reply = "<?xml version=\"1.0\"?><login_response msgnum=\"" + number[1].str() +
                                  "\"><result>1</result><session>HB</session></login_response>";
        Bytes body = fromHex("00000000" "39c7" "00000000");
        const auto n = static_cast<uint32_t>(reply.size());
        for (int i = 0; i < 4; ++i) {
            body[i] = static_cast<uint8_t>((n + 10) >> (8 * i));
            body[6 + i] = static_cast<uint8_t>(n >> (8 * i));
        }
        body.insert(body.end(), reply.begin(), reply.end());
        return {FrameBuilder::frame(kDataFrame, TradeChallengePeer::encrypt(body, key, kLinkIv))};
    }

    TradeChallengePeer m_peer;
};

class TradeHeartbeatTest : public TradeLinkTest {};

TEST_F(TradeHeartbeatTest, HeartbeatsFlowAfterLoginOnlyAndStopWithTheSession) {
    HeartbeatPeer peer;
    ASSERT_TRUE(peer.start());
    KQSecurityContext::Settings settings;
    settings.modulusHex = peer.challengePeer().modulusHex();
    settings.exponentHex = peer.challengePeer().exponentHex();
    KQSecurityContext::setDefaultSettings(settings);
    constexpr double kInterval = 0.05;

    std::string message;
    ASSERT_TRUE(registry().creatTradeProxyForOrg(
        "HB", *ServerHost::serverWithHost(peer.wire().host(), peer.wire().port()), &message))
        << message;
    const auto proxy = session("HB");
    ASSERT_TRUE(peer.wire().waitForFrames(kPassFrame, 1, std::chrono::seconds(30)));
    // Without a login no beat is timed, and none was sent.
    drainMainQueue();
    EXPECT_FALSE(proxy->isHeartbeatRunning());
    EXPECT_TRUE(peer.wire().frames(kHeartbeatFrame).empty());

    ASSERT_TRUE(proxy->tradeLogins(demoLogin()));
    EXPECT_EQ(proxy->strsession(), "HB");
    ASSERT_TRUE(runUntil([&] { return peer.wire().frames(kHeartbeatFrame).size() >= 4; }));
    const auto beats = peer.wire().frames(kHeartbeatFrame);
    for (const auto& beat : beats) {
        EXPECT_EQ(toHex(beat.wire), "060000001c27");
    }
    // Once a period, not in bursts.
    EXPECT_GE(beats[3].time - beats[0].time, std::chrono::milliseconds(static_cast<int>(kInterval * 1000 * 3 / 2)));

    peer.wire().dropAllConnections();
    ASSERT_TRUE(runUntil([&] { return session("HB") == nullptr; }));
    EXPECT_FALSE(proxy->isHeartbeatRunning());
}

}  // namespace
}  // namespace kq::test
