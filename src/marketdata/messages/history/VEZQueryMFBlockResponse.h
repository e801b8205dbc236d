#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/history/MoneyFlowBlock.h"
#include "marketdata/messages/history/MoneyFlowItemHistory.h"

namespace kq {

// A money-flow list of the market: 9 unread bytes after the head, an int16 row count at 15, the rows from 17.
// The query kind decides the reply type and the row: block rows (kinds 0 and 1, 59 bytes), item-period rows
// (2 to 6, 51 bytes) or extended item-period rows (7 to 9, 59 bytes), filling the one list of that row.
class VEZQueryMFBlockResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZQueryMFBlockResponse";
    static constexpr size_t kCountOffset = 15;
    static constexpr size_t kHeadSize = 17;

    using Blocks = std::vector<std::shared_ptr<MoneyFlowBlock>>;
    using Histories = std::vector<std::shared_ptr<MoneyFlowItemHistory>>;
    using HistoriesExt = std::vector<std::shared_ptr<MoneyFlowItemHistoryExt>>;

    // Kind 0.
    static std::shared_ptr<VEZQueryMFBlockResponse> objectWithData(ByteView frame);
    // Null for a kind outside 0 to 9, another type than the kind's reply type, or a frame shorter than its
    // rows. A count of 0 or less stands for no rows.
    static std::shared_ptr<VEZQueryMFBlockResponse> objectWithData(ByteView frame, int64_t type);
    // The kind whose reply type `replyType` is; nothing for other types.
    static std::optional<int64_t> kindOfReplyType(int16_t replyType);

    // Unset unless the reply is of a kind that lists them.
    const std::optional<Blocks>& moneyFlowBlocks() const { return m_moneyFlowBlocks; }
    void setMoneyFlowBlocks(std::optional<Blocks> value) { m_moneyFlowBlocks = std::move(value); }
    const std::optional<Histories>& moneyFlowItemHistory() const { return m_moneyFlowItemHistory; }
    void setMoneyFlowItemHistory(std::optional<Histories> value) {
        m_moneyFlowItemHistory = std::move(value);
    }
    const std::optional<HistoriesExt>& moneyFlowItemHistoryExt() const { return m_moneyFlowItemHistoryExt; }
    void setMoneyFlowItemHistoryExt(std::optional<HistoriesExt> value) {
        m_moneyFlowItemHistoryExt = std::move(value);
    }

private:
    std::optional<Blocks> m_moneyFlowBlocks;
    std::optional<Histories> m_moneyFlowItemHistory;
    std::optional<HistoriesExt> m_moneyFlowItemHistoryExt;
};

}  // namespace kq
