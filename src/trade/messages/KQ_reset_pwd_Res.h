#pragma once

#include "trade/messages/BaseRes.h"

namespace kq {

// Whether the trade password was reset and, if not, why.
class KQ_reset_pwd_Res : public BaseResOf<KQ_reset_pwd_Res> {
public:
    static constexpr std::string_view kRoot = "reset_pwd_response";

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override { readEnvelope(root, false); }
};

}  // namespace kq
