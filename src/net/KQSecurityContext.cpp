/*
 * Turns key texts into 3DES keys and runs the link's RSA and cipher steps. A text passes through
 * keyFromText() into the session key, which the cipher calls combine with the IV from the
 * settings. They hold the object's lock throughout, so a key load waits for a running call; the
 * RSA step reads only constant settings and takes no lock.
 */
#include "net/KQSecurityContext.h"

#include "platform/Crypto.h"
#include "platform/Log.h"

#include <algorithm>

namespace kq {
namespace {

std::mutex g_settingsMutex;
KQSecurityContext::Settings g_defaultSettings;  // guarded by g_settingsMutex

// Random bytes are drawn in batches; a batch of 64 almost always yields 24 usable characters.
constexpr size_t kRandomBatch = 64;

}  // namespace

KQSecurityContext::Settings KQSecurityContext::defaultSettings() {
    // The returned copy is made before the lock is released, so it never mixes old and new
    // settings.
    std::lock_guard lock(g_settingsMutex);
    return g_defaultSettings;
}

void KQSecurityContext::setDefaultSettings(Settings settings) {
    std::lock_guard lock(g_settingsMutex);
    g_defaultSettings = std::move(settings);
}

KQSecurityContext::KQSecurityContext() : KQSecurityContext(defaultSettings()) {}

KQSecurityContext::KQSecurityContext(Settings settings) : m_settings(std::move(settings)) {}

std::string KQSecurityContext::makeRandomKeyString() {
    std::string text;
    text.reserve(kKeyLength);
    // A batch with too few usable bytes is topped up from the next one; a failed draw discards
    // what was gathered.
    while (text.size() < kKeyLength) {
        const auto random = Crypto::randomBytes(kRandomBatch);
        if (!random) {
            KQ_LOG_ERROR("no secure random bytes for a session key");
            return {};
        }
        // Seven bits give 0..127; dropping 0 keeps 1..127 uniform, where a modulo would not.
        for (const uint8_t byte : *random) {
            const auto value = static_cast<char>(byte & 0x7f);
            // A zero would also cut the key short in keyFromText(). Both 0x00 and 0x80 mask to
            // zero and are dropped.
            if (value != 0 && text.size() < kKeyLength) {
                text.push_back(value);
            }
        }
    }
    return text;
}

std::array<uint8_t, KQSecurityContext::kKeyLength> KQSecurityContext::keyFromText(std::string_view text) {
    // Without a zero byte find() gives npos, the largest size_t, so the length or 24 decides. "AB"
    // gives end = 2 and the key 0x41, 0x42, 2, 3, up to 23.
    const size_t end = std::min(text.find('\0'), std::min(text.size(), kKeyLength));
    std::array<uint8_t, kKeyLength> key{};
    for (size_t i = 0; i < kKeyLength; ++i) {
        key[i] = i < end ? static_cast<uint8_t>(text[i]) : static_cast<uint8_t>(i);
    }
    return key;
}

void KQSecurityContext::setSessionCipherKey(std::string_view text) {
    const auto key = keyFromText(text);
    std::lock_guard lock(m_mutex);
    // Key and flag change under one lock, so no cipher call sees the flag set without its key.
    m_key = key;
    m_hasKey = true;
}

std::array<uint8_t, KQSecurityContext::kKeyLength> KQSecurityContext::sessionKey() const {
    std::lock_guard lock(m_mutex);
    return m_key;
}

bool KQSecurityContext::hasSessionKey() const {
    std::lock_guard lock(m_mutex);
    return m_hasKey;
}

std::optional<Bytes> KQSecurityContext::rsaEncrypt(ByteView plaintext) const {
    if (m_settings.modulusHex.empty()) {
        KQ_LOG_ERROR("no trade server public key configured");
        return std::nullopt;
    }
    Error error;
    auto out = Crypto::rsaPublicEncrypt(plaintext, m_settings.modulusHex, m_settings.exponentHex, &error);
    if (!out) {
        KQ_LOG_ERROR("RSA encryption failed: {}", error.description);
    }
    return out;
}

std::optional<Bytes> KQSecurityContext::cipherEncrypt(ByteView plaintext) const {
    std::lock_guard lock(m_mutex);
    // The key array has contents from construction on, so only the flag tells whether a key was
    // loaded.
    if (!m_hasKey) {
        return std::nullopt;
    }
    return Crypto::tripleDesCbcEncrypt(plaintext, m_key, m_settings.iv);
}

std::optional<Bytes> KQSecurityContext::cipherDecrypt(ByteView ciphertext) const {
    std::lock_guard lock(m_mutex);
    if (!m_hasKey) {
        return std::nullopt;
    }
    return Crypto::tripleDesCbcDecrypt(ciphertext, m_key, m_settings.iv);
}

bool KQSecurityContext::cipherDecrypt(ByteView ciphertext, Bytes& out) const {
    std::lock_guard lock(m_mutex);
    if (!m_hasKey) {
        // Emptied so that a reused buffer cannot pass off the previous frame's plaintext as this
        // one's.
        out.clear();
        return false;
    }
    return Crypto::tripleDesCbcDecrypt(ciphertext, m_key, m_settings.iv, out);
}

}  // namespace kq
