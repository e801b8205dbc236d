/*
 * Holds what requests share: the default session id, the queue key and the conversion of a session
 * id to a number. The default id is process-wide and guarded by a mutex, and each request copies
 * it when constructed. The queue key is built from the reply type and, while it lives, the sender.
 */
#include "marketdata/messages/base/VEZBaseRequest.h"

#include "marketdata/messages/base/VEZBaseResponse.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>

namespace kq {
namespace {

std::mutex g_sessionMutex;
std::string g_defaultSessionID(VEZBaseRequest::kDefaultSessionID);  // guarded by g_sessionMutex

}  // namespace

VEZBaseRequest::VEZBaseRequest() : VEZBaseRequest(std::weak_ptr<void>()) {}

// The id is copied here, so a later setDefaultSessionID leaves existing requests as they are.
VEZBaseRequest::VEZBaseRequest(std::weak_ptr<void> sender)
    : m_sessionID(defaultSessionID()), m_sender(std::move(sender)) {}

Bytes VEZBaseRequest::toData() const {
    return {};
}

std::string VEZBaseRequest::operationKey() const {
    // A reply type of 10016 gives 10015 here, so requests awaiting any part of one split reply
    // share a key.
    const int16_t rightType = VEZBaseResponse::responseType2RightType(m_responseType);
    if (const auto sender = m_sender.lock()) {
        return fmt::format("{}_{}", rightType, senderHash(sender.get()));
    }
    return fmt::format("{}", rightType);
}

std::string VEZBaseRequest::defaultSessionID() {
    // The copy is made under the lock; a returned reference could be read while another thread
    // replaces the string.
    std::lock_guard lock(g_sessionMutex);
    return g_defaultSessionID;
}

void VEZBaseRequest::setDefaultSessionID(std::string sessionID) {
    std::lock_guard lock(g_sessionMutex);
    g_defaultSessionID = std::move(sessionID);
}

long VEZBaseRequest::senderHash(const void* sender) {
    return static_cast<long>(reinterpret_cast<intptr_t>(sender));
}

// For example, " -12ab" gives -12: parsing stops at the first character that is not a digit.
int32_t VEZBaseRequest::sessionNumber(std::string_view sessionID) {
    size_t at = 0;
    while (at < sessionID.size() &&
           (sessionID[at] == ' ' || sessionID[at] == '\t' || sessionID[at] == '\n' || sessionID[at] == '\r' ||
            sessionID[at] == '\f' || sessionID[at] == '\v')) {
        ++at;
    }
    bool negative = false;
    if (at < sessionID.size() && (sessionID[at] == '+' || sessionID[at] == '-')) {
        negative = sessionID[at] == '-';
        ++at;
    }
    // Accumulated as a magnitude in 64 bits and clamped once it leaves the int32 range.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; at < sessionID.size() && sessionID[at] >= '0' && sessionID[at] <= '9'; ++at) {
        // Clamping at 2147483648 on each digit keeps the next multiplication far inside 64 bits,
        // however long the text.
        magnitude = std::min(kLimit, magnitude * 10 + (sessionID[at] - '0'));
    }
    if (negative) {
        return static_cast<int32_t>(-magnitude);
    }
    // The positive side ends one lower: "2147483648" gives 2147483647, while "-2147483648" keeps
    // its value above.
    return static_cast<int32_t>(std::min(magnitude, kLimit - 1));
}

}  // namespace kq
