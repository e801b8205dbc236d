/*
 * Gives requests their default session id and the key by which a newer request supersedes an older
 * one. The default is shared by the whole process and copied when a request is constructed, so a
 * later change reaches new requests only.
 */
#include "marketdata/transport/VEZBaseRequest.h"

#include "marketdata/transport/VEZBaseResponse.h"

#include <spdlog/fmt/fmt.h>

#include <cstdint>
#include <mutex>

namespace kq {
namespace {

std::mutex g_sessionMutex;
std::string g_defaultSessionID(VEZBaseRequest::kDefaultSessionID);  // guarded by g_sessionMutex

}  // namespace

VEZBaseRequest::VEZBaseRequest() : VEZBaseRequest(std::weak_ptr<void>()) {}

VEZBaseRequest::VEZBaseRequest(std::weak_ptr<void> sender)
    : m_sessionID(defaultSessionID()), m_sender(std::move(sender)) {}

Bytes VEZBaseRequest::toData() const {
    return {};
}

std::string VEZBaseRequest::operationKey() const {
    const int16_t rightType = VEZBaseResponse::responseType2RightType(m_responseType);
    if (const auto sender = m_sender.lock()) {
        // The address keeps equal requests of different senders apart. Once the sender is gone the
        // key shrinks to the bare type, so one request's key can change during its life.
        return fmt::format("{}_{}", rightType, senderHash(sender.get()));
    }
    return fmt::format("{}", rightType);
}

std::string VEZBaseRequest::defaultSessionID() {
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

}  // namespace kq
