/*
 * Starts a TradeServerPeer, connects to its port and checks what a client sees in the bytes that
 * come back. Some tests build frames by hand through Client, others use Link, which does the
 * handshake and then sends and reads whole documents. A frame is a 6-byte head, a little-endian
 * length that counts the head and a 2-byte type, followed by a payload. Types 31300, 31301 and
 * 31302 agree on a session key, and 31303 then carries encrypted inner frames: 51000 for a
 * request, 51001 for its reply, 51002 for a push. The handshake ends with a message from the
 * client, so tests that need a session id first wait for the server to count the session. The last
 * two tests cover the key file and the XML parser on their own.
 */
#include "peers/TradeServerPeer.h"

#include "TradeWire.h"
#include "peers/TradeXml.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kq::test {
namespace {

using peers::TradeServerPeer;
using peers::TradeXml;
using peers::TradeXmlElement;
using namespace tradewire;
using namespace std::chrono_literals;

// How long a link must stay quiet before a test takes it that no answer is coming. A shorter wait
// could miss a late answer and pass wrongly; a longer one is paid in full each time the silence is
// real.
constexpr auto kQuiet = 300ms;

// The msgnum is signed, and its text is what the reply must echo. The handler set in startPeer
// copies the user_id 8001 into its reply, so a test can tell that the request was decrypted and
// parsed.
std::string loginDocument(int msgnum) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<login msgnum=\"" + std::to_string(msgnum) +
           "\"><user_id>8001</user_id><password>pw</password><session></session></login>\n";
}

// Gives each test a running server of its own. A test that needs other settings calls startPeer
// again before it opens a link, because the port and the modulus are read from whichever peer
// m_peer holds at that moment.
class TradeServerPeerTest : public ::testing::Test {
protected:
    void SetUp() override { startPeer({}); }

    // Replaces the current peer, which destroys it, so links to the earlier one are of no use
    // afterwards. The handler is in place before start, so no request can arrive without one. A
    // failed ASSERT here leaves only this function; under SetUp the test body is then skipped, but
    // after a direct call the test carries on.
    void startPeer(TradeServerPeer::Settings settings) {
        m_peer = std::make_unique<TradeServerPeer>(std::move(settings));
        m_peer->setRequestHandler([](TradeServerPeer::SessionId, const TradeXmlElement& request) {
            TradeXmlElement reply{request.name + "_response"};
            // No msgnum is set here, yet the tests find the request's msgnum in the reply: the
            // peer adds it itself.
            reply.add("result", "1").add("err_msg", "").add("user", request.childText("user_id"));
            return std::optional<TradeXmlElement>(reply);
        });
        std::string error;
        ASSERT_TRUE(m_peer->start(&error)) << error;
    }

    // Returns an empty Link when the handshake fails, with the failure already recorded, so
    // callers can check link.client before using it. A returned link does not yet mean that the
    // server lists the session.
    Link open(uint32_t tag = kCommonTag) {
        auto link = Link::open(m_peer->port(), m_peer->modulusHex(), tag);
        EXPECT_TRUE(link.has_value());
        return link ? std::move(*link) : Link{};
    }

    std::unique_ptr<TradeServerPeer> m_peer;
};

