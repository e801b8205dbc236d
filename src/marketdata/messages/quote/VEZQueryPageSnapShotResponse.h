#pragma once

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/quote/tagPAGESNAPSHOT.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/SnapShotInternet_BlockIndex.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// One page of a page-snapshot reply: the echoed 86-byte head, then head.pageCount rows whose layout the
// reply type names: 18002 plain rows (139 bytes), 19006 rows with the share-in-market percentage (143),
// 18016 rows with the 8-value finance trailer (171), 18018 rows with the 9-value trailer (175) and 18020
// sector-index rows with breadth and money flow (218). A frame too short for its announced rows, or of
// another type, gives no reply: screens keep their previous page rather than show part of one.
class VEZQueryPageSnapShotResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZQueryPageSnapShotResponse";

    static constexpr int16_t kTypePlain = 18002;
    static constexpr int16_t kTypeShareInMarket = 19006;
    static constexpr int16_t kTypeFinance = 18016;
    static constexpr int16_t kTypeFinanceTicks = 18018;
    static constexpr int16_t kTypeBlockIndex = 18020;

    // Bytes per row of a reply type; nothing for a type this class does not read.
    static std::optional<size_t> rowStride(int16_t replyType);

    static std::shared_ptr<VEZQueryPageSnapShotResponse> objectWithData(ByteView frame);

    // The echoed head, for VEZQueryPageSnapShotRequest::isEqualToHead().
    const tagPAGESNAPSHOT* getHead() const { return &m_head; }

    // Rows of 18002, 19006, 18016 and 18018 in frame order; unset for 18020.
    const std::optional<std::vector<std::shared_ptr<SnapShotInternet>>>& snapShots() const {
        return m_snapShots;
    }
    void setSnapShots(std::optional<std::vector<std::shared_ptr<SnapShotInternet>>> rows) {
        m_snapShots = std::move(rows);
    }
    // Rows of 18020 in frame order; unset for the other types.
    const std::optional<std::vector<std::shared_ptr<SnapShotInternet_BlockIndex>>>& snapShots_blockIndex()
        const {
        return m_snapShots_blockIndex;
    }
    // The rows' codes in row order; a row whose code did not decode is left out.
    const std::vector<std::string>& itemCodes() const { return m_itemCodes; }

private:
    tagPAGESNAPSHOT m_head;
    std::optional<std::vector<std::shared_ptr<SnapShotInternet>>> m_snapShots;
    std::optional<std::vector<std::shared_ptr<SnapShotInternet_BlockIndex>>> m_snapShots_blockIndex;
    std::vector<std::string> m_itemCodes;
};

}  // namespace kq
