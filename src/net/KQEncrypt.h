#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "net/KQSecurityContext.h"
#include "platform/Bytes.h"

namespace kq {

// The client side of a broker trade server's encrypted link, as one object: the opening challenge, the
// check of the server's answer (which switches to the session key the server chose), and the 3DES data
// frames, the challenge pass that confirms the agreed key and the plain heartbeat. Frames carry the
// market-data head (int32 length, int16 type).
//
// Challenge record, 60 bytes, the plaintext of 31300 and of the decrypted 31301:
//   0 marker (uint32 LE) | 4 zero | 8 nonce, 24 chars | 32 session key, 24 chars | 56 marker
// In 31300 the key is the client's proposal, in 31301 the server's choice; the server echoes the nonce.
// One broker's servers expect a marker of their own in the challenge; every server answers with the common
// one, so the marker sent and the marker checked are kept apart.
//
// One link uses one object from one thread at a time; the key context serialises the crypto itself.
class KQEncrypt {
public:
    static constexpr int16_t kTypeChallenge = 31300;
    static constexpr int16_t kTypeServerAnswer = 31301;
    static constexpr int16_t kTypeChallengePass = 31302;
    static constexpr int16_t kTypeData = 31303;
    static constexpr int16_t kTypeHeartbeat = 10012;
    static constexpr size_t kRecordSize = 60;
    static constexpr size_t kNonceOffset = 8;
    static constexpr size_t kKeyOffset = 32;
    static constexpr size_t kTailMarkerOffset = 56;
    static constexpr size_t kChallengeFrameSize = 134;     // head and one 128-byte RSA block
    static constexpr size_t kChallengePassFrameSize = 70;  // head and the record under the session key
    // An answer body longer than this is refused: the record it carries is 64 bytes encrypted.
    static constexpr size_t kMaxAnswerBody = 1024;
    // The protocol constant at both ends of the record, in both directions; it must match the servers',
    // so it is a setting with this default.
    static constexpr uint32_t kDefaultMarker = 0x4345514B;  // "KQEC" as little-endian bytes

    // The marker that the challenge to the broker "ZJQ" carries instead; its answer still carries the
    // common one. A setting with this default, like the common marker.
    static constexpr uint32_t kDefaultZJQMarker = 0x4A5A514B;  // "KQZJ" as little-endian bytes

    static uint32_t defaultMarker();
    static void setDefaultMarker(uint32_t marker);
    static uint32_t defaultZJQMarker();
    static void setDefaultZJQMarker(uint32_t marker);

    // The default key-context settings and marker as they stand now.
    KQEncrypt();
    // `marker` is sent and checked.
    KQEncrypt(KQSecurityContext::Settings settings, uint32_t marker);
    // `sentMarker` goes into the challenge; answers are checked against `marker`.
    KQEncrypt(KQSecurityContext::Settings settings, uint32_t marker, uint32_t sentMarker);
    KQEncrypt(const KQEncrypt&) = delete;
    KQEncrypt& operator=(const KQEncrypt&) = delete;

    // The 31300 frame, 134 bytes, with a fresh nonce and proposed key; the session cipher now holds the
    // proposal. Empty when no public key is configured or the secure random source fails.
    Bytes challenge();
    // Checks a 31301 answer: it must decrypt under the current key, carry the marker at both ends and echo
    // the nonce sent. Then the server's key (up to its first zero byte) becomes the session key and the
    // answer's record is kept. A refused answer changes nothing.
    bool procCMSServerChallengeClient(ByteView frame);
    // The 31302 frame, 70 bytes: the record last sent or accepted, under the session cipher as it stands.
    // Empty before the first challenge.
    Bytes challengePass() const;
    // The 6-byte heartbeat: head only, never encrypted.
    static Bytes heartbeatFrame();
    // A 31303 frame around `plaintext`; nothing for no bytes.
    std::optional<Bytes> encrpt(ByteView plaintext);
    // The plaintext of a 31303 frame; nothing for another type, a frame without body, a head claiming
    // more bytes than `frame` holds, or a body that does not decrypt.
    std::optional<Bytes> decryptPkg(ByteView frame);
    // The same into `out`, its room reused from frame to frame; false (`out` emptied) where the other gives
    // nothing.
    bool decryptPkg(ByteView frame, Bytes& out);

    uint32_t marker() const { return m_marker; }
    uint32_t sentMarker() const { return m_sentMarker; }
    // The record last sent or accepted; empty before the first challenge.
    const Bytes& challengeRecord() const { return m_record; }
    const KQSecurityContext& context() const { return m_context; }
    KQSecurityContext& context() { return m_context; }

private:
    bool hasMarkers(ByteView record) const;

    KQSecurityContext m_context;
    const uint32_t m_marker;
    const uint32_t m_sentMarker;
    Bytes m_record;
};

}  // namespace kq