// Walks through the handshake byte by byte, without Link, so that the layout itself is tested and
// not just that both ends agree.
TEST_F(TradeServerPeerTest, HandshakeFromTheTablesThenRequestsEchoTheirMsgnum) {
    Client client(m_peer->port());
    const std::string nonce = randomChars();
    const std::string proposed = randomChars();
    // The modulus is 128 bytes long, so the encrypted record is 128 bytes too, and with the 6-byte
    // head the frame comes to 134.
    const Bytes challenge = frame(31300, rsaEncrypt(record(kCommonTag, nonce, proposed), m_peer->modulusHex()));
    ASSERT_EQ(challenge.size(), 134u);
    ASSERT_TRUE(client.send(challenge));

    const auto answer = client.readFrame();
    ASSERT_TRUE(answer);
    // The 60-byte record is padded to the next multiple of 8, which is 64, and the head makes it
    // 70.
    EXPECT_EQ(getLe(*answer, 0, 4), 70u);
    EXPECT_EQ(getLe(*answer, 4, 2), 31301u);
    const auto plain = des3(ByteView(*answer).subspan(6), proposed, false);
    ASSERT_TRUE(plain);
    // Record layout: tag at 0, four bytes at 4, the client's nonce at 8 to 31, a 24-character key
    // at 32 to 55, and the tag again at 56.
    ASSERT_EQ(plain->size(), 60u);
    EXPECT_EQ(getLe(*plain, 0, 4), kCommonTag);
    EXPECT_EQ(getLe(*plain, 56, 4), kCommonTag);
    EXPECT_EQ(std::string(plain->begin() + 8, plain->begin() + 32), nonce);
    // The server puts a key of its own where the client's proposal stood, and everything after the
    // pass is encrypted under it. Its characters lie in 1 to 127: no zero byte and none with the
    // high bit set. Where char is signed, such a byte is negative and fails the lower bound.
    const std::string key(plain->begin() + 32, plain->begin() + 56);
    EXPECT_NE(key, proposed);
    for (const char c : key) EXPECT_TRUE(c >= 1 && c <= 127);

    // The client proves that it could read the answer by sending the whole record back, unchanged,
    // under the new key. The size is 6 + 64 again.
    const Bytes pass = frame(31302, *des3(*plain, key, true));
    ASSERT_EQ(pass.size(), 70u);
    ASSERT_TRUE(client.send(pass));
    ASSERT_TRUE(m_peer->waitForSessions(1, 30s));

    // Requests under the agreed key.
    ASSERT_TRUE(client.send(frame(31303, *des3(inner(51000, loginDocument(120)), key, true))));
    const auto reply = client.readFrame();
    ASSERT_TRUE(reply);
    EXPECT_EQ(getLe(*reply, 4, 2), 31303u);
    // The payload after the head must be whole 8-byte cipher blocks.
    EXPECT_EQ((reply->size() - 6) % 8, 0u);
    const auto replyInner = des3(ByteView(*reply).subspan(6), key, false);
    ASSERT_TRUE(replyInner);
    // The inner frame has a 10-byte head: its length at 0, its type at 4 and the document's length
    // at 6. The document starts at 10, and a reply's type is the request's plus one.
    EXPECT_EQ(getLe(*replyInner, 4, 2), 51001u);
    const auto document = TradeXml::parse(std::string(replyInner->begin() + 10, replyInner->end()));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->name, "login_response");
    EXPECT_EQ(document->attribute("msgnum"), "120");
    EXPECT_EQ(document->childText("user"), "8001");

    // A heartbeat is never answered; the next request still is.
    ASSERT_TRUE(client.send(Bytes{0x06, 0x00, 0x00, 0x00, 0x1C, 0x27}));
    // The six bytes just sent are a bare head: length 6 and type 0x271C, which is 10012, low byte
    // first.
    EXPECT_FALSE(client.readFrame(kQuiet));
    // A negative msgnum must come back with its sign.
    ASSERT_TRUE(client.send(frame(31303, *des3(inner(51000, loginDocument(-7)), key, true))));
    const auto second = client.readFrame();
    ASSERT_TRUE(second);
    const auto secondInner = des3(ByteView(*second).subspan(6), key, false);
    ASSERT_TRUE(secondInner);
    EXPECT_NE(std::string(secondInner->begin(), secondInner->end()).find("msgnum=\"-7\""), std::string::npos);
}

// The server accepts two tags but answers with one, so a client must not expect its own tag back.
TEST_F(TradeServerPeerTest, TheZjqTagIsAcceptedAndAnsweredWithTheCommonTag) {
    auto link = open(kZjqTag);
    ASSERT_TRUE(link.client);
    EXPECT_EQ(getLe(link.answer, 0, 4), kCommonTag);
    ASSERT_TRUE(m_peer->waitForSessions(1, 30s));
}

