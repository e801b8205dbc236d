#pragma once

#include <memory>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// Night-session status, 10049: the int32 at offset 6 is 1 or more while the night session is open.
class VEZ_NightTrade_Status_Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_NightTrade_Status_Response";
    static constexpr size_t kSize = 10;

    // Null under 10 bytes.
    static std::shared_ptr<VEZ_NightTrade_Status_Response> objectWithData(ByteView frame);

    bool isNightTrade() const { return m_nightTrade; }
    void setNightTrade(bool nightTrade) { m_nightTrade = nightTrade; }

private:
    bool m_nightTrade = false;
};

}  // namespace kq
