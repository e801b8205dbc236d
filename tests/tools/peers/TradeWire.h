/*
 * Builds and parses trade-link packets and drives them over a loopback socket, so a test can play
 * the terminal. Link::open runs the handshake in fixed order: an RSA-encrypted challenge carrying
 * a nonce and a proposed key, an answer decrypted with that key, then the answer sent back under
 * the session key it contained. After that, request and next exchange documents wrapped twice, an
 * inner head inside Triple-DES inside an outer frame. The session key in Link is the state both
 * directions share, so neither works before open has succeeded.
 */
#pragma once

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <poll.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Bytes.h"

namespace kq::test {

// The terminal's end of the trade link, spelled out from the byte tables with OpenSSL and plain sockets,
// sharing nothing with the server it talks to.
namespace tradewire {

// This tag is the default for the challenge and the one the answer must carry, even when open was
// given another tag to send.
inline constexpr uint32_t kCommonTag = 0x4345514B;
inline constexpr uint32_t kZjqTag = 0x4A5A514B;
// Each des3 call starts afresh from this vector, so no cipher state carries over from one frame to
// the next.
inline constexpr std::array<uint8_t, 8> kIv{0, 1, 2, 3, 4, 5, 6, 7};

// Writes in place and never grows the buffer: offset + width must already fit. The value 0x0102
// with width 2 is stored as 02 01.
inline void putLe(Bytes& bytes, size_t offset, uint64_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}
// There is no bounds check, so callers confirm the size first; width may be at most 8.
inline uint64_t getLe(ByteView bytes, size_t offset, size_t width) {
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) value |= uint64_t{bytes[offset + i]} << (8 * i);
    return value;
}

// The length field counts its own 6-byte head: a 3-byte body is announced as 9.
inline Bytes frame(uint16_t type, ByteView body) {
    Bytes out(6);
    putLe(out, 0, body.size() + 6, 4);
    putLe(out, 4, type, 2);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Carries two lengths that must agree: a 5-character document gives a total of 15 and a document
// size of 5, which is what Link::next checks on the way back.
inline Bytes inner(uint16_t type, std::string_view document) {
    Bytes out(10);
    putLe(out, 0, document.size() + 10, 4);
    putLe(out, 4, type, 2);
    putLe(out, 6, document.size(), 4);
    out.insert(out.end(), document.begin(), document.end());
    return out;
}

// Yields 24 characters from 1 to 127. Zero is skipped and drawn again, so the text holds no NUL
// and fills a des3 key exactly.
inline std::string randomChars() {
    std::string text;
    while (text.size() < 24) {
        unsigned char byte = 0;
        RAND_bytes(&byte, 1);
        if ((byte & 0x7f) != 0) text.push_back(static_cast<char>(byte & 0x7f));
    }
    return text;
}

inline std::optional<Bytes> des3(ByteView input, std::string_view keyText, bool encrypt, bool padding = true) {
    std::array<uint8_t, 24> key{};
    // A short key is filled up with each missing position's own index: 22 characters are followed
    // by the bytes 22 and 23. Characters past the 24th are ignored.
    for (size_t i = 0; i < 24; ++i) key[i] = i < keyText.size() ? static_cast<uint8_t>(keyText[i]) : uint8_t(i);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                           EVP_CIPHER_CTX_free);
    EVP_CipherInit_ex(context.get(), EVP_des_ede3_cbc(), nullptr, key.data(), kIv.data(), encrypt ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(context.get(), padding ? 1 : 0);
    // Padding adds at most one 8-byte block (60 bytes become 64), so 16 spare bytes are enough.
    Bytes out(input.size() + 16);
    int n = 0;
    int last = 0;
    // Decryption fails here on a wrong key's bad padding or a length that is no multiple of 8. The
    // error queue is emptied so that later OpenSSL calls do not report this failure.
    if (EVP_CipherUpdate(context.get(), out.data(), &n, input.data(), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out.data() + n, &last) != 1) {
        ERR_clear_error();
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(n + last));
    return out;
}

// PKCS#1 v1.5 under the public key given as modulus hex and exponent 65537.
inline Bytes rsaEncrypt(ByteView input, const std::string& modulusHex) {
    BIGNUM* n = nullptr;
    BN_hex2bn(&n, modulusHex.c_str());
    BIGNUM* e = nullptr;
    BN_hex2bn(&e, "010001");
    OSSL_PARAM_BLD* build = OSSL_PARAM_BLD_new();
    // The builder refers to the numbers until OSSL_PARAM_BLD_to_param has run, so n and e must
    // stay alive at least that long.
    OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_N, n);
    OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_E, e);
    OSSL_PARAM* params = OSSL_PARAM_BLD_to_param(build);
    EVP_PKEY_CTX* fromData = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
    EVP_PKEY* key = nullptr;
    EVP_PKEY_fromdata_init(fromData);
    EVP_PKEY_fromdata(fromData, &key, EVP_PKEY_PUBLIC_KEY, params);
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr);
    EVP_PKEY_encrypt_init(context);
    EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING);
    // Room for a modulus of up to 2048 bits. When encryption fails the result is empty rather than
    // an error.
    Bytes out(256);
    size_t length = out.size();
    if (EVP_PKEY_encrypt(context, out.data(), &length, input.data(), input.size()) != 1) length = 0;
    out.resize(length);
    EVP_PKEY_CTX_free(context);
    EVP_PKEY_free(key);
    EVP_PKEY_CTX_free(fromData);
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(build);
    BN_free(n);
    BN_free(e);
    return out;
}

