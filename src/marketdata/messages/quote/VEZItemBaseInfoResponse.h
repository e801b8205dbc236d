#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/quote/PropsObject.h"

namespace kq {

// The base information of one security (31014): 13 unread bytes after the head, an int32 state at 19 (-1:
// no such security), an int32 body length L at 23, then from 27 the zero-terminated UTF-8 type and name
// texts, a mark byte, an int32 property count and that many pairs of zero-terminated texts (name, value).
class VEZItemBaseInfoResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZItemBaseInfoResponse";
    static constexpr int16_t kReplyType = 31014;
    static constexpr size_t kStateOffset = 19;
    static constexpr size_t kBodyLengthOffset = 23;
    static constexpr size_t kHeadSize = 27;
    // The servers' texts fit a 128-byte buffer with its terminator; a longer one is cut to whole characters
    // within it.
    static constexpr size_t kMaxTextSize = 127;
    static constexpr int32_t kNoSuchItem = -1;
    // The text a reply for an unknown code carries in `msg`.
    static constexpr std::string_view kNoSuchItemText = "无此证券代码";

    using Props = std::vector<PropsObject>;

    // Null for a frame of 5 bytes or fewer, for one that is shorter than its declared body, and for one
    // whose texts, mark, count or property pairs run past its end. A frame of any type is read the same way.
    // For an unknown code, a reply that carries only `msg`.
    static std::shared_ptr<VEZItemBaseInfoResponse> objectWithData(ByteView frame);

    const std::optional<std::string>& typeText() const { return m_type; }
    void setTypeText(std::optional<std::string> value) { m_type = std::move(value); }
    const std::optional<std::string>& name() const { return m_name; }
    void setName(std::optional<std::string> value) { m_name = std::move(value); }
    uint8_t mark() const { return m_mark; }
    void setMark(uint8_t value) { m_mark = value; }
    const Props& props() const { return m_props; }
    void setProps(Props value) { m_props = std::move(value); }

private:
    std::optional<std::string> m_type;
    std::optional<std::string> m_name;
    uint8_t m_mark = 0;
    Props m_props;
};

}  // namespace kq