// Every way a stranger can break the order of the link ends in a closed connection, and the server goes on
// serving a proper client.
TEST_F(TradeServerPeerTest, ClientsThatBreakTheLinkAreClosed) {
    const std::string modulus = m_peer->modulusHex();
    // One way to misbehave. The act only sends, and reads where the order of the handshake needs
    // it; the loop below checks that the connection is closed.
    struct Case {
        const char* name;
        std::function<void(Client&)> act;
    };
    const Case cases[] = {
        {"garbage before the handshake", [](Client& c) { c.send(Bytes(200, 0x41)); }},
        {"unknown tag",
         [&](Client& c) { c.send(frame(31300, rsaEncrypt(record(0x11223344, randomChars(), randomChars()), modulus))); }},
        {"tail tag differs",
         [&](Client& c) {
             Bytes r = record(kCommonTag, randomChars(), randomChars());
             // kZjqTag is accepted when it stands at both ends, so this record is refused because
             // its two tags differ, not because one is unknown.
             putLe(r, 56, kZjqTag, 4);
             c.send(frame(31300, rsaEncrypt(r, modulus)));
         }},
        {"challenge not under our key", [](Client& c) { c.send(frame(31300, Bytes(128, 7))); }},
        {"31303 before 31302",
         [&](Client& c) {
             const std::string proposed = randomChars();
             c.send(frame(31300, rsaEncrypt(record(kCommonTag, randomChars(), proposed), modulus)));
             // Waiting for the answer puts the server at the point where it expects 31302, so the
             // 31303 that follows is out of order rather than merely early.
             c.readFrame();
             c.send(frame(31303, *des3(inner(51000, loginDocument(1)), proposed, true)));
         }},
        {"challenge pass under the proposed key",
         [&](Client& c) {
             const std::string proposed = randomChars();
             const Bytes r = record(kCommonTag, randomChars(), proposed);
             c.send(frame(31300, rsaEncrypt(r, modulus)));
             c.readFrame();
             // Sends back the client's own record under its own proposal, as a client would that
             // never took up the server's key.
             c.send(frame(31302, *des3(r, proposed, true)));
         }},
        {"challenge pass with another record",
         [&](Client& c) {
             const std::string proposed = randomChars();
             c.send(frame(31300, rsaEncrypt(record(kCommonTag, randomChars(), proposed), modulus)));
             const auto answer = c.readFrame();
             auto plain = *des3(ByteView(*answer).subspan(6), proposed, false);
             const std::string key(plain.begin() + 32, plain.begin() + 56);
             // Changes one byte between the first tag and the nonce. Tags, nonce, key and
             // encryption all stay right, so the pass is refused only if the rest of the record is
             // compared too.
             plain[4] = 1;
             c.send(frame(31302, *des3(plain, key, true)));
         }},
        {"900 KB frame before the handshake",
         [](Client& c) { c.send(frame(31300, Bytes(900 * 1024 - 6, 0x5A))); }},
        {"head claiming 2 bytes", [](Client& c) { c.send(Bytes{2, 0, 0, 0, 0x44, 0x7A}); }},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // A new connection for each case, since the one before has been closed by the server.
        Client client(m_peer->port());
        ASSERT_TRUE(client.connected());
        entry.act(client);
        EXPECT_TRUE(client.waitClosed());
    }
    // None of these connections may have become a session, including those that got as far as an
    // answer.
    EXPECT_TRUE(m_peer->sessions().empty());

    // After the handshake: a packet that does not decrypt, and a 900 KB one. The first is no whole number of
    // cipher blocks: whole blocks of garbage decrypt under the session's random key to a valid padding about
    // once in 250 sessions, and their garbage is then an inner frame that is passed over, not a broken link.
    for (const Bytes& bad : {frame(31303, Bytes(61, 3)), frame(31303, Bytes(900 * 1024 - 6, 0x5A))}) {
        // Each bad packet needs a link of its own, as the server closes it. The sizes leave a
        // remainder when divided by 8: 61 is 7 blocks and 5 bytes, and 921594 leaves 2.
        auto link = open();
        ASSERT_TRUE(m_peer->waitForSessions(1, 30s));
        link.client->send(bad);
        EXPECT_TRUE(link.client->waitClosed());
        // Without this wait the next round's waitForSessions(1) could be met by the session that
        // is just closing.
        EXPECT_TRUE(m_peer->waitForOpenConnectionsAtMost(0, 30s));
    }

    auto good = open();
    ASSERT_TRUE(good.request(loginDocument(121)));
    const auto reply = good.next();
    ASSERT_TRUE(reply);
    EXPECT_NE(reply->document.find("msgnum=\"121\""), std::string::npos);
}

// The kept session is opened first, so it lives through all the connections that come and go
// around it.
TEST_F(TradeServerPeerTest, ThousandDroppedConnectionsLeaveASessionUntouched) {
    auto kept = open();
    ASSERT_TRUE(m_peer->waitForSessions(1, 30s));
    for (int i = 0; i < 1000; ++i) {
        Client passer(m_peer->port());
        ASSERT_TRUE(passer.connected());
        // 0x86 is 134, the length of a real challenge, so the server is left waiting for the type
        // and the payload. Even rounds send nothing at all.
        if (i % 2) passer.send(Bytes{0x86, 0, 0, 0});  // half a head, then gone
    }
    // The one connection allowed to remain is the kept one.
    ASSERT_TRUE(m_peer->waitForOpenConnectionsAtMost(1, 10s));
    ASSERT_TRUE(kept.request(loginDocument(130)));
    const auto reply = kept.next();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type, 51001);
}

