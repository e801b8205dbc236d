#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/history/RDSSHORTSELLINGResponse.h"

namespace kq {

// The short-selling figures the console asked for: a 26-byte head (15 unread bytes, the int32 record count
// at 21, an unread byte), that many 49-byte records, 4 closing bytes that nothing reads.
class RDSSS_QueryShortSellingResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSSS_QueryShortSellingResponse";
    static constexpr size_t kHeadSize = 26;
    static constexpr size_t kCountOffset = 21;
    static constexpr size_t kClosingSize = 4;

    using Records = std::vector<std::shared_ptr<RDSSHORTSELLINGResponse>>;

    // Null for a negative count, or when the frame is shorter than its head, its records and the closing
    // bytes.
    static std::shared_ptr<RDSSS_QueryShortSellingResponse> objectWithData(ByteView frame);

    const Records& arry() const { return m_arry; }
    void setArry(Records value) { m_arry = std::move(value); }

    std::string description() const { return {}; }

private:
    Records m_arry;
};

}  // namespace kq
