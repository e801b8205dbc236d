/*
 * Runs the client side of an encrypted trade link against a peer server and checks the bytes it
 * sends, the answers it accepts and the ones it refuses. The fixture starts the peer, puts its
 * public key into the client's settings and connects a socket. A challenge carries a record with a
 * proposed key; the answer comes back under that key, and accepting it switches the session to the
 * server's key for data frames. So the challenge must come before the answer, and a key must exist
 * before encrpt yields a frame. The later tests need no connection and check frame layouts, key
 * completion and default settings.
 */
#include <gtest/gtest.h>

#include "net/KQEncrypt.h"
#include "net/KQSecurityContext.h"
#include "peers/FrameBuilder.h"
#include "peers/TradeChallengePeer.h"
#include "support/TestSupport.h"

#include "platform/Asio.h"

#include <fstream>
#include <string>

namespace {

using kq::Bytes;
using kq::ByteView;
using kq::KQEncrypt;
using kq::KQSecurityContext;
using kq::peers::FrameBuilder;
using kq::peers::TradeChallengePeer;
using kq::test::fromHex;
using kq::test::toHex;

Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// The trade link's transport is not under test here: a plain blocking socket carries whole frames.
class FrameSocket {
public:
    // The host must be a numeric address: make_address looks up no names and throws on other text.
    // A failed connection is reported as false.
    bool connect(const std::string& host, uint16_t port) {
        std::error_code code;
        m_socket.connect({asio::ip::make_address(host), port}, code);
        return !code;
    }
    void send(const Bytes& frame) { asio::write(m_socket, asio::buffer(frame)); }
    // Reads the head first, then exactly the bytes its length names beyond those six, so a
    // following frame stays in the socket. Both reads block until they are filled, and throw if
    // the connection ends earlier.
    Bytes receive() {
        Bytes head(6);
        asio::read(m_socket, asio::buffer(head));
        const auto length = FrameBuilder::readHead(head)->length;
        Bytes frame = head;
        frame.resize(static_cast<size_t>(length));
        asio::read(m_socket, asio::buffer(frame.data() + 6, frame.size() - 6));
        return frame;
    }

private:
    // Declared before the socket, which is built on it and must be destroyed first.
    asio::io_context m_io;
    asio::ip::tcp::socket m_socket{m_io};
};

class KQEncryptTest : public ::testing::Test {
protected:
    // The peer must be running before its key, host and port are asked for. 256 hex digits are a
    // 128-byte modulus, which with the six-byte head makes the 134-byte challenge frame.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_peer.start(&error)) << error;
        ASSERT_EQ(m_peer.modulusHex().size(), 256u);
        ASSERT_TRUE(m_socket.connect(m_peer.host(), m_peer.port()));
    }

    // Sets only the public key; the IV stays at its default, 00 to 07, which the peer must share.
    KQSecurityContext::Settings settings() const {
        KQSecurityContext::Settings settings;
        settings.modulusHex = m_peer.modulusHex();
        settings.exponentHex = m_peer.exponentHex();
        return settings;
    }

    // Sends the challenge and returns the server's answer frame.
    Bytes exchangeChallenge(KQEncrypt& client) {
        const Bytes challenge = client.challenge();
        // Not a fatal assertion, since those can be used only in functions returning void.
        EXPECT_EQ(challenge.size(), KQEncrypt::kChallengeFrameSize);
        m_socket.send(challenge);
        return m_socket.receive();
    }

    // Built from the range rather than a C string, so a zero byte in the key does not shorten the
    // text.
    static std::string keyText(const std::array<uint8_t, 24>& key) {
        return std::string(key.begin(), key.end());
    }

    // Declared before the socket, so at the end of a test the client's side closes before the peer
    // goes away.
    TradeChallengePeer m_peer;
    FrameSocket m_socket;
};