TEST_F(TradeServerPeerTest, AClientThatNeverReadsIsClosedOnceItsBacklogIsLarge) {
    TradeServerPeer::Settings settings;
    // The limit is 1 MiB of unsent bytes. Each push below carries 256 KiB of text, so 80 of them
    // offer 20 MiB, which leaves room for what the socket buffers take before a backlog builds up.
    settings.maxQueuedBytes = 1 << 20;
    startPeer(settings);
    auto link = open();
    ASSERT_TRUE(m_peer->waitForSessions(1, 30s));
    const auto session = m_peer->sessions().front();
    TradeXmlElement big{"cash_notify", {}, std::string(256 << 10, 'x')};
    // Stops early once push returns false, as it does when the session is gone.
    for (int i = 0; i < 80 && m_peer->push(session, big); ++i) {
    }
    EXPECT_TRUE(m_peer->waitForOpenConnectionsAtMost(0, 10s));
}

// Two links run side by side: one sends nothing after its handshake and must be closed, the other
// sends heartbeats and must stay open.
TEST_F(TradeServerPeerTest, ALinkSilentForThreeHeartbeatPeriodsIsClosed) {
    TradeServerPeer::Settings settings;
    // Long enough that a loaded machine's pause between two of the test's heartbeats stays under the limit.
    settings.heartbeatPeriod = 500ms;
    startPeer(settings);
    auto silent = open();
    auto beating = open();
    ASSERT_TRUE(m_peer->waitForSessions(2, 30s));
    // Heartbeats keep one link for twice the limit; they are never answered.
    const auto until =
        std::chrono::steady_clock::now() + 2 * TradeServerPeer::kSilentPeriods * settings.heartbeatPeriod;
    while (std::chrono::steady_clock::now() < until) {
        beating.client->send(frame(10012, {}));
        // The wait does two jobs: it checks that the heartbeat gets no answer, and it spaces the
        // heartbeats about 60 ms apart, far below one period of 500 ms.
        EXPECT_FALSE(beating.client->readFrame(60ms));
    }
    EXPECT_TRUE(silent.client->waitClosed(30s));
    // The quiet reads above would look the same on a closed link, so only an answered request
    // shows that this one is still open.
    ASSERT_TRUE(beating.request(loginDocument(5)));
    EXPECT_TRUE(beating.next());
}

TEST_F(TradeServerPeerTest, PushesAndKickOffReachTheSession) {
    auto link = open();
    ASSERT_TRUE(m_peer->waitForSessions(1, 30s));
    const auto session = m_peer->sessions().front();
    TradeXmlElement push{"cash_notify"};
    // The < and & have to be escaped on the way out and restored by the parser, or the note would
    // break the document.
    push.add("result", "1").add("note", "a < b & c");
    ASSERT_TRUE(m_peer->push(session, push));
    const auto pushed = link.next();
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->type, 51002);
    const auto document = TradeXml::parse(pushed->document);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->childText("note"), "a < b & c");

    // The kick-off is a push that must reach the client before the connection closes, so it is
    // read first and the close is checked after it. From then on, pushing to that session returns
    // false.
    ASSERT_TRUE(m_peer->kickOff(session, "logged in elsewhere"));
    const auto kick = link.next();
    ASSERT_TRUE(kick);
    EXPECT_EQ(kick->type, 51002);
    const auto kickDocument = TradeXml::parse(kick->document);
    ASSERT_TRUE(kickDocument);
    EXPECT_EQ(kickDocument->name, "kickoff");
    EXPECT_EQ(kickDocument->childText("err_msg"), "logged in elsewhere");
    EXPECT_TRUE(link.client->waitClosed());
    EXPECT_FALSE(m_peer->push(session, push));
}

