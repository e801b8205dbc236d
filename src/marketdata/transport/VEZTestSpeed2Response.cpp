#include "marketdata/transport/VEZTestSpeed2Response.h"

#include "marketdata/messages/base/TransportConstants.h"
#include "platform/ByteReader.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <array>

namespace kq {

std::shared_ptr<VEZTestSpeed2Response> VEZTestSpeed2Response::objectWithData(ByteView frame) {
    if (frame.empty()) {
        return nullptr;
    }
    // Servers have sent this record short; what is missing reads as 0.
    std::array<uint8_t, kRecordSize> record{};
    std::copy_n(frame.begin(), std::min(frame.size(), record.size()), record.begin());
    ByteReader reader(record);
    reader.skip(4);
    if (reader.readInt16() != kFrameTypeSpeedReply) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<VEZTestSpeed2Response>(record);
    reply->m_netType = reader.readInt16();
    reply->m_userCount = reader.readInt32();
    reply->m_respTime = reader.readInt32();
    reply->m_total = reader.readInt32();
    reply->m_cpuRate = reader.readFloat();
    reply->m_memRate = reader.readFloat();
    return reply;
}

std::string VEZTestSpeed2Response::getNetTypeWithCode(int) const {
    switch (m_netType) {
    case 0:
        return "网通";
    case 1:
        return "电信";
    case -1:
        return "其他";
    default:
        return "不知道什么鬼";
    }
}

std::string VEZTestSpeed2Response::description() const {
    return fmt::format("用户网络类型:{}, 负载：{}, 响应时间：{}, 总分：{}, "
                       "CPU使用率：{:.3f}, 内存使用率：{:.3f}",
                       getNetTypeWithCode(), m_userCount, m_respTime, m_total, m_cpuRate, m_memRate);
}

}  // namespace kq