TEST_F(KQEncryptTest, ChallengeAnswerAndDataRoundTrip) {
    KQEncrypt client(settings(), KQEncrypt::kDefaultMarker);
    const Bytes answer = exchangeChallenge(client);
    ASSERT_EQ(FrameBuilder::readHead(answer)->type, KQEncrypt::kTypeServerAnswer);
    // The server decrypted exactly the record the client keeps.
    EXPECT_EQ(toHex(m_peer.challengeRecord()), toHex(client.challengeRecord()));

    // Until this call the session key is the client's own proposal; acceptance replaces it with
    // the server's.
    ASSERT_TRUE(client.procCMSServerChallengeClient(answer));
    EXPECT_EQ(keyText(client.context().sessionKey()), m_peer.serverKey());

    // The peer decrypts this frame and sends the text back behind "ack:", so the reply proves that
    // both directions work under the agreed key.
    const auto frame = client.encrpt(bytesOf("order 600000 buy 100"));
    ASSERT_TRUE(frame);
    m_socket.send(*frame);
    const Bytes reply = m_socket.receive();
    const auto plaintext = client.decryptPkg(reply);
    ASSERT_TRUE(plaintext);
    EXPECT_EQ(std::string(plaintext->begin(), plaintext->end()), "ack:order 600000 buy 100");
    const auto received = m_peer.dataPlaintexts();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], bytesOf("order 600000 buy 100"));
}

TEST_F(KQEncryptTest, EveryPrefixOfAServerFrameIsRefused) {
    KQEncrypt client(settings(), KQEncrypt::kDefaultMarker);
    const Bytes answer = exchangeChallenge(client);
    // One client takes all the prefixes, from empty to one byte short. A refusal must leave its
    // state alone, or the whole answer after the loop would no longer be accepted.
    for (size_t size = 0; size < answer.size(); ++size) {
        EXPECT_FALSE(client.procCMSServerChallengeClient(ByteView(answer).first(size))) << size;
    }
    ASSERT_TRUE(client.procCMSServerChallengeClient(answer));

    const auto frame = client.encrpt(bytesOf("prefix sweep"));
    ASSERT_TRUE(frame);
    m_socket.send(*frame);
    const Bytes reply = m_socket.receive();
    // As with the answer, the refused prefixes must not disturb the session: the whole reply still
    // decrypts afterwards.
    for (size_t size = 0; size < reply.size(); ++size) {
        EXPECT_FALSE(client.decryptPkg(ByteView(reply).first(size))) << size;
    }
    EXPECT_EQ(client.decryptPkg(reply).value_or(Bytes{}), bytesOf("ack:prefix sweep"));
}

// Checks the cipher against an independent implementation: triple DES in CBC mode with the 24-byte
// session key. The command strips the padding by default, so equal output shows the padding agrees
// as well.
TEST_F(KQEncryptTest, DataPayloadDecryptsWithTheOpensslCommandLine) {
    KQEncrypt client(settings(), KQEncrypt::kDefaultMarker);
    ASSERT_TRUE(client.procCMSServerChallengeClient(exchangeChallenge(client)));
    const auto frame = client.encrpt(bytesOf("payload for the command line"));
    ASSERT_TRUE(frame);

    kq::test::TempDir dir;
    {
        // The inner scope closes the stream, so the file is complete before the command reads it.
        std::ofstream out(dir / "body.bin", std::ios::binary);
        // The six head bytes travel in plain form and are not part of the ciphertext.
        out.write(reinterpret_cast<const char*>(frame->data() + 6),
                  static_cast<std::streamsize>(frame->size() - 6));
    }
    const auto key = client.context().sessionKey();
    std::string output;
    const int status =
        kq::test::runCommand("openssl enc -d -des-ede3-cbc -K " + toHex(Bytes(key.begin(), key.end())) +
                                 " -iv 0001020304050607 -in " + (dir / "body.bin").string(),
                             &output);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(output, "payload for the command line");
}

