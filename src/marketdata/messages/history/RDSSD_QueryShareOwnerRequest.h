#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// The events of one share owner of one security over a date range, as the developer console asks for them,
// 95 bytes: head (message type 1: the server has given the query no type yet), the session id as an int32,
// the code (its first 8 bytes) in char[11], the owner's name (its first 8 bytes) in a 66-byte field, int32
// begin and end dates. Owner type and packet size are not sent.
class RDSSD_QueryShareOwnerRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 1;
    static constexpr size_t kFrameSize = 95;
    static constexpr size_t kItemCodeSize = 11;
    static constexpr size_t kOwnerNameSize = 66;
    // The server reads no more than this of the code and of the name.
    static constexpr size_t kSentTextSize = 8;

    RDSSD_QueryShareOwnerRequest();

    const std::string& ItemCode() const { return m_itemCode; }
    void setItemCode(std::string value) { m_itemCode = std::move(value); }
    const std::string& ShareOwnerName() const { return m_shareOwnerName; }
    void setShareOwnerName(std::string value) { m_shareOwnerName = std::move(value); }
    int16_t ShareOwnerType() const { return m_shareOwnerType; }
    void setShareOwnerType(int16_t value) { m_shareOwnerType = value; }
    int32_t BeginDate() const { return m_beginDate; }
    void setBeginDate(int32_t value) { m_beginDate = value; }
    int32_t EndDate() const { return m_endDate; }
    void setEndDate(int32_t value) { m_endDate = value; }
    int32_t pkgSize() const { return m_pkgSize; }
    void setPkgSize(int32_t value) { m_pkgSize = value; }

    // Texts are cut to whole characters within their 8 bytes.
    Bytes toData() const override;

private:
    std::string m_itemCode;
    std::string m_shareOwnerName;
    int16_t m_shareOwnerType = 0;
    int32_t m_beginDate = 0;
    int32_t m_endDate = 0;
    int32_t m_pkgSize = 0;
};

}  // namespace kq
