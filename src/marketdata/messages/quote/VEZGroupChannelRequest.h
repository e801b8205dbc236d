#pragma once

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace kq {

// A market (group) channel request of type 10005: the group's market letter and an action. Kept for the
// catalogue; nothing in the terminal sends it. `channelType` is not packed: bytes 8 to 11 are zero, as no
// sender has ever set it.
class VEZGroupChannelRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 10005;
    static constexpr size_t kFrameSize = 12;

    VEZGroupChannelRequest();

    Bytes toData() const override;

    const std::string& groupCode() const { return m_groupCode; }
    void setGroupCode(std::string groupCode) { m_groupCode = std::move(groupCode); }
    int8_t action() const { return m_action; }
    void setAction(int8_t action) { m_action = action; }
    int64_t channelType() const { return m_channelType; }
    void setChannelType(int64_t channelType) { m_channelType = channelType; }

private:
    std::string m_groupCode;
    int8_t m_action = 0;
    int64_t m_channelType = 0;
};

}  // namespace kq