TEST_F(KQEncryptTest, CustomMarkerAndIvSettingsReachTheWire) {
    // Differs from the default in every byte. Peer and client need the same IV and marker, so both
    // are set before the challenge goes out.
    const std::array<uint8_t, 8> iv{9, 8, 7, 6, 5, 4, 3, 2};
    m_peer.setMarker(0x11223344);
    m_peer.setIv(iv);
    auto custom = settings();
    custom.iv = iv;
    KQEncrypt client(custom, 0x11223344);
    const Bytes answer = exchangeChallenge(client);
    // The marker opens the record in little-endian order: 0x11223344 becomes 44 33 22 11.
    EXPECT_EQ(toHex(Bytes(client.challengeRecord().begin(), client.challengeRecord().begin() + 4)),
              "44332211");
    ASSERT_TRUE(client.procCMSServerChallengeClient(answer));

    const auto frame = client.encrpt(bytesOf("x"));
    ASSERT_TRUE(frame);
    m_socket.send(*frame);
    EXPECT_EQ(client.decryptPkg(m_socket.receive()).value_or(Bytes{}), bytesOf("ack:x"));
}

TEST_F(KQEncryptTest, RefusedAnswersKeepTheProposedKey) {
    struct Case {
        const char* name;
        bool tamperNonce;
        int16_t answerType;
    };
    for (const Case& c :
         {Case{"nonce differs", true, KQEncrypt::kTypeServerAnswer}, Case{"type 31302", false, 31302}}) {
        SCOPED_TRACE(c.name);
        // The fixture's peer keeps its settings between rounds, so each round sets both, and the
        // second turns the nonce change off again.
        m_peer.setTamperNonce(c.tamperNonce);
        m_peer.setAnswerType(c.answerType);
        KQEncrypt client(settings(), KQEncrypt::kDefaultMarker);
        const Bytes answer = exchangeChallenge(client);
        const Bytes sent = client.challengeRecord();
        // The proposed key is the 24-byte key text inside the record that was sent, turned into
        // key bytes as the client does it.
        const auto proposed = KQSecurityContext::keyFromText(
            std::string(sent.begin() + KQEncrypt::kKeyOffset, sent.begin() + KQEncrypt::kKeyOffset + 24));

        EXPECT_FALSE(client.procCMSServerChallengeClient(answer));
        // A refused answer must change neither the key nor the record, since challengePass is
        // later built from both.
        EXPECT_EQ(client.context().sessionKey(), proposed);
        EXPECT_EQ(toHex(client.challengeRecord()), toHex(sent));
    }
}

TEST_F(KQEncryptTest, AnswerBodiesPastTheirBoundAreRefused) {
    // The server's own answer, padded to the body size: a body of whole blocks is the padded plaintext
    // plus one block. The next size that decrypts at all is a block past the bound.
    for (const size_t bodySize :
         {KQEncrypt::kMaxAnswerBody, KQEncrypt::kMaxAnswerBody + 8, size_t{1} << 20}) {
        SCOPED_TRACE(bodySize);
        const bool accepted = bodySize <= KQEncrypt::kMaxAnswerBody;
        KQEncrypt client(settings(), KQEncrypt::kDefaultMarker);
        const Bytes answer = exchangeChallenge(client);
        // The client still holds the proposed key here, the one the answer is encrypted under, so
        // the test can open the answer and seal it again.
        auto record = client.context().cipherDecrypt(ByteView(answer).subspan(FrameBuilder::kHeadSize));
        ASSERT_TRUE(record);
        // The zeros go behind the record, whose own bytes stay as the server wrote them, so only
        // the size decides. The length is a multiple of 8, and padding adds a full block to reach
        // bodySize.
        record->resize(bodySize - 8, 0);
        const auto body = client.context().cipherEncrypt(*record);
        ASSERT_TRUE(body);
        ASSERT_EQ(body->size(), bodySize);
        // Taken before the answer is processed, as acceptance overwrites the key.
        const auto proposed = client.context().sessionKey();

        EXPECT_EQ(
            client.procCMSServerChallengeClient(FrameBuilder::frame(KQEncrypt::kTypeServerAnswer, *body)),
            accepted);
        if (accepted) {
            EXPECT_EQ(keyText(client.context().sessionKey()), m_peer.serverKey());
        } else {
            EXPECT_EQ(client.context().sessionKey(), proposed);
        }
    }
}

