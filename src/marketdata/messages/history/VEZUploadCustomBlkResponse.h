#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// The server's answer to a watchlist upload (30076): the 40-byte custom-block head, of which only the
// passport echo at offset 10 is read.
class VEZUploadCustomBlkResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZUploadCustomBlkResponse";
    static constexpr int16_t kType = 30076;

    // Null for no bytes or another type. A short reply is read as if zero-filled to 40 bytes.
    static std::shared_ptr<VEZUploadCustomBlkResponse> objectWithData(ByteView frame);

    std::string description() const { return {}; }

    // Absent when the echo is not valid UTF-8.
    const std::optional<std::string>& usePassport() const { return m_usePassport; }
    void setUsePassport(std::optional<std::string> usePassport) { m_usePassport = std::move(usePassport); }

private:
    std::optional<std::string> m_usePassport;
};

}  // namespace kq