// A client waiting for its own session is not given one an earlier client left open, which a count of
// sessions would already have met.
TEST_F(TradeServerPeerTest, TheSessionAfterAnAcceptedCountIsTheNewClientsOwn) {
    auto earlier = open();
    ASSERT_TRUE(m_peer->waitForSessions(1, 30s));
    // Taken while only the earlier link is up. Taken after the later one opened, it could already
    // include that client, and the wait would be for a third.
    const size_t accepted = m_peer->acceptedCount();
    auto later = open();
    const auto session = m_peer->waitForSessionAfter(accepted, 30s);
    ASSERT_TRUE(session);
    EXPECT_NE(*session, m_peer->sessions().front());
    // The id differing from the first is not enough; the push arriving on the later link shows
    // that the id belongs to it.
    ASSERT_TRUE(m_peer->push(*session, TradeXmlElement{"cash_notify"}));
    const auto pushed = later.next();
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->type, 51002);
}

// The server closing a session itself: its close report names it after the connection's entry is gone
// (AddressSanitizer saw the entry read after it was freed).
TEST_F(TradeServerPeerTest, ClosingASessionReportsItOnceAndEndsTheLink) {
    // Guards the list, as the close handler may run on another thread than the test.
    std::mutex mutex;
    std::vector<TradeServerPeer::SessionId> closed;
    m_peer->setCloseHandler([&](TradeServerPeer::SessionId id) {
        std::lock_guard lock(mutex);
        closed.push_back(id);
    });
    auto link = open();
    ASSERT_TRUE(m_peer->waitForSessions(1, 30s));
    const auto session = m_peer->sessions().front();
    ASSERT_TRUE(m_peer->closeSession(session));
    EXPECT_TRUE(link.client->waitClosed());
    // A second close of the same id finds no session and returns false, and the list below must
    // still hold the id once.
    EXPECT_FALSE(m_peer->closeSession(session));
    std::lock_guard lock(mutex);
    EXPECT_EQ(closed, std::vector<TradeServerPeer::SessionId>{session});
}

