#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/history/CustomBlk.h"

namespace kq {

// The user's watchlist groups, joined from several packets by the protocol parser: a begin packet 30071
// announcing the number of groups (int16 at 40), then one packet 30072 per group (char[64] UTF-8 name at
// 42, int16 code count at 106, the codes joined with "," from 108 to the packet's end). The reply is
// finished when the last announced group is in.
//
// Lives only through appendData(), which the parser calls under its lock; nobody sees the reply before
// it is finished, so it keeps no lock of its own.
class VEZDownloadCustomBlkResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZDownloadCustomBlkResponse";
    static constexpr int16_t kBeginType = 30071;
    static constexpr int16_t kGroupType = 30072;
    static constexpr size_t kBeginSize = 42;
    static constexpr size_t kGroupSize = 108;

    // Always null: this reply is made empty and fed its packets.
    static std::shared_ptr<VEZDownloadCustomBlkResponse> objectWithData(ByteView frame);

    // True when the packet was taken in. A packet shorter than its length field or its fixed part, or of
    // another type, is refused, and the parser drops the reply gathered so far.
    bool appendData(ByteView frame) override;

    std::string description() const { return {}; }

    int16_t maxNumGroups() const { return m_maxNumGroups; }
    void setMaxNumGroups(int16_t maxNumGroups) { m_maxNumGroups = maxNumGroups; }
    int16_t groupsCount() const { return m_groupsCount; }
    void setGroupsCount(int16_t groupsCount) { m_groupsCount = groupsCount; }
    // The groups in arrival order.
    const std::vector<std::shared_ptr<CustomBlk>>& zxgArray() const { return m_zxgArray; }
    void setZxgArray(std::vector<std::shared_ptr<CustomBlk>> zxgArray) { m_zxgArray = std::move(zxgArray); }

private:
    bool appendBegin(ByteView frame);
    bool appendGroup(ByteView frame);

    int16_t m_maxNumGroups = 0;
    int16_t m_groupsCount = 0;
    std::vector<std::shared_ptr<CustomBlk>> m_zxgArray;
};

}  // namespace kq