// Layout: tag at 0, four zero bytes, nonce at 8, key at 32, tag again at 56. Nonce and key must
// each hold at least 24 bytes, since the copies do not check.
inline Bytes record(uint32_t tag, std::string_view nonce, std::string_view key) {
    Bytes out(60, 0);
    putLe(out, 0, tag, 4);
    std::memcpy(out.data() + 8, nonce.data(), 24);
    std::memcpy(out.data() + 32, key.data(), 24);
    putLe(out, 56, tag, 4);
    return out;
}

// A blocking loopback socket with time-outs.
class Client {
public:
    explicit Client(uint16_t port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Client() { ::close(m_fd); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool connected() const { return m_connected; }
    bool send(ByteView bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            // The kernel may take only part of the data, hence the loop. MSG_NOSIGNAL turns a
            // closed peer into a false return instead of a SIGPIPE that would end the test
            // process.
            const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }
    // Exactly `count` bytes, or nothing when the time runs out or the peer closes first.
    std::optional<Bytes> read(size_t count, std::chrono::milliseconds timeout) {
        // One deadline covers all the pieces, so a peer that trickles bytes cannot stretch the
        // wait.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        Bytes out;
        while (out.size() < count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // Must come before poll, which takes a negative time-out as waiting forever.
            if (left.count() <= 0) return std::nullopt;
            pollfd poller{m_fd, POLLIN, 0};
            if (::poll(&poller, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
            uint8_t buffer[65536];
            // Asking for no more than is still missing leaves the next frame's bytes in the
            // socket.
            const ssize_t n = ::recv(m_fd, buffer, std::min(sizeof buffer, count - out.size()), 0);
            if (n <= 0) {
                m_eof = true;
                return std::nullopt;
            }
            out.insert(out.end(), buffer, buffer + n);
        }
        return out;
    }
    // One link frame, head included.
    std::optional<Bytes> readFrame(std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        // Head and body each get the full time-out, so a frame may take up to twice as long.
        auto head = read(6, timeout);
        if (!head) return std::nullopt;
        const size_t length = getLe(*head, 0, 4);
        // An implausible length returns the bare head, so the caller still sees the type; it also
        // keeps length - 6 from wrapping below zero.
        if (length < 6 || length > (1u << 20)) return head;
        auto body = read(length - 6, timeout);
        if (!body) return std::nullopt;
        head->insert(head->end(), body->begin(), body->end());
        return head;
    }
    // Whether the server closed the connection within the time (what it sends meanwhile is dropped).
    bool waitClosed(std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!m_eof) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd poller{m_fd, POLLIN, 0};
            if (::poll(&poller, 1, static_cast<int>(left.count())) <= 0) return false;
            uint8_t buffer[65536];
            if (::recv(m_fd, buffer, sizeof buffer, 0) <= 0) m_eof = true;
        }
        return true;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
    bool m_eof = false;
};

// A client through the handshake: challenge, answer checked, challenge pass.
struct Link {
    // Held by pointer because Client can be neither copied nor moved, while open returns Link by
    // value.
    std::unique_ptr<Client> client;
    std::string key{};  // the agreed session key
    Bytes answer{};     // the 31301 record as decrypted

    static std::optional<Link> open(uint16_t port, const std::string& modulusHex, uint32_t tag = kCommonTag) {
        Link link{std::make_unique<Client>(port)};
        const std::string nonce = randomChars();
        const std::string proposed = randomChars();
        if (!link.client->send(frame(31300, rsaEncrypt(record(tag, nonce, proposed), modulusHex)))) {
            return std::nullopt;
        }
        const auto answerFrame = link.client->readFrame();
        if (!answerFrame || getLe(*answerFrame, 4, 2) != 31301) return std::nullopt;
        const auto answer = des3(ByteView(*answerFrame).subspan(6), proposed, false);
        // The size check makes the fixed offsets below valid.
        if (!answer || answer->size() != 60) return std::nullopt;
        if (getLe(*answer, 0, 4) != kCommonTag || getLe(*answer, 56, 4) != kCommonTag) return std::nullopt;
        // The echoed nonce ties the answer to this very challenge.
        if (std::string(answer->begin() + 8, answer->begin() + 32) != nonce) return std::nullopt;
        link.key.assign(answer->begin() + 32, answer->begin() + 56);
        link.answer = *answer;
        if (!link.client->send(frame(31302, *des3(*answer, link.key, true)))) return std::nullopt;
        return link;
    }

    // True means only that the bytes were handed to the socket; the reply is fetched with next.
    bool request(std::string_view document) {
        return client->send(frame(31303, *des3(inner(51000, document), key, true)));
    }

    // The next 31303 opened: inner type and document; nothing when none came or it did not decrypt.
    struct Inner {
        uint16_t type = 0;
        std::string document;
    };
    std::optional<Inner> next(std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        const auto packet = client->readFrame(timeout);
        // A frame of another type is consumed and lost, not kept for a later call.
        if (!packet || getLe(*packet, 4, 2) != 31303) return std::nullopt;
        const auto plain = des3(ByteView(*packet).subspan(6), key, false);
        if (!plain || plain->size() < 10) return std::nullopt;
        const size_t n = getLe(*plain, 6, 4);
        if (getLe(*plain, 0, 4) != plain->size() || n != plain->size() - 10) return std::nullopt;
        return Inner{static_cast<uint16_t>(getLe(*plain, 4, 2)), std::string(plain->begin() + 10, plain->end())};
    }
};

}  // namespace tradewire
}  // namespace kq::test
