#pragma once

#include "marketdata/messages/base/VEZBaseRequest.h"

#include <string>
#include <utility>

namespace kq {

// Carries the code of one channel subscription to the legacy proxy and the developer console, which turn it
// into an item channel request. It has no message type and no frame of its own; the subclass names the
// channel.
class RDSrequestRSSRequest : public VEZBaseRequest {
public:
    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }

private:
    std::string m_itemCode;
};

}  // namespace kq
