#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// The short-selling figures of one security, as the developer console asks for them, 95 bytes: head (message
// type 1: the server has given the query no type yet), the session id as an int32, the code (its first 8
// bytes) in char[11], 74 zero bytes. The packet size is not sent.
class RDSSS_QueryShortSellingRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 1;
    static constexpr size_t kFrameSize = 95;
    static constexpr size_t kItemCodeSize = 11;
    // The server reads no more than this of the code.
    static constexpr size_t kSentCodeSize = 8;

    RDSSS_QueryShortSellingRequest();

    const std::string& ItemCode() const { return m_itemCode; }
    void setItemCode(std::string value) { m_itemCode = std::move(value); }
    int32_t pkgSize() const { return m_pkgSize; }
    void setPkgSize(int32_t value) { m_pkgSize = value; }

    Bytes toData() const override;

private:
    std::string m_itemCode;
    int32_t m_pkgSize = 0;
};

}  // namespace kq
