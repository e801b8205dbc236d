/*
 * Pairs a request with its completion for the request queue, which uses the comparison here to
 * decide which invocations supersede or hold back one another.
 */
#include "marketdata/transport/VEZRequestInvocation.h"

#include "marketdata/messages/base/VEZBaseRequest.h"

#include <spdlog/fmt/fmt.h>

namespace kq {

std::shared_ptr<VEZRequestInvocation> VEZRequestInvocation::invocationWithRequest(
    std::shared_ptr<VEZBaseRequest> req, Completion completion) {
    return std::make_shared<VEZRequestInvocation>(Private(), std::move(req), std::move(completion));
}

VEZRequestInvocation::VEZRequestInvocation(Private, std::shared_ptr<VEZBaseRequest> req,
                                           Completion completion)
    : m_req(std::move(req)), m_completion(std::move(completion)) {}

bool VEZRequestInvocation::isEqualTo(const VEZRequestInvocation& other) const {
    // An invocation without a request equals nothing, not even itself, so it is neither superseded
    // nor held back.
    if (!m_req || !other.m_req) {
        return false;
    }
    return m_req->operationKey() == other.m_req->operationKey();
}

std::string VEZRequestInvocation::description() const {
    std::string sender = "(null)";
    int16_t responseType = 0;
    if (m_req) {
        // The sender is held weakly; once it is gone the text shows "(null)" but keeps the
        // response type.
        if (const auto owner = m_req->sender().lock()) {
            sender = fmt::format("{}", VEZBaseRequest::senderHash(owner.get()));
        }
        responseType = m_req->responseType();
    }
    return fmt::format("class:{}  type:{} tag:{}", sender, responseType, tag());
}

}  // namespace kq
