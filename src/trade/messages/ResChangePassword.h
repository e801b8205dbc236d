#pragma once

#include "trade/messages/BaseRes.h"

namespace kq {

// The reply to a password change: the envelope only.
class ResChangePassword : public BaseResOf<ResChangePassword> {
public:
    static constexpr std::string_view kRoot = "change_password_response";

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override { readEnvelope(root, false); }
};

}  // namespace kq
