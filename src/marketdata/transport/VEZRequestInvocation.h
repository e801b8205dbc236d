#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/Bytes.h"

namespace kq {

class VEZBaseRequest;
class VEZBaseResponse;

// What an asynchronous request of the legacy session ends with: nothing (superseded, cancelled, timed
// out or the link down), the reply frame of a plain request, or the reply an unpack request assembled.
using VEZRequestResult = std::variant<std::monostate, Bytes, std::shared_ptr<VEZBaseResponse>>;

// The reply frame a result holds, or nothing.
inline std::optional<Bytes> frameOf(const VEZRequestResult& result) {
    if (const auto* frame = std::get_if<Bytes>(&result)) {
        return *frame;
    }
    return std::nullopt;
}

// The assembled reply a result holds, or null.
inline std::shared_ptr<VEZBaseResponse> replyOf(const VEZRequestResult& result) {
    if (const auto* reply = std::get_if<std::shared_ptr<VEZBaseResponse>>(&result)) {
        return *reply;
    }
    return nullptr;
}

// One asynchronous request on its way through the legacy request queue: the request, the caller's
// completion, which start handler runs it, its state, and the done handler the queue installs. The
// queue changes the state under its own lock; the state reads atomically for anyone else.
class VEZRequestInvocation {
    struct Private {
        explicit Private() = default;
    };

public:
    enum Type : int16_t {
        kTypeUnpack = 0,  // run by the queue's StartRequest
        kTypePlain = 1,   // run by StartRequest2
    };
    enum Tag : int16_t {
        kTagHeldBack = -1,  // an equal request is in flight
        kTagWaiting = 0,
        kTagStarted = 1,
        kTagDone = 2,
    };
    using Completion = std::function<void(const VEZRequestResult& result)>;

    static std::shared_ptr<VEZRequestInvocation> invocationWithRequest(std::shared_ptr<VEZBaseRequest> req,
                                                                       Completion completion);
    VEZRequestInvocation(Private, std::shared_ptr<VEZBaseRequest> req, Completion completion);
    VEZRequestInvocation(const VEZRequestInvocation&) = delete;
    VEZRequestInvocation& operator=(const VEZRequestInvocation&) = delete;

    // Equal when their requests' operation keys are: the normalised reply type, and the sender's hash
    // when there is a sender.
    bool isEqualTo(const VEZRequestInvocation& other) const;
    // "class:<sender>  type:<responseType> tag:<tag>"; a weak sender carries no class, so its hash stands
    // in for it ("(null)" without one).
    std::string description() const;

    int16_t type() const { return m_type; }
    void setType(int16_t type) { m_type = type; }
    int16_t tag() const { return m_tag; }
    void setTag(int16_t tag) { m_tag = tag; }
    const std::shared_ptr<VEZBaseRequest>& req() const { return m_req; }
    const Completion& completion() const { return m_completion; }
    // Called by whoever ran the request, once, after the completion.
    const std::function<void()>& didInvocation() const { return m_didInvocation; }
    void setDidInvocation(std::function<void()> done) { m_didInvocation = std::move(done); }

private:
    std::atomic<int16_t> m_type{kTypeUnpack};
    std::atomic<int16_t> m_tag{kTagWaiting};
    const std::shared_ptr<VEZBaseRequest> m_req;
    const Completion m_completion;
    std::function<void()> m_didInvocation;
};

}  // namespace kq
