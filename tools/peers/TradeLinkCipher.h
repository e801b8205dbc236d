#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Bytes.h"

namespace kq::peers {

// The server's half of the trade link's cryptography, with OpenSSL alone: the RSA key pair whose public
// half the terminals carry, and the 3DES-EDE3-CBC session cipher (PKCS#7 padding, a fixed IV, a fresh
// start for every frame). A key text shorter than 24 bytes (it ends at a zero byte) is completed with each
// missing position's own index, as the terminals do.
class TradeLinkCipher {
public:
    static constexpr size_t kKeyLength = 24;
    static constexpr size_t kRsaBlock = 128;
    using Iv = std::array<uint8_t, 8>;
    static constexpr Iv kDefaultIv{0, 1, 2, 3, 4, 5, 6, 7};

    // A 1024-bit RSA key pair.
    class KeyPair {
    public:
        ~KeyPair();
        KeyPair(KeyPair&&) noexcept;
        KeyPair& operator=(KeyPair&&) noexcept;

        // A fresh pair.
        static std::optional<KeyPair> generate(std::string* error = nullptr);
        // From a PEM private key.
        static std::optional<KeyPair> fromPem(const std::string& pem, std::string* error = nullptr);
        // The pair kept in `path`: read when the file is there, else made and written there with mode 0600
        // (the private half never leaves that file). A file others may read is refused.
        static std::optional<KeyPair> loadOrCreate(const std::string& path, std::string* error = nullptr);

        std::string privatePem() const;
        // Upper-case hexadecimal of the public modulus (256 digits) and exponent ("010001").
        std::string modulusHex() const;
        std::string exponentHex() const;
        // PKCS#1 v1.5 decryption of one block; nothing when it does not decrypt.
        std::optional<Bytes> decrypt(ByteView block) const;

    private:
        struct Key;
        explicit KeyPair(std::unique_ptr<Key> key);
        std::unique_ptr<Key> m_key;
    };

    static std::optional<Bytes> encrypt(ByteView plaintext, const std::string& keyText, const Iv& iv);
    static std::optional<Bytes> decrypt(ByteView ciphertext, const std::string& keyText, const Iv& iv);
    // Encrypts whole blocks as they stand, without padding (for frames whose padding is meant to be wrong).
    static std::optional<Bytes> encryptRaw(ByteView blocks, const std::string& keyText, const Iv& iv);
    // 24 characters of 1..127 from the secure random source; empty when it fails.
    static std::string randomKeyText();
};

}  // namespace kq::peers
