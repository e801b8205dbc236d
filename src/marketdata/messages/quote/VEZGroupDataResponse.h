#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/model/records/ReportSnapShot.h"

namespace kq {

// The group data of one market group, in two readings chosen by the request that asked: plain (10004, 11
// bytes: head, the group letter, int32 date) or snapshot (10000: head, int32 record count at 6, then that
// many 159-byte ReportSnapShot records from 10).
class VEZGroupDataResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZGroupDataResponse";
    static constexpr int16_t kPlainReplyType = 10004;
    static constexpr int16_t kSnapShotReplyType = 10000;
    static constexpr size_t kPlainSize = 11;
    static constexpr size_t kSnapShotHeadSize = 10;

    using SnapShots = std::vector<std::shared_ptr<ReportSnapShot>>;

    // The plain reading.
    static std::shared_ptr<VEZGroupDataResponse> objectWithData(ByteView frame);
    // Null for a type other than the reading's, or when the frame is shorter than its fields or records
    // need. A count of 0 or less stands for no records.
    static std::shared_ptr<VEZGroupDataResponse> objectWithData(ByteView frame, bool isSnapShot);

    const std::optional<std::string>& groupCode() const { return m_groupCode; }
    void setGroupCode(std::optional<std::string> value) { m_groupCode = std::move(value); }
    int32_t date() const { return m_date; }
    void setDate(int32_t value) { m_date = value; }
    const SnapShots& snapShots() const { return m_snapShots; }
    void setSnapShots(SnapShots value) { m_snapShots = std::move(value); }

private:
    static std::shared_ptr<VEZGroupDataResponse> plainWithData(ByteView frame);
    static std::shared_ptr<VEZGroupDataResponse> snapShotWithData(ByteView frame);

    std::optional<std::string> m_groupCode;
    int32_t m_date = 0;
    SnapShots m_snapShots;
};

}  // namespace kq