// Each fault of the switch, seen in the bytes the client receives.
TEST_F(TradeServerPeerTest, EachFaultIsSeenOnTheWire) {
    using Kind = TradeServerPeer::FaultKind;
    // Drops the 6-byte head and decrypts the rest under the link's key. The result is empty when
    // the padding is not valid.
    const auto openPacket = [](Link& link, const Bytes& packet) { return des3(ByteView(packet).subspan(6), link.key, false); };
    // A fault, its value and the check of what the client then receives. Of these cases only Delay
    // has a value, in milliseconds; the others pass 0.
    struct Case {
        Kind kind;
        int64_t value;
        std::function<void(Link&)> check;
    };
    const Case cases[] = {
        {Kind::Delay, 400,
         [](Link& link) {
             // The reply is held for 400 ms, so nothing may come within 150 ms, but it must come
             // within the 5 s after that.
             EXPECT_FALSE(link.client->readFrame(150ms));
             EXPECT_TRUE(link.next(5s));
         }},
        {Kind::Silence, 0, [](Link& link) { EXPECT_FALSE(link.client->readFrame(kQuiet)); }},
        {Kind::Drop, 0, [](Link& link) { EXPECT_TRUE(link.client->waitClosed()); }},
        {Kind::BadPadding, 0,
         [&](Link& link) {
             const auto packet = link.client->readFrame();
             ASSERT_TRUE(packet);
             EXPECT_EQ((packet->size() - 6) % 8, 0u);
             // With the padding check on, decryption fails; with it switched off by the last
             // argument, the same bytes decrypt. The fault is thus in the padding and not in the
             // block count.
             EXPECT_FALSE(openPacket(link, *packet));
             EXPECT_TRUE(des3(ByteView(*packet).subspan(6), link.key, false, false));
         }},
        {Kind::LengthLie, 0,
         [](Link& link) {
             // Reads just the head, because readFrame would wait for the bytes it promises. 921601
             // is 900 * 1024 + 1, one byte more than the 900 KB frames sent above.
             const auto head = link.client->read(6, 5s);
             ASSERT_TRUE(head);
             EXPECT_EQ(getLe(*head, 0, 4), 921601u);
         }},
        {Kind::InnerOverrun, 0,
         [&](Link& link) {
             const auto packet = link.client->readFrame();
             ASSERT_TRUE(packet);
             const auto plain = openPacket(link, *packet);
             ASSERT_TRUE(plain);
             // The outer length is true; it is the document length at offset 6 that claims more
             // than the bytes left after the 10-byte inner head.
             EXPECT_EQ(getLe(*plain, 0, 4), plain->size());
             EXPECT_GT(getLe(*plain, 6, 4), plain->size() - 10);
         }},
        {Kind::NotXml, 0,
         [](Link& link) {
             const auto reply = link.next();
             ASSERT_TRUE(reply);
             EXPECT_FALSE(TradeXml::parse(reply->document));
             // The packet decrypts and its inner frame is sound, so the fault shows only when the
             // document is parsed.
             EXPECT_EQ(reply->document.find('<'), std::string::npos);
         }},
        {Kind::Doctype, 0,
         [](Link& link) {
             const auto reply = link.next();
             ASSERT_TRUE(reply);
             EXPECT_NE(reply->document.find("<!DOCTYPE"), std::string::npos);
             // The reply still answers request 120, so the parser turns it down for its DOCTYPE
             // and not for being some other reply.
             EXPECT_NE(reply->document.find("msgnum=\"120\""), std::string::npos);
             EXPECT_FALSE(TradeXml::parse(reply->document));
         }},
        {Kind::Gb18030, 0,
         [](Link& link) {
             const auto reply = link.next();
             ASSERT_TRUE(reply);
             // The declaration and the bytes must both change, or the text would not match the
             // encoding it names.
             EXPECT_NE(reply->document.find("encoding=\"GB18030\""), std::string::npos);
             // 中 in GB 18030.
             EXPECT_NE(reply->document.find("\xD6\xD0"), std::string::npos);
         }},
        {Kind::VaroKickOff, 0,
         [](Link& link) {
             const auto reply = link.next();
             ASSERT_TRUE(reply);
             const auto document = TradeXml::parse(reply->document);
             ASSERT_TRUE(document);
             // This kick-off comes as the reply to the login, with its msgnum, whereas the KickOff
             // case below gets a push and then a closed connection.
             EXPECT_EQ(document->childText("result"), "VARO_110_00002");
             EXPECT_EQ(document->attribute("msgnum"), "120");
         }},
        {Kind::KickOff, 0,
         [](Link& link) {
             const auto push = link.next();
             ASSERT_TRUE(push);
             EXPECT_EQ(push->type, 51002);
             EXPECT_NE(push->document.find("<kickoff>"), std::string::npos);
             EXPECT_TRUE(link.client->waitClosed());
         }},
    };
    // Puts a non-ASCII character into each reply, so that the GB 18030 case has something whose
    // bytes differ from UTF-8.
    m_peer->setRequestHandler([](TradeServerPeer::SessionId, const TradeXmlElement& request) {
        TradeXmlElement reply{request.name + "_response"};
        reply.add("result", "1").add("err_msg", "中");
        return std::optional<TradeXmlElement>(reply);
    });
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::string(TradeServerPeer::faultName(entry.kind)));
        auto link = open();
        ASSERT_TRUE(link.client);
        // The fault applies to one request whose root is login. The logout sent first must pass
        // while the fault is waiting, and login 120 then uses it up, so the next case starts
        // without it.
        m_peer->addFault({entry.kind, "login", 1, entry.value});
        // A request of another root is not touched.
        ASSERT_TRUE(link.request("<logout msgnum=\"119\"/>"));
        const auto untouched = link.next();
        ASSERT_TRUE(untouched);
        EXPECT_NE(untouched->document.find("logout_response"), std::string::npos);
        ASSERT_TRUE(link.request(loginDocument(120)));
        // An ASSERT that fails inside a check leaves only that check, and the loop goes on to the
        // next fault.
        entry.check(link);
    }
}

TEST_F(TradeServerPeerTest, HandshakeFaultsChangeTheNextAnswerOnly) {
    for (const auto kind : {TradeServerPeer::FaultKind::WrongNonce, TradeServerPeer::FaultKind::WrongTag}) {
        SCOPED_TRACE(std::string(TradeServerPeer::faultName(kind)));
        // Added before the client connects, so that this client's handshake is the one that meets
        // it.
        m_peer->addFault({kind});
        Client client(m_peer->port());
        const std::string nonce = randomChars();
        const std::string proposed = randomChars();
        client.send(frame(31300, rsaEncrypt(record(kCommonTag, nonce, proposed), m_peer->modulusHex())));
        const auto answer = client.readFrame();
        ASSERT_TRUE(answer);
        const auto plain = des3(ByteView(*answer).subspan(6), proposed, false);
        ASSERT_TRUE(plain);
        const bool nonceEchoed = std::string(plain->begin() + 8, plain->begin() + 32) == nonce;
        const bool tagsCommon = getLe(*plain, 0, 4) == kCommonTag && getLe(*plain, 56, 4) == kCommonTag;
        // Each fault must change its own field and leave the other alone. For WrongNonce the nonce
        // is not echoed (false against true) while both tags are still common (true against
        // false); for WrongTag it is the other way round.
        EXPECT_NE(nonceEchoed, kind == TradeServerPeer::FaultKind::WrongNonce);
        EXPECT_NE(tagsCommon, kind == TradeServerPeer::FaultKind::WrongTag);
        EXPECT_TRUE(open().client);  // the next handshake is clean again
    }
}

