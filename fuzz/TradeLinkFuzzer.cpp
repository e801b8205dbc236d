// A broker's trade link from its first byte: the server's answer to the challenge, the encrypted data frames,
// the inner frames they carry and the reply and push dispatch of a session, and the log-in and
// verification-code replies read into the session's store.
//
// The input is a list of records: kind byte, uint16 LE length, bytes. Kinds (the low four bits; the unnamed
// ones count as 0):
//   0 a link frame as it came off the socket (head and all), handed to the session as is
//   1 an inner frame, sent to the session as a data frame under the fixed session key
//   2 a reply document, 3 a push document: wrapped in an inner frame, then as kind 1
//   4 a 60-byte answer record to a fresh challenge of a link of its own, encrypted under the key that
//     challenge proposed; bits 0x10 and 0x20 set the markers and echo the nonce, so that the answer can
//     pass, after which a data frame under the server's key must read back as sent
// The encryption is done here so that mutations reach past the cipher; kind 0 covers what is not a cipher
// text of ours.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "net/KQEncrypt.h"
#include "net/KQSecurityContext.h"
#include "platform/MainQueue.h"
#include "trade/link/TradeProxy.h"
#include "trade/link/TradeTable.h"
#include "trade/link/TradeUserData.h"
#include "trade/messages/BaseReq.h"
#include "trade/messages/ResLogin.h"
#include "trade/messages/ResVerifycode.h"
#include "trade/messages/TradeXml.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

using namespace kq;

