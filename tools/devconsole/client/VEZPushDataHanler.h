#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "platform/Bytes.h"

namespace kq::devconsole {

// One push subscription of the test client: every push frame the service reads is offered to every handler,
// and a handler passes on the parsed push only when it concerns its stock. `type` says what the handler
// was made for and filters nothing, so a handler passes on every push type of its stock.
class VEZPushDataHanler {
public:
    using Block = std::function<void(std::shared_ptr<VEZBaseResponse>)>;
    static constexpr std::string_view kMalformedMessage = "推送数据解析失败";

    // The push types a handler parses; any other is passed over.
    static const std::array<int16_t, 10>& parsedTypes();

    VEZPushDataHanler(int32_t type, std::string stockcode, Block success, Block failed);

    // One whole frame, head included.
    void handlePushData(ByteView frame) const;

    int32_t type() const { return m_type; }
    const std::string& stockcode() const { return m_stockcode; }

private:
    int32_t m_type;
    std::string m_stockcode;
    Block m_mVEZSuccessBlock;
    Block m_mVEZFailedBlock;
};

}  // namespace kq::devconsole