TEST_F(TradeServerPeerTest, FaultsStandingForSeveralFramesAndParsedFromSettings) {
    // The fields are kind, request root, count and value, parted by colons, and those at the end
    // may be left out.
    const auto fault = TradeServerPeer::parseFault("silence:login:2");
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->count, 2);
    // An empty root and a count of -1 are both accepted.
    EXPECT_EQ(TradeServerPeer::parseFault("delay::-1:2500")->value, 2500);
    // In turn: no kind, an unknown kind, a count of zero, a count that is no number, and one field
    // too many.
    for (const char* bad : {"", "thunder", "delay:x:0", "delay:x:abc", "delay:x:1:2:3"}) {
        EXPECT_FALSE(TradeServerPeer::parseFault(bad)) << bad;
    }
    // The count of 2 is used up by msgnums 1 and 2, so the third login on the same link is
    // answered.
    m_peer->addFault(*fault);
    auto link = open();
    for (int msgnum : {1, 2}) {
        ASSERT_TRUE(link.request(loginDocument(msgnum)));
        EXPECT_FALSE(link.client->readFrame(kQuiet));
    }
    ASSERT_TRUE(link.request(loginDocument(3)));
    EXPECT_TRUE(link.next());
}

TEST(TradeServerPeerKeys, TheKeyFileIsMadeOnceWithMode0600AndAnOpenOneIsRefused) {
    // The process id keeps test runs that share the temporary folder apart.
    const auto folder = std::filesystem::temp_directory_path() / ("tradekeys-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto path = (folder / "trade_server_key.pem").string();
    std::string modulus;
    // The first run finds no key file and makes one; the second must load it. Each peer is gone
    // before the next one starts.
    for (int run = 0; run < 2; ++run) {
        TradeServerPeer::Settings settings;
        settings.keyFile = path;
        TradeServerPeer peer(settings);
        std::string error;
        ASSERT_TRUE(peer.start(&error)) << error;
        // 256 hex digits are 128 bytes, a 1024-bit key. The exponent 010001 is 65537, written as
        // three whole bytes.
        EXPECT_EQ(peer.modulusHex().size(), 256u);
        EXPECT_EQ(peer.exponentHex(), "010001");
        if (run == 0) modulus = peer.modulusHex();
        // In the first run this compares the modulus with itself; the second run is the real check
        // that the key was kept.
        EXPECT_EQ(peer.modulusHex(), modulus);
    }
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Adding read for the group turns 0600 into 0640, enough for start to refuse the file and name
    // the mode it wants.
    std::filesystem::permissions(path, std::filesystem::perms::group_read, std::filesystem::perm_options::add);
    TradeServerPeer::Settings settings;
    settings.keyFile = path;
    TradeServerPeer refused(settings);
    std::string error;
    EXPECT_FALSE(refused.start(&error));
    EXPECT_NE(error.find("0600"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(TradeXmlTest, DocumentsWithADoctypeOrBrokenMarkupAreRefused) {
    // This document is well formed, so it is refused for its DOCTYPE alone, and the entity it
    // declares is never expanded.
    EXPECT_FALSE(TradeXml::parse("<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"));
    EXPECT_FALSE(TradeXml::parse("<a><b></a>"));
    EXPECT_FALSE(TradeXml::parse(""));
    // The accepted counterpart: a predefined entity is decoded, and an empty element keeps its
    // attributes.
    const auto document = TradeXml::parse("<a msgnum=\"5\"><b>x &amp; y</b><extra k=\"v\"/></a>");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->childText("b"), "x & y");
    EXPECT_EQ(document->child("extra")->attribute("k"), "v");
}

}  // namespace
}  // namespace kq::test