TEST_F(KQEncryptTest, ServerKeyEndsAtItsFirstZeroByte) {
    // The explicit length 24 is needed: without it the literal would end at its zero byte and the
    // server key would be just "abc".
    m_peer.setServerKey(std::string("abc\0defghijklmnopqrstuvw", 24));
    KQEncrypt client(settings(), KQEncrypt::kDefaultMarker);
    ASSERT_TRUE(client.procCMSServerChallengeClient(exchangeChallenge(client)));
    const auto key = client.context().sessionKey();
    // Bytes 0 to 2 come from the text; from the zero on, each byte is its own position, 03 to 17
    // hex. The letters behind the zero are lost.
    EXPECT_EQ(toHex(Bytes(key.begin(), key.end())), "616263030405060708090a0b0c0d0e0f1011121314151617");

    // The round trip shows that the peer completes the short key to the same bytes.
    const auto frame = client.encrpt(bytesOf("short key"));
    ASSERT_TRUE(frame);
    m_socket.send(*frame);
    EXPECT_EQ(client.decryptPkg(m_socket.receive()).value_or(Bytes{}), bytesOf("ack:short key"));
}

TEST_F(KQEncryptTest, ChallengePassCarriesTheAcceptedRecordUnderTheAgreedKey) {
    KQEncrypt client(settings(), KQEncrypt::kDefaultMarker);
    EXPECT_TRUE(client.challengePass().empty());  // nothing sent, nothing to confirm
    ASSERT_TRUE(client.procCMSServerChallengeClient(exchangeChallenge(client)));
    const Bytes pass = client.challengePass();
    // The 60-byte record is padded to 64 bytes, and the head makes 70.
    ASSERT_EQ(pass.size(), KQEncrypt::kChallengePassFrameSize);
    EXPECT_EQ(toHex(Bytes(pass.begin(), pass.begin() + 6)), "46000000467a");  // 70, 31302
    // Opened with the server's key and the default IV, which shows that the pass is sent under the
    // agreed key and no longer under the proposed one.
    const auto record =
        TradeChallengePeer::decrypt(ByteView(pass).subspan(6), m_peer.serverKey(), {0, 1, 2, 3, 4, 5, 6, 7});
    ASSERT_TRUE(record);
    EXPECT_EQ(toHex(*record), toHex(client.challengeRecord()));
    // The server's own record: its key, the client's nonce.
    EXPECT_EQ(std::string(record->begin() + 32, record->begin() + 56), m_peer.serverKey());
    // The peer's copy is the record the client first sent; its bytes 8 to 31 are the nonce, which
    // the accepted record must repeat.
    const Bytes sent = m_peer.challengeRecord();
    ASSERT_EQ(sent.size(), 60u);
    EXPECT_EQ(toHex(Bytes(record->begin() + 8, record->begin() + 32)),
              toHex(Bytes(sent.begin() + 8, sent.begin() + 32)));
}

TEST_F(KQEncryptTest, ChallengePassAfterARefusedAnswerHoldsTheClientsOwnRecord) {
    m_peer.setTamperNonce(true);
    KQEncrypt client(settings(), KQEncrypt::kDefaultMarker);
    EXPECT_FALSE(client.procCMSServerChallengeClient(exchangeChallenge(client)));
    const Bytes sent = client.challengeRecord();
    const Bytes pass = client.challengePass();
    // No server key was accepted, so the pass is encrypted under the client's proposal, the key
    // text at bytes 32 to 55 of its record.
    const auto record = TradeChallengePeer::decrypt(ByteView(pass).subspan(6),
                                                    std::string(sent.begin() + 32, sent.begin() + 56),
                                                    {0, 1, 2, 3, 4, 5, 6, 7});
    ASSERT_TRUE(record);
    EXPECT_EQ(toHex(*record), toHex(sent));
}

