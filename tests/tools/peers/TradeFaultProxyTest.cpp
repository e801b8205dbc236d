#include "peers/TradeFaultProxy.h"

#include "TradeWire.h"
#include "peers/TradeServerPeer.h"
#include "peers/TradeXml.h"
#include "platform/MainQueue.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kq::test {
namespace {

using peers::TradeFaultProxy;
using peers::TradeServerPeer;
using peers::TradeXml;
using peers::TradeXmlElement;
using namespace tradewire;
using namespace std::chrono_literals;

std::string queryDocument(int msgnum) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<query_ipo_list msgnum=\"" + std::to_string(msgnum) +
           "\"><user_id>8001</user_id><session>S</session></query_ipo_list>\n";
}

// The terminal's end of the link talks to the trade test server through the proxy, which reads the payloads
// with the server's key.
class TradeFaultProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        TradeServerPeer::Settings settings;
        settings.keyFile = (m_dir.path() / "broker-key.pem").string();
        m_peer = std::make_unique<TradeServerPeer>(std::move(settings));
        m_peer->setRequestHandler([](TradeServerPeer::SessionId, const TradeXmlElement& request) {
            TradeXmlElement reply{request.name + "_response"};
            reply.add("result", "1")
                .add("err_msg", "")
                .add("msgnum", request.attribute("msgnum").value_or(""));
            return std::optional<TradeXmlElement>(reply);
        });
        std::string error;
        ASSERT_TRUE(m_peer->start(&error)) << error;
        m_proxy = std::make_unique<TradeFaultProxy>("127.0.0.1", m_peer->port());
        ASSERT_TRUE(m_proxy->setBrokerKey(readFile(m_peer->settings().keyFile), &error)) << error;
        m_proxy->setWireLog([this](const std::string& line) {
            std::lock_guard guard(m_linesMutex);
            m_lines.push_back(line);
        });
        ASSERT_TRUE(m_proxy->start(&error)) << error;
        auto link = Link::open(m_proxy->port(), m_peer->modulusHex());
        ASSERT_TRUE(link);
        m_link = std::move(*link);
        ASSERT_TRUE(m_peer->waitForSessions(1, 30s));
    }

    void TearDown() override {
        if (m_proxy) m_proxy->stop();
    }

    // The name of the next document that reaches the terminal and the msgnum its reply carries.
    std::pair<std::string, std::string> nextDocument() {
        const auto next = m_link.next();
        if (!next) return {};
        const auto document = TradeXml::parse(next->document);
        if (!document) return {"(not a document)", ""};
        return {document->name, document->childText("msgnum")};
    }

    std::vector<std::string> lines() {
        std::lock_guard guard(m_linesMutex);
        return m_lines;
    }

    TempDir m_dir;
    std::unique_ptr<TradeServerPeer> m_peer;
    std::unique_ptr<TradeFaultProxy> m_proxy;
    Link m_link;
    std::mutex m_linesMutex;
    std::vector<std::string> m_lines;  // guarded by m_linesMutex
};

// Held for an hour, the second query's reply stays in the proxy while the server's push goes by, and reaches
// the terminal when released; the first query's reply was never held.
TEST_F(TradeFaultProxyTest, AHeldReplyLetsPushesPassUntilItGoesOn) {
    m_proxy->holdReplyToRequestNamed("query_ipo_list", 2, 1h);
    ASSERT_TRUE(m_link.request(queryDocument(1)));
    EXPECT_EQ(nextDocument(), std::make_pair(std::string("query_ipo_list_response"), std::string("1")));
    ASSERT_TRUE(m_link.request(queryDocument(2)));
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return m_proxy->heldCount() == 1; }, 30s));
    TradeXmlElement push{"cash_notify"};
    push.add("result", "1");
    ASSERT_TRUE(m_peer->push(m_peer->sessions().front(), push));
    EXPECT_EQ(nextDocument().first, "cash_notify");
    EXPECT_EQ(m_proxy->heldCount(), 1u);
    m_proxy->releaseHeld();
    EXPECT_EQ(nextDocument(), std::make_pair(std::string("query_ipo_list_response"), std::string("2")));
    EXPECT_EQ(m_proxy->heldCount(), 0u);
}

// Held for a time, the reply goes on by itself once the time is out, never before, and the wire log tells
// the hold and its end.
TEST_F(TradeFaultProxyTest, AReplyHeldForATimeGoesOnByItselfOnceItIsOut) {
    constexpr auto kHold = 300ms;
    m_proxy->holdReplyToRequestNamed("query_ipo_list", 1, kHold);
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_TRUE(m_link.request(queryDocument(7)));
    EXPECT_EQ(nextDocument(), std::make_pair(std::string("query_ipo_list_response"), std::string("7")));
    EXPECT_GE(std::chrono::steady_clock::now() - sent, kHold);
    EXPECT_EQ(m_proxy->heldCount(), 0u);
    const std::vector<std::string> expected = {"to broker, its reply held: query_ipo_list",
                                               "held back query_ipo_list_response",
                                               "to terminal after its hold query_ipo_list_response"};
    EXPECT_EQ(lines(), expected);

    // The next one is not held.
    ASSERT_TRUE(m_link.request(queryDocument(8)));
    EXPECT_EQ(nextDocument(), std::make_pair(std::string("query_ipo_list_response"), std::string("8")));
    EXPECT_EQ(lines().back(), "to terminal query_ipo_list_response");
}

}  // namespace
}  // namespace kq::test
