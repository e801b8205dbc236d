#pragma once

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// The short free-text message about one security, type 11024 (56 bytes): pushed once a channel is open,
// and the reply to an items-data request of data type 8. The code and the text are UTF-8 fields that end
// at their first zero byte or at the field's end.
class RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse";
    static constexpr int16_t kType = 11024;
    static constexpr size_t kFrameSize = 56;
    static constexpr size_t kCodeSize = 11;
    static constexpr size_t kMessageSize = 39;

    // Null for a frame shorter than 56 bytes; the type is not tested. Bytes past the form are ignored.
    static std::shared_ptr<RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse> objectWithData(ByteView frame);

    // Absent when the field's bytes are not UTF-8.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> itemCode) { m_itemCode = std::move(itemCode); }
    const std::optional<std::string>& message() const { return m_message; }
    void setMessage(std::optional<std::string> message) { m_message = std::move(message); }

private:
    std::optional<std::string> m_itemCode;
    std::optional<std::string> m_message;
};

}  // namespace kq