TEST_F(KQEncryptTest, OwnMarkerIsSentButOnlyTheCommonOneIsAccepted) {
    constexpr uint32_t kOwn = KQEncrypt::kDefaultZJQMarker;
    // The second argument is the marker expected in the answer, the third the one written into the
    // client's own record.
    KQEncrypt client(settings(), KQEncrypt::kDefaultMarker, kOwn);
    EXPECT_EQ(client.sentMarker(), kOwn);
    // A server that answers with the marker it was sent is refused.
    m_peer.setMarker(kOwn);
    const Bytes answer = exchangeChallenge(client);
    const Bytes received = m_peer.challengeRecord();
    ASSERT_EQ(received.size(), 60u);
    EXPECT_EQ(toHex(Bytes(received.begin(), received.begin() + 4)), "4b515a4a");
    // The marker closes the record as well, in its last four bytes, and the client's own one must
    // stand at both ends.
    EXPECT_EQ(toHex(Bytes(received.begin() + 56, received.end())), "4b515a4a");
    EXPECT_FALSE(client.procCMSServerChallengeClient(answer));
}

// Length 6 and type 0x271c, 10012, with no body and nothing encrypted, so it needs no session key.
TEST(KQEncryptFrameTest, HeartbeatIsAPlainHead) {
    EXPECT_EQ(toHex(KQEncrypt::heartbeatFrame()), "060000001c27");
}

TEST(KQEncryptFrameTest, ChallengeFramesAreFreshEachTime) {
    kq::peers::TradeChallengePeer peer;
    ASSERT_TRUE(peer.start());
    KQSecurityContext::Settings settings;
    settings.modulusHex = peer.modulusHex();
    KQEncrypt client(settings, KQEncrypt::kDefaultMarker);

    const Bytes first = client.challenge();
    // A copy, because the next challenge replaces the record.
    const Bytes firstRecord = client.challengeRecord();
    const Bytes second = client.challenge();
    ASSERT_EQ(first.size(), 134u);
    EXPECT_EQ(toHex(Bytes(first.begin(), first.begin() + 6)), "86000000447a");  // 134, 31300
    EXPECT_NE(toHex(first), toHex(second));
    // The records are compared too, so that the random text itself is known to be new and not just
    // the encrypted bytes.
    EXPECT_NE(toHex(firstRecord), toHex(client.challengeRecord()));

    const Bytes& record = client.challengeRecord();
    ASSERT_EQ(record.size(), 60u);
    // The marker in little-endian order, then four zero bytes.
    EXPECT_EQ(toHex(Bytes(record.begin(), record.begin() + 8)), "4b51454300000000");
    EXPECT_EQ(toHex(Bytes(record.begin() + 56, record.end())), "4b514543");
    // Nonce and key text, 24 bytes each. A zero among them would end the key text early, so the
    // values start at 1.
    for (size_t i = 8; i < 56; ++i) {
        EXPECT_GE(record[i], 1) << i;
        EXPECT_LE(record[i], 127) << i;
    }
}

// Without a modulus nothing can be encrypted for the server: the challenge is empty, and neither a
// record nor a proposed key is left behind.
TEST(KQEncryptFrameTest, NoChallengeWithoutAConfiguredPublicKey) {
    KQEncrypt client(KQSecurityContext::Settings{}, KQEncrypt::kDefaultMarker);
    EXPECT_TRUE(client.challenge().empty());
    EXPECT_TRUE(client.challengeRecord().empty());
    EXPECT_FALSE(client.context().hasSessionKey());
}

