#pragma once

#include "trade/messages/BaseRes.h"

namespace kq {

// Whether this computer was released from the two-factor binding and, if not, why.
class KQUnbindDeviceRes : public BaseResOf<KQUnbindDeviceRes> {
public:
    static constexpr std::string_view kRoot = "unbind_response";

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override { readEnvelope(root, false); }
};

}  // namespace kq
