#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "trade/messages/BaseRes.h"
#include "trade/messages/KQHistoryTransfer.h"

namespace kq {

// The transfers between bank accounts and the trading account, in the order of the reply. "result" is
// also kept as text (strresult): the back office answers with codes that are not numbers.
class KQQueryHisTransferRes : public BaseResOf<KQQueryHisTransferRes> {
public:
    static constexpr std::string_view kRoot = "query_his_transfer_response";
    using List = std::vector<std::shared_ptr<KQHistoryTransfer>>;

    // Nothing until the first reply, and again after a lost link; each reply replaces the whole list.
    const std::optional<List>& list() const { return m_list; }
    void setList(std::optional<List> list) { m_list = std::move(list); }

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override;
    void clearLists() override { m_list.reset(); }

private:
    std::optional<List> m_list;
};

}  // namespace kq
