#pragma once

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "platform/Bytes.h"

#include <memory>
#include <vector>

namespace kq {

// Requests of one kind written as one, back to back: the server reads them in one go and answers them one
// after another, where each sent alone would wait out the send queue's pace and be answered apart. The
// group takes its type and reply type from its first part; it is queued and replaced as one request.
class VEZRequestGroup : public VEZBaseRequest {
public:
    explicit VEZRequestGroup(std::vector<std::shared_ptr<VEZBaseRequest>> parts);

    // Every part's frame, in order.
    Bytes toData() const override;
    const std::vector<std::shared_ptr<VEZBaseRequest>>& parts() const { return m_parts; }

private:
    std::vector<std::shared_ptr<VEZBaseRequest>> m_parts;
};

}  // namespace kq
