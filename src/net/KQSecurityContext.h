#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Bytes.h"

namespace kq {

// The key context of a broker trade server's encrypted link: the servers' RSA public key, which only
// ever encrypts the opening challenge, and the 3DES-CBC session cipher that every later frame goes
// through. Every encryption starts afresh from the fixed IV, so no cipher state carries from one frame
// to the next. Safe on any thread: one lock serialises key loads and cipher use.
//
// The public key and the IV are fixed by the brokers' servers, so they are settings: a process-wide
// default that a context copies when it is made. No public key is built in; until one is configured the
// RSA step fails.
class KQSecurityContext {
public:
    static constexpr size_t kKeyLength = 24;  // three single-DES keys
    static constexpr size_t kIvLength = 8;
    static constexpr std::string_view kDefaultExponentHex = "010001";  // 65537

    struct Settings {
        std::string modulusHex;  // 1024 bits as 256 hexadecimal digits; empty: none configured
        std::string exponentHex = std::string(kDefaultExponentHex);
        // The servers' fixed vector; like the key completion below, it is the byte positions themselves.
        std::array<uint8_t, kIvLength> iv{0, 1, 2, 3, 4, 5, 6, 7};
    };

    static Settings defaultSettings();
    static void setDefaultSettings(Settings settings);

    // With the default settings as they stand now.
    KQSecurityContext();
    explicit KQSecurityContext(Settings settings);
    KQSecurityContext(const KQSecurityContext&) = delete;
    KQSecurityContext& operator=(const KQSecurityContext&) = delete;

    // 24 characters of byte values 1 to 127, never 0, drawn from the secure random source; empty only if
    // that source fails.
    static std::string makeRandomKeyString();
    // The 3DES key a key text stands for: its bytes up to the first zero, at most 24; every position the
    // text does not reach holds its own index.
    static std::array<uint8_t, kKeyLength> keyFromText(std::string_view text);

    // Loads the session cipher with keyFromText(text).
    void setSessionCipherKey(std::string_view text);
    std::array<uint8_t, kKeyLength> sessionKey() const;
    // False until a session key has been loaded.
    bool hasSessionKey() const;
    const Settings& settings() const { return m_settings; }

    // PKCS#1 v1.5 with the servers' public key, one 128-byte block per 117 input bytes (1024-bit key).
    std::optional<Bytes> rsaEncrypt(ByteView plaintext) const;
    // 3DES-EDE3-CBC with PKCS#7 padding under the session key and the fixed IV: 1 to 8 bytes longer.
    std::optional<Bytes> cipherEncrypt(ByteView plaintext) const;
    // Checks and strips the padding; a wrong key shows as a failure in almost every case.
    std::optional<Bytes> cipherDecrypt(ByteView ciphertext) const;
    // The same into `out`, its room reused; false (`out` emptied) where the other gives nothing.
    bool cipherDecrypt(ByteView ciphertext, Bytes& out) const;

private:
    const Settings m_settings;

    mutable std::mutex m_mutex;
    std::array<uint8_t, kKeyLength> m_key{};  // guarded by m_mutex
    bool m_hasKey = false;                    // guarded by m_mutex
};

}  // namespace kq
