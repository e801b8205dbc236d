#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "peers/MarketDataPeer.h"
#include "platform/Bytes.h"

namespace kq::peers {

// A broker trade server's end of the encrypted link, for tests, on 127.0.0.1. At start it makes a fresh
// 1024-bit RSA key pair (nothing is committed); the client gets the public half through modulusHex().
// Written from the byte tables with OpenSSL alone, never with the client's code:
//   31300 in:  head (134, 31300), one 128-byte PKCS#1 v1.5 block holding the 60-byte record
//              marker u32 LE | 0 u32 | nonce 24 | proposed key 24 | marker u32 LE
//   31301 out: head, the record 3DES-EDE3-CBC/PKCS#7 under the proposed key: the marker, the nonce
//              echoed, the server's own 24-character key
//   31303 in:  head, a payload under the server's key; answered by a 31303 holding "ack:" + payload
// A 3DES key text shorter than 24 bytes (it ends at a zero byte) is completed with each missing
// position's own index.
class TradeChallengePeer {
public:
    static constexpr int16_t kTypeChallenge = 31300;
    static constexpr int16_t kTypeServerAnswer = 31301;
    static constexpr int16_t kTypeData = 31303;
    static constexpr const char* kAckPrefix = "ack:";

    TradeChallengePeer();
    ~TradeChallengePeer();
    TradeChallengePeer(const TradeChallengePeer&) = delete;
    TradeChallengePeer& operator=(const TradeChallengePeer&) = delete;

    // Makes the key pair and listens. Once only.
    bool start(std::string* error = nullptr);
    uint16_t port() const { return m_peer.port(); }
    std::string host() const { return m_peer.host(); }
    // Upper-case hexadecimal of the public key's modulus (256 digits) and exponent.
    std::string modulusHex() const;
    std::string exponentHex() const;

    // --- protocol constants and faults (before the client's challenge) ---
    void setMarker(uint32_t marker);
    void setIv(std::array<uint8_t, 8> iv);
    // The key the answer carries; by default 24 fresh characters of 1..127 per challenge.
    void setServerKey(std::optional<std::string> key);
    // The answer echoes a nonce with its first byte changed.
    void setTamperNonce(bool tamper);
    // The answer goes out with this type instead of 31301.
    void setAnswerType(int16_t type);

    // --- what happened (any thread) ---
    // The record the last challenge carried, as decrypted; empty before one arrived or when it failed.
    Bytes challengeRecord() const;
    // The key the last answer carried.
    std::string serverKey() const;
    // The bodies of the 31303 frames received, still encrypted, and what they decrypted to (empty when
    // they did not).
    std::vector<Bytes> dataCiphertexts() const;
    std::vector<Bytes> dataPlaintexts() const;
    MarketDataPeer& peer() { return m_peer; }

    // 3DES-EDE3-CBC with PKCS#7 under `keyText` completed to 24 bytes; empty on failure.
    static Bytes encrypt(ByteView plaintext, const std::string& keyText, const std::array<uint8_t, 8>& iv);
    static std::optional<Bytes> decrypt(ByteView ciphertext, const std::string& keyText,
                                        const std::array<uint8_t, 8>& iv);

private:
    struct Keys;

    std::vector<Bytes> answerChallenge(const MarketDataPeer::Frame& frame);
    std::vector<Bytes> answerData(const MarketDataPeer::Frame& frame);

    MarketDataPeer m_peer;
    std::unique_ptr<Keys> m_keys;  // set by start(), then read only

    mutable std::mutex m_mutex;
    uint32_t m_marker = 0x4345514B;                       // guarded by m_mutex
    std::array<uint8_t, 8> m_iv{0, 1, 2, 3, 4, 5, 6, 7};  // guarded by m_mutex
    std::optional<std::string> m_fixedServerKey;          // guarded by m_mutex
    bool m_tamperNonce = false;                           // guarded by m_mutex
    int16_t m_answerType = kTypeServerAnswer;             // guarded by m_mutex
    Bytes m_challengeRecord;                              // guarded by m_mutex
    std::string m_serverKey;                              // guarded by m_mutex
    std::vector<Bytes> m_dataCiphertexts;                 // guarded by m_mutex
    std::vector<Bytes> m_dataPlaintexts;                  // guarded by m_mutex
};

}  // namespace kq::peers
