#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "trade/messages/BaseRes.h"
#include "trade/messages/KQStockIOOrCashIORowInList.h"

namespace kq {

// The money moved into or out of the account, in the order of the reply.
class KQCashIORes : public BaseResOf<KQCashIORes> {
public:
    static constexpr std::string_view kRoot = "cashio_response";
    using List = std::vector<std::shared_ptr<KQStockIOOrCashIORowInList>>;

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
