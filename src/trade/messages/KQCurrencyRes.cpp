/*
 * Reads a currency reply into one KQCurrencyInlist per row, with its own loop over a table of
 * attribute names and setters.
 */
#include "trade/messages/KQCurrencyRes.h"

#include "trade/messages/TradeRowReader.h"

#include <array>

namespace kq {
namespace {

using Setter = void (KQCurrencyInlist::*)(std::optional<std::string>);
using C = KQCurrencyInlist;

// The count must follow the rows: too small does not compile, too large leaves entries with an
// empty name and a null setter that the loop would still visit.
constexpr std::array<std::pair<std::string_view, Setter>, 15> kCurrencyRow{{
    {"ccy_code", &C::setCcy_code},
    {"balance", &C::setBalance},
    {"cash", &C::setCash},
    {"avail_bal", &C::setAvail_bal},
    {"gf_fetch_balance_t", &C::setGf_fetch_balance_t},
    {"frozen_bal", &C::setFrozen_bal},
    {"credit_value", &C::setCredit_value},
    {"margin_value", &C::setMargin_value},
    {"market_value", &C::setMarket_value},
    {"transfer_balance", &C::setTransfer_balance},
    {"real_buy_balance", &C::setReal_buy_balance},
    {"real_sell_balance", &C::setReal_sell_balance},
    {"asset", &C::setAsset},
    {"balance_wait_deal", &C::setBalance_wait_deal},
    {"frozen_balance", &C::setFrozen_balance},
}};

}  // namespace

void KQCurrencyRes::parseXmlData(const TradeXmlElement& root) {
    if (!readEnvelope(root, false)) {
        return;
    }
    List list;
    for (const TradeXmlElement* row : TradeRowReader::rows(root)) {
        // A new object for each row of each reply, because a clone() shares the entries by
        // pointer; refilling old ones would change copies already handed out.
        auto entry = std::make_shared<KQCurrencyInlist>();
        for (const auto& [attribute, set] : kCurrencyRow) {
            if (auto value = row->attribute(attribute)) {
                ((*entry).*set)(std::move(value));
            }
        }
        list.push_back(std::move(entry));
    }
    // A matching reply without rows ends here as an empty list, which is not the same as the unset
    // list before the first reply.
    m_list = std::move(list);
}

}  // namespace kq
