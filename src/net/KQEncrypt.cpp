/*
 * Drives the client's half of the key agreement and then wraps and unwraps data frames, leaving
 * all cryptography to the key context. The order is challenge(), procCMSServerChallengeClient() on
 * the reply, challengePass(), then encrpt() and decryptPkg(). The steps share the kept record and
 * the context's session key: challenge() fills both, an accepted answer replaces both, and the
 * pass encrypts the one under the other.
 */
#include "net/KQEncrypt.h"

#include "net/FrameConstants.h"
#include "net/MarketDataFrame.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Log.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace kq {
namespace {

// Read only when an object is constructed: a later change leaves existing objects with the markers
// they copied.
std::atomic<uint32_t> g_defaultMarker{KQEncrypt::kDefaultMarker};
std::atomic<uint32_t> g_defaultZJQMarker{KQEncrypt::kDefaultZJQMarker};

// The body of a frame whose head is of `type` and claims no more bytes than `frame` holds; a head length
// beyond the bytes given is a truncated or forged frame, never a reason to read past them.
std::optional<ByteView> trustedBody(ByteView frame, int16_t type) {
    const auto head = MarketDataFrame::readHead(frame);
    // The lower bound also turns away negative lengths before the cast to size_t would make them
    // huge. Bytes beyond the head's length are ignored: a length of 70 in an 80-byte view gives
    // the 64 bytes from offset 6. The result points into `frame` and must not outlive it.
    if (!head || head->type != type || head->length <= static_cast<int32_t>(kFrameHeadSize) ||
        static_cast<size_t>(head->length) > frame.size()) {
        return std::nullopt;
    }
    return frame.subspan(kFrameHeadSize, static_cast<size_t>(head->length) - kFrameHeadSize);
}

}  // namespace

uint32_t KQEncrypt::defaultMarker() {
    return g_defaultMarker;
}

void KQEncrypt::setDefaultMarker(uint32_t marker) {
    g_defaultMarker = marker;
}

uint32_t KQEncrypt::defaultZJQMarker() {
    return g_defaultZJQMarker;
}

void KQEncrypt::setDefaultZJQMarker(uint32_t marker) {
    g_defaultZJQMarker = marker;
}

KQEncrypt::KQEncrypt() : KQEncrypt(KQSecurityContext::defaultSettings(), defaultMarker()) {}

KQEncrypt::KQEncrypt(KQSecurityContext::Settings settings, uint32_t marker)
    : KQEncrypt(std::move(settings), marker, marker) {}

KQEncrypt::KQEncrypt(KQSecurityContext::Settings settings, uint32_t marker, uint32_t sentMarker)
    : m_context(std::move(settings)), m_marker(marker), m_sentMarker(sentMarker) {}

Bytes KQEncrypt::challenge() {
    const std::string nonce = KQSecurityContext::makeRandomKeyString();
    const std::string proposal = KQSecurityContext::makeRandomKeyString();
    if (nonce.empty() || proposal.empty()) {
        return {};
    }
    // The writes add up to 4 + 4 + 24 + 24 + 4 = 60 bytes and must keep this order, as the offsets
    // used on the answer rely on it.
    ByteWriter record(kRecordSize);
    record.writeUInt32(m_sentMarker);
    record.writeUInt32(0);
    record.writeBytes(asBytes(nonce));
    record.writeBytes(asBytes(proposal));
    record.writeUInt32(m_sentMarker);

    const auto block = m_context.rsaEncrypt(record.data());
    if (!block) {
        return {};
    }
    // Key and record change only once the RSA step has succeeded, so a failed challenge leaves the
    // previous pair matching.
    m_context.setSessionCipherKey(proposal);
    m_record = record.take();
    return MarketDataFrame::make(kTypeChallenge, *block);
}

bool KQEncrypt::procCMSServerChallengeClient(ByteView frame) {
    const auto body = trustedBody(frame, kTypeServerAnswer);
    // Without a full record there is no nonce to compare with, so an answer that comes before any
    // challenge is refused here.
    if (!body || body->size() > kMaxAnswerBody || m_record.size() != kRecordSize) {
        return false;
    }
    const auto answer = m_context.cipherDecrypt(*body);
    // The size test must come before hasMarkers(), which slices the record without checking its
    // length.
    if (!answer || answer->size() < kRecordSize || !hasMarkers(*answer)) {
        KQ_LOG_WARN("trade server answer refused");
        return false;
    }
    const ByteView sentNonce = ByteView(m_record).subspan(kNonceOffset, KQSecurityContext::kKeyLength);
    const ByteView echoedNonce = ByteView(*answer).subspan(kNonceOffset, KQSecurityContext::kKeyLength);
    if (!std::equal(sentNonce.begin(), sentNonce.end(), echoedNonce.begin(), echoedNonce.end())) {
        KQ_LOG_WARN("trade server answer carries another nonce");
        return false;
    }
    m_context.setSessionCipherKey(
        asText(ByteView(*answer).subspan(kKeyOffset, KQSecurityContext::kKeyLength)));
    // Only the first 60 bytes are kept, even from a longer answer, because challengePass() accepts
    // a record of exactly that size.
    m_record.assign(answer->begin(), answer->begin() + kRecordSize);
    return true;
}

Bytes KQEncrypt::challengePass() const {
    if (m_record.size() != kRecordSize) {
        return {};
    }
    // Padding takes the 60 bytes to 64, and the head makes 70.
    const auto ciphertext = m_context.cipherEncrypt(m_record);
    return ciphertext ? MarketDataFrame::make(kTypeChallengePass, *ciphertext) : Bytes{};
}

Bytes KQEncrypt::heartbeatFrame() {
    return MarketDataFrame::make(kTypeHeartbeat);
}

std::optional<Bytes> KQEncrypt::encrpt(ByteView plaintext) {
    if (plaintext.empty()) {
        return std::nullopt;
    }
    const auto ciphertext = m_context.cipherEncrypt(plaintext);
    if (!ciphertext) {
        return std::nullopt;
    }
    Bytes frame = MarketDataFrame::make(kTypeData, *ciphertext);
    // make() reports a body too long for the head's length by an empty frame, which becomes
    // nothing here.
    if (frame.empty()) {
        return std::nullopt;
    }
    return frame;
}

std::optional<Bytes> KQEncrypt::decryptPkg(ByteView frame) {
    const auto body = trustedBody(frame, kTypeData);
    if (!body) {
        return std::nullopt;
    }
    return m_context.cipherDecrypt(*body);
}

bool KQEncrypt::decryptPkg(ByteView frame, Bytes& out) {
    const auto body = trustedBody(frame, kTypeData);
    if (!body) {
        out.clear();
        return false;
    }
    return m_context.cipherDecrypt(*body, out);
}

// Needs at least 60 bytes. Compares with the marker to check, not the one sent, which may differ.
bool KQEncrypt::hasMarkers(ByteView record) const {
    ByteReader head(record.subspan(0, 4));
    ByteReader tail(record.subspan(kTailMarkerOffset, 4));
    return head.readUInt32() == m_marker && tail.readUInt32() == m_marker;
}

}  // namespace kq
