/*
 * Plays the server in a key exchange over a MarketDataPeer. start() makes the RSA key and
 * registers two handlers: answerChallenge() decrypts the client's record, picks a server key and
 * sends it back under the client's proposed key; answerData() then uses that server key in both
 * directions. Settings and recorded traffic share one mutex.
 */
#include "peers/TradeChallengePeer.h"

#include "peers/FrameBuilder.h"
#include "peers/TradeLinkCipher.h"

#include <algorithm>
#include <cstring>

namespace kq::peers {
namespace {

// The marker is at 0, zeros at 4, the nonce at 8..31, the key at 32..55 and the marker again at
// 56: 4 + 4 + 24 + 24 + 4 = 60.
constexpr size_t kRecordSize = 60;
constexpr size_t kNonceOffset = 8;
constexpr size_t kKeyOffset = 32;
constexpr size_t kKeyLength = 24;

// Little-endian whatever the host's order: 0x01020304 is stored as 04 03 02 01. The caller makes
// sure that four bytes fit at `offset`.
void putU32(Bytes& bytes, size_t offset, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t getU32(ByteView bytes, size_t offset) {
    uint32_t value = 0;
    // The byte is widened to uint32_t first: 0x80 or more shifted by 24 as an int would reach the
    // sign bit.
    for (size_t i = 0; i < 4; ++i) value |= uint32_t{bytes[offset + i]} << (8 * i);
    return value;
}

}  // namespace

struct TradeChallengePeer::Keys {
    TradeLinkCipher::KeyPair pair;
};

TradeChallengePeer::TradeChallengePeer() = default;

TradeChallengePeer::~TradeChallengePeer() {
    // m_peer is declared first and so destroyed last; it is stopped here while the mutex and
    // records its handlers use still exist.
    m_peer.stop();
}

bool TradeChallengePeer::start(std::string* error) {
    auto pair = TradeLinkCipher::KeyPair::generate(error);
    if (!pair) return false;
    // The keys have to exist before the peer starts, because answerChallenge() uses m_keys without
    // a check or a lock.
    m_keys = std::make_unique<Keys>(Keys{std::move(*pair)});
    m_peer.respond(kTypeChallenge,
                   [this](const MarketDataPeer::Frame& frame) { return answerChallenge(frame); });
    m_peer.respond(kTypeData, [this](const MarketDataPeer::Frame& frame) { return answerData(frame); });
    return m_peer.start(error);
}

std::string TradeChallengePeer::modulusHex() const {
    return m_keys ? m_keys->pair.modulusHex() : std::string();
}

std::string TradeChallengePeer::exponentHex() const {
    return m_keys ? m_keys->pair.exponentHex() : std::string();
}

void TradeChallengePeer::setMarker(uint32_t marker) {
    std::lock_guard lock(m_mutex);
    m_marker = marker;
}

void TradeChallengePeer::setIv(std::array<uint8_t, 8> iv) {
    std::lock_guard lock(m_mutex);
    m_iv = iv;
}

void TradeChallengePeer::setServerKey(std::optional<std::string> key) {
    std::lock_guard lock(m_mutex);
    m_fixedServerKey = std::move(key);
}

void TradeChallengePeer::setTamperNonce(bool tamper) {
    std::lock_guard lock(m_mutex);
    m_tamperNonce = tamper;
}

void TradeChallengePeer::setAnswerType(int16_t type) {
    std::lock_guard lock(m_mutex);
    m_answerType = type;
}

Bytes TradeChallengePeer::challengeRecord() const {
    std::lock_guard lock(m_mutex);
    return m_challengeRecord;
}

std::string TradeChallengePeer::serverKey() const {
    std::lock_guard lock(m_mutex);
    return m_serverKey;
}

std::vector<Bytes> TradeChallengePeer::dataCiphertexts() const {
    std::lock_guard lock(m_mutex);
    return m_dataCiphertexts;
}

std::vector<Bytes> TradeChallengePeer::dataPlaintexts() const {
    std::lock_guard lock(m_mutex);
    return m_dataPlaintexts;
}

Bytes TradeChallengePeer::encrypt(ByteView plaintext, const std::string& keyText,
                                  const std::array<uint8_t, 8>& iv) {
    return TradeLinkCipher::encrypt(plaintext, keyText, iv).value_or(Bytes{});
}

std::optional<Bytes> TradeChallengePeer::decrypt(ByteView ciphertext, const std::string& keyText,
                                                 const std::array<uint8_t, 8>& iv) {
    // Failure stays distinct from an empty payload here, while encrypt() turns it into an empty
    // result.
    return TradeLinkCipher::decrypt(ciphertext, keyText, iv);
}

std::vector<Bytes> TradeChallengePeer::answerChallenge(const MarketDataPeer::Frame& frame) {
    const auto decrypted = m_keys->pair.decrypt(frame.body);
    if (!decrypted || decrypted->size() != kRecordSize) {
        std::lock_guard lock(m_mutex);
        m_challengeRecord.clear();
        return {};
    }
    const Bytes& record = *decrypted;

    std::lock_guard lock(m_mutex);
    // Stored before the marker check, so a test can still see a record that gets no answer.
    m_challengeRecord = record;
    // A server of another protocol would not know what it was sent.
    if (getU32(record, 0) != m_marker || getU32(record, 56) != m_marker) return {};
    const std::string proposed(record.begin() + kKeyOffset, record.begin() + kKeyOffset + kKeyLength);
    // Replaces the key of an earlier challenge: later data frames use the new one.
    m_serverKey = m_fixedServerKey.value_or(TradeLinkCipher::randomKeyText());

    Bytes answer(kRecordSize, 0);
    putU32(answer, 0, m_marker);
    std::copy_n(record.begin() + kNonceOffset, kKeyLength, answer.begin() + kNonceOffset);
    // The result lies in 1..127 and always differs from the original: 5 becomes 6, 127 becomes 1
    // and 200 becomes 74.
    if (m_tamperNonce) answer[kNonceOffset] = static_cast<uint8_t>(answer[kNonceOffset] % 127 + 1);
    std::fill_n(answer.begin() + kKeyOffset, kKeyLength, 0);
    // A shorter key leaves zeros behind it; a longer one is cut to 24 characters in the answer.
    std::copy_n(m_serverKey.begin(), std::min(m_serverKey.size(), kKeyLength), answer.begin() + kKeyOffset);
    putU32(answer, 56, m_marker);
    return {FrameBuilder::frame(m_answerType, encrypt(answer, proposed, m_iv))};
}

std::vector<Bytes> TradeChallengePeer::answerData(const MarketDataPeer::Frame& frame) {
    std::lock_guard lock(m_mutex);
    m_dataCiphertexts.push_back(frame.body);
    const auto plaintext = decrypt(frame.body, m_serverKey, m_iv);
    // Both lists get one entry per frame, so equal indexes belong together even when decryption
    // failed.
    m_dataPlaintexts.push_back(plaintext.value_or(Bytes{}));
    if (!plaintext) return {};
    Bytes reply(kAckPrefix, kAckPrefix + std::strlen(kAckPrefix));
    reply.insert(reply.end(), plaintext->begin(), plaintext->end());
    return {FrameBuilder::frame(kTypeData, encrypt(reply, m_serverKey, m_iv))};
}

}  // namespace kq::peers
