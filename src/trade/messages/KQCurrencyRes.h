#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "trade/messages/BaseRes.h"
#include "trade/messages/KQCurrencyInlist.h"

namespace kq {

// The balance breakdown of every currency the account holds, one row each.
class KQCurrencyRes : public BaseResOf<KQCurrencyRes> {
public:
    static constexpr std::string_view kRoot = "currency_response";
    using List = std::vector<std::shared_ptr<KQCurrencyInlist>>;

    // Nothing until the first reply, and again after a lost link.
    const std::optional<List>& list() const { return m_list; }
    void setList(std::optional<List> list) { m_list = std::move(list); }

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override;
    void clearLists() override { m_list.reset(); }

private:
    std::optional<List> m_list;
};

}  // namespace kq
