#pragma once

#include "trade/messages/BaseRes.h"

namespace kq {

// The reply to a logout: the envelope only.
class ResLogout : public BaseResOf<ResLogout> {
public:
    static constexpr std::string_view kRoot = "logout_response";

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override { readEnvelope(root, false); }
};

}  // namespace kq
