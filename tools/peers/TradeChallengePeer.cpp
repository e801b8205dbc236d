#include "peers/TradeChallengePeer.h"

#include "peers/FrameBuilder.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <cstring>

namespace kq::peers {
namespace {

constexpr size_t kRecordSize = 60;
constexpr size_t kNonceOffset = 8;
constexpr size_t kKeyOffset = 32;
constexpr size_t kKeyLength = 24;

struct PkeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct PkeyContextDeleter {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
struct BignumDeleter {
    void operator()(BIGNUM* number) const { BN_free(number); }
};

std::string bignumHex(EVP_PKEY* key, const char* name) {
    BIGNUM* raw = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &raw) != 1) return {};
    std::unique_ptr<BIGNUM, BignumDeleter> number(raw);
    char* hex = BN_bn2hex(number.get());
    if (!hex) return {};
    std::string text(hex);
    OPENSSL_free(hex);
    return text;
}

void putU32(Bytes& bytes, size_t offset, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t getU32(ByteView bytes, size_t offset) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= uint32_t{bytes[offset + i]} << (8 * i);
    return value;
}

std::array<uint8_t, kKeyLength> completeKey(const std::string& text) {
    std::array<uint8_t, kKeyLength> key{};
    const size_t end = std::min({text.size(), kKeyLength, std::strlen(text.c_str())});
    for (size_t i = 0; i < kKeyLength; ++i) key[i] = i < end ? static_cast<uint8_t>(text[i]) : uint8_t(i);
    return key;
}

std::optional<Bytes> tripleDes(ByteView input, const std::string& keyText, const std::array<uint8_t, 8>& iv,
                               bool encrypt) {
    const auto key = completeKey(keyText);
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_des_ede3_cbc(), nullptr, key.data(), iv.data(),
                                      encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    Bytes out(input.size() + 16);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) !=
            1 ||
        EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1) {
        ERR_clear_error();
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(written + last));
    return out;
}

std::string randomKeyText() {
    std::string text;
    while (text.size() < kKeyLength) {
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1) return {};
        if ((byte & 0x7f) != 0) text.push_back(static_cast<char>(byte & 0x7f));
    }
    return text;
}

}  // namespace

struct TradeChallengePeer::Keys {
    std::unique_ptr<EVP_PKEY, PkeyDeleter> pair;
};

TradeChallengePeer::TradeChallengePeer() = default;

TradeChallengePeer::~TradeChallengePeer() {
    m_peer.stop();
}

bool TradeChallengePeer::start(std::string* error) {
    auto keys = std::make_unique<Keys>();
    keys->pair.reset(EVP_RSA_gen(1024));
    if (!keys->pair) {
        if (error) *error = "cannot make an RSA key pair";
        return false;
    }
    m_keys = std::move(keys);
    m_peer.respond(kTypeChallenge,
                   [this](const MarketDataPeer::Frame& frame) { return answerChallenge(frame); });
    m_peer.respond(kTypeData, [this](const MarketDataPeer::Frame& frame) { return answerData(frame); });
    return m_peer.start(error);
}

std::string TradeChallengePeer::modulusHex() const {
    return m_keys ? bignumHex(m_keys->pair.get(), OSSL_PKEY_PARAM_RSA_N) : std::string();
}

std::string TradeChallengePeer::exponentHex() const {
    return m_keys ? bignumHex(m_keys->pair.get(), OSSL_PKEY_PARAM_RSA_E) : std::string();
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
    return tripleDes(plaintext, keyText, iv, true).value_or(Bytes{});
}

std::optional<Bytes> TradeChallengePeer::decrypt(ByteView ciphertext, const std::string& keyText,
                                                 const std::array<uint8_t, 8>& iv) {
    return tripleDes(ciphertext, keyText, iv, false);
}

std::vector<Bytes> TradeChallengePeer::answerChallenge(const MarketDataPeer::Frame& frame) {
    std::unique_ptr<EVP_PKEY_CTX, PkeyContextDeleter> context(
        EVP_PKEY_CTX_new_from_pkey(nullptr, m_keys->pair.get(), nullptr));
    Bytes record(256);
    size_t length = record.size();
    if (!context || EVP_PKEY_decrypt_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_decrypt(context.get(), record.data(), &length, frame.body.data(), frame.body.size()) != 1 ||
        length != kRecordSize) {
        ERR_clear_error();
        std::lock_guard lock(m_mutex);
        m_challengeRecord.clear();
        return {};
    }
    record.resize(length);

    std::lock_guard lock(m_mutex);
    m_challengeRecord = record;
    // A server of another protocol would not know what it was sent.
    if (getU32(record, 0) != m_marker || getU32(record, 56) != m_marker) return {};
    const std::string proposed(record.begin() + kKeyOffset, record.begin() + kKeyOffset + kKeyLength);
    m_serverKey = m_fixedServerKey.value_or(randomKeyText());

    Bytes answer(kRecordSize, 0);
    putU32(answer, 0, m_marker);
    std::copy_n(record.begin() + kNonceOffset, kKeyLength, answer.begin() + kNonceOffset);
    if (m_tamperNonce) answer[kNonceOffset] = static_cast<uint8_t>(answer[kNonceOffset] % 127 + 1);
    std::fill_n(answer.begin() + kKeyOffset, kKeyLength, 0);
    std::copy_n(m_serverKey.begin(), std::min(m_serverKey.size(), kKeyLength), answer.begin() + kKeyOffset);
    putU32(answer, 56, m_marker);
    return {FrameBuilder::frame(m_answerType, encrypt(answer, proposed, m_iv))};
}

std::vector<Bytes> TradeChallengePeer::answerData(const MarketDataPeer::Frame& frame) {
    std::lock_guard lock(m_mutex);
    m_dataCiphertexts.push_back(frame.body);
    const auto plaintext = decrypt(frame.body, m_serverKey, m_iv);
    m_dataPlaintexts.push_back(plaintext.value_or(Bytes{}));
    if (!plaintext) return {};
    Bytes reply(kAckPrefix, kAckPrefix + std::strlen(kAckPrefix));
    reply.insert(reply.end(), plaintext->begin(), plaintext->end());
    return {FrameBuilder::frame(kTypeData, encrypt(reply, m_serverKey, m_iv))};
}

}  // namespace kq::peers
