#pragma once

#include <functional>
#include <memory>

#include "devconsole/client/VEZServerDelegate.h"
#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq::devconsole {

// A pending multi-part reply: each frame is offered to the reply object, and `didFinishUnPacking` is told
// once, true when the object reports its end and false at the first frame it refuses.
class VEZServerUnpackingDelegate : public VEZServerDelegate {
public:
    using FinishHandle = std::function<void(bool finishedWell)>;

    explicit VEZServerUnpackingDelegate(std::shared_ptr<VEZBaseResponse> response)
        : m_response(std::move(response)) {}

    void receive(ByteView frame) override;

    const std::shared_ptr<VEZBaseResponse>& response() const { return m_response; }
    void setDidFinishUnPacking(FinishHandle handle) { m_didFinishUnPacking = std::move(handle); }

private:
    std::shared_ptr<VEZBaseResponse> m_response;
    FinishHandle m_didFinishUnPacking;
    bool m_ended = false;
};

}  // namespace kq::devconsole