namespace {

// A throwaway public key: only the client's half of the handshake runs here, so nobody needs its private
// half.
constexpr std::string_view kModulusHex =
    "9A2FC4B447855B7D8A3FF5A9A5AE5F487BDEBB92FB2C812223F8512F126A2090"
    "4BDE9B4010B09A73AA1CFADE2E44B0EFB9C6A26D3D32334D348CD67815525FB3"
    "A507A81003DF81AC1563CFCB56DDE9069F915D1FD5D90FFA14E358EE8CBE04CC"
    "FFD6BFCA9D9229943D2FA85A0EDE32B875F73569187201F38B4627D9EBAB92E9";
constexpr std::string_view kFixedKey = "fuzz-fixed-session-key24";
constexpr uint8_t kSetMarkers = 0x10;
constexpr uint8_t kEchoNonce = 0x20;

void putInt32(Bytes& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

Bytes linkFrame(uint16_t type, ByteView body) {
    Bytes frame;
    putInt32(frame, static_cast<uint32_t>(body.size() + 6));
    frame.push_back(static_cast<uint8_t>(type));
    frame.push_back(static_cast<uint8_t>(type >> 8));
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

Bytes innerFrame(uint16_t type, ByteView document) {
    Bytes inner;
    putInt32(inner, static_cast<uint32_t>(document.size() + BaseReq::kInnerHeadSize));
    inner.push_back(static_cast<uint8_t>(type));
    inner.push_back(static_cast<uint8_t>(type >> 8));
    putInt32(inner, static_cast<uint32_t>(document.size()));
    inner.insert(inner.end(), document.begin(), document.end());
    return inner;
}

std::optional<Bytes> dataFrame(const KQSecurityContext& cipher, ByteView plaintext) {
    const auto body = cipher.cipherEncrypt(plaintext);
    if (!body) {
        return std::nullopt;
    }
    return linkFrame(static_cast<uint16_t>(KQEncrypt::kTypeData), *body);
}

KQSecurityContext::Settings linkSettings() {
    KQSecurityContext::Settings settings;
    settings.modulusHex = std::string(kModulusHex);
    return settings;
}

// What the session's store does with a document, read here straight: the dispatch drops replies that no
// request waits for, and the fuzzer sends no requests.
void readIntoStore(std::string_view document, bool push) {
    const auto text = push ? std::optional<std::string>(document) : TradeXml::decodeReply(document);
    if (!text) {
        return;
    }
    const auto root = TradeXml::parse(*text);
    if (!root) {
        return;
    }
    TradeUserData store;
    if (push) {
        const TradeTable::PushRow* row = TradeTable::pushRow(root->name());
        if (row && row->slot) {
            store.slot(*row->slot)->parsePushXmlData(*root);
        }
        return;
    }
    ResLogin login;
    login.parseXmlData(*root);
    (void)login.clone();
    ResVerifycode code;
    code.parseXmlData(*root);
    (void)code.clone();
    if (const auto slot = TradeTable::slotForReplyRoot(root->name(), root->attribute("msgnum"))) {
        store.slot(*slot)->parseXmlData(*root);
        KQ_FUZZ_CHECK(store.slot(*slot)->clone() != nullptr);
    }
}

// A challenge of a link of its own, then the answer the record makes of it.
void answerChallenge(uint8_t kind, ByteView given) {
    KQEncrypt link(linkSettings(), KQEncrypt::kDefaultMarker);
    const Bytes challenge = link.challenge();
    KQ_FUZZ_CHECK(challenge.size() == KQEncrypt::kChallengeFrameSize);
    const Bytes sent = link.challengeRecord();
    KQ_FUZZ_CHECK(sent.size() == KQEncrypt::kRecordSize);

    Bytes record(KQEncrypt::kRecordSize, 0);
    std::memcpy(record.data(), given.data(), std::min(given.size(), record.size()));
    if (kind & kSetMarkers) {
        for (const size_t at : {size_t{0}, KQEncrypt::kTailMarkerOffset}) {
            for (size_t i = 0; i < 4; ++i) {
                record[at + i] = static_cast<uint8_t>(KQEncrypt::kDefaultMarker >> (8 * i));
            }
        }
    }
    if (kind & kEchoNonce) {
        std::memcpy(record.data() + KQEncrypt::kNonceOffset, sent.data() + KQEncrypt::kNonceOffset,
                    KQEncrypt::kKeyOffset - KQEncrypt::kNonceOffset);
    }
    KQSecurityContext proposed(linkSettings());
    proposed.setSessionCipherKey(asText(ByteView(sent).subspan(KQEncrypt::kKeyOffset, 24)));
    const auto body = proposed.cipherEncrypt(record);
    KQ_FUZZ_CHECK(body.has_value());
    if (!link.procCMSServerChallengeClient(
            linkFrame(static_cast<uint16_t>(KQEncrypt::kTypeServerAnswer), *body))) {
        KQ_FUZZ_CHECK(link.challengeRecord() == sent);
        return;
    }
    KQ_FUZZ_CHECK(link.challengeRecord() == record);
    KQSecurityContext chosen(linkSettings());
    chosen.setSessionCipherKey(asText(ByteView(record).subspan(KQEncrypt::kKeyOffset, 24)));
    const std::string_view hello = "<r/>";
    const auto frame =
        dataFrame(chosen, ByteView(reinterpret_cast<const uint8_t*>(hello.data()), hello.size()));
    KQ_FUZZ_CHECK(frame.has_value());
    const auto read = link.decryptPkg(*frame);
    KQ_FUZZ_CHECK(read && asText(*read) == hello);
    KQ_FUZZ_CHECK(link.challengePass().size() == KQEncrypt::kChallengePassFrameSize);
}

}  // namespace

KQ_FUZZ_TEST_ONE_INPUT(TradeLink) {
    static KQSecurityContext* const cipher = [] {
        auto* made = new KQSecurityContext(linkSettings());
        made->setSessionCipherKey(kFixedKey);
        return made;
    }();
    // One session for the run, as a link serves one session for its life: a new one per input would cost
    // its threads each time. Each input starts with the fixed key again (an accepted answer changes it).
    static const std::shared_ptr<TradeProxy> session = [] {
        auto made = TradeProxy::create("FUZ");
        TradeProxy::Timing timing = made->timing();
        timing.pushDelay = 0;
        made->setTiming(timing);
        return made;
    }();
    session->setSessionKey(kFixedKey);

    const ByteView input(data, size);
    size_t at = 0;
    while (at + 3 <= input.size()) {
        const uint8_t kind = input[at];
        const size_t length =
            std::min<size_t>(input[at + 1] | size_t{input[at + 2]} << 8, input.size() - at - 3);
        const ByteView bytes = input.subspan(at + 3, length);
        at += 3 + length;
        std::optional<Bytes> frame;
        switch (kind & 0x0F) {
        case 1:
            frame = dataFrame(*cipher, bytes);
            break;
        case 2:
            readIntoStore(asText(bytes), false);
            frame = dataFrame(*cipher, innerFrame(BaseReq::kInnerTypeReply, bytes));
            break;
        case 3:
            readIntoStore(asText(bytes), true);
            frame = dataFrame(*cipher, innerFrame(BaseReq::kInnerTypePush, bytes));
            break;
        case 4:
            answerChallenge(kind, bytes);
            break;
        default:
            frame = Bytes(bytes.begin(), bytes.end());
            break;
        }
        if (frame) {
            session->m_onReceiveData(*frame);
        }
    }
    MainQueue::shared().drain();
    return 0;
}