TEST(KQEncryptFrameTest, DataFramesAndTheirHeads) {
    KQEncrypt client(KQSecurityContext::Settings{}, KQEncrypt::kDefaultMarker);
    // Before any challenge there is no session key to encrypt with.
    EXPECT_FALSE(client.encrpt(bytesOf("x")));

    KQEncrypt keyed(KQSecurityContext::Settings{}, KQEncrypt::kDefaultMarker);
    // Sets a key directly, so that data frames can be tested without a server.
    keyed.context().setSessionCipherKey("0123456789abcdefghijklmn");

    const auto sixteen = keyed.encrpt(Bytes(16, 0x41));
    ASSERT_TRUE(sixteen);
    // Sixteen bytes are already whole blocks, so padding adds another eight: 6 + 24 = 30.
    EXPECT_EQ(sixteen->size(), 30u);
    EXPECT_EQ(toHex(Bytes(sixteen->begin(), sixteen->begin() + 6)), "1e000000477a");  // 30, 31303
    // An empty plaintext yields no frame, even with a key set.
    EXPECT_FALSE(keyed.encrpt(Bytes{}));
    EXPECT_EQ(keyed.decryptPkg(*sixteen).value_or(Bytes{}), Bytes(16, 0x41));

    const ByteView body = ByteView(*sixteen).subspan(6);
    struct Case {
        const char* name;
        Bytes frame;
    };
    // Variations on the valid 30-byte frame of type 31303: a head claiming 31 bytes asks for one
    // more than there is, and a 20-byte body is not a multiple of the 8-byte block.
    const Case refused[] = {
        {"head length 6", FrameBuilder::withLength(6, 31303)},
        {"type 31301", FrameBuilder::frame(31301, body)},
        {"head longer than the bytes", FrameBuilder::withLength(31, 31303, body)},
        {"cut short", Bytes(sixteen->begin(), sixteen->end() - 1)},
        {"five bytes", fromHex("1e 00 00 00 47")},
        {"not whole blocks", FrameBuilder::frame(31303, body.subspan(0, 20))},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(keyed.decryptPkg(c.frame)) << c.name;
    }
    // A head shorter than the bytes given: only its own length counts.
    Bytes padded = *sixteen;
    padded.insert(padded.end(), {1, 2, 3});
    EXPECT_EQ(keyed.decryptPkg(padded).value_or(Bytes{}), Bytes(16, 0x41));
}

TEST(KQSecurityContextTest, KeyTextsAreCompletedWithTheirPositions) {
    struct Case {
        std::string text;
        const char* keyHex;
    };
    // Each key byte is the text's byte at that position until the text ends or has a zero, then
    // the position itself. "ab", zero, "cd" gives 61 62 02 03, so "cd" is not used; 26 letters are
    // cut after the 24th, X.
    const Case cases[] = {
        {"abc", "616263030405060708090a0b0c0d0e0f1011121314151617"},
        {std::string("ab\0cd", 5), "616202030405060708090a0b0c0d0e0f1011121314151617"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "4142434445464748494a4b4c4d4e4f505152535455565758"},
        {"", "000102030405060708090a0b0c0d0e0f1011121314151617"},
    };
    for (const Case& c : cases) {
        const auto key = KQSecurityContext::keyFromText(c.text);
        EXPECT_EQ(toHex(Bytes(key.begin(), key.end())), c.keyHex) << c.text;
    }
}

TEST(KQSecurityContextTest, RandomKeyTextsCoverOneTo127) {
    // Both start at the far end, so the first character already replaces them. With 24000
    // characters drawn from 127 values, missing either limit is practically impossible.
    int lowest = 255;
    int highest = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::string text = KQSecurityContext::makeRandomKeyString();
        ASSERT_EQ(text.size(), 24u);
        for (const char c : text) {
            // Plain char may be signed; through unsigned char a value above 127 would show up as
            // too high instead of negative.
            lowest = std::min(lowest, static_cast<int>(static_cast<unsigned char>(c)));
            highest = std::max(highest, static_cast<int>(static_cast<unsigned char>(c)));
        }
    }
    EXPECT_EQ(lowest, 1);
    EXPECT_EQ(highest, 127);
}

TEST(KQSecurityContextTest, DefaultSettingsAreCopiedAtCreation) {
    // The defaults are shared by the whole process, so they are saved here and put back for other
    // tests.
    const auto saved = KQSecurityContext::defaultSettings();
    EXPECT_TRUE(saved.modulusHex.empty());
    EXPECT_EQ(saved.exponentHex, "010001");
    EXPECT_EQ(toHex(Bytes(saved.iv.begin(), saved.iv.end())), "0001020304050607");

    auto changed = saved;
    changed.modulusHex = "C0FFEE";
    KQSecurityContext::setDefaultSettings(changed);
    const KQSecurityContext context;
    // Restored before the check: the context still shows the changed modulus, so it holds its own
    // copy and does not look the defaults up again.
    KQSecurityContext::setDefaultSettings(saved);
    EXPECT_EQ(context.settings().modulusHex, "C0FFEE");
    EXPECT_EQ(KQEncrypt::defaultMarker(), KQEncrypt::kDefaultMarker);
}

}  // namespace
