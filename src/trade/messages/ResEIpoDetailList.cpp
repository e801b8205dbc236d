#include "trade/messages/ResEIpoDetailList.h"

#include "platform/Bundle.h"
#include "trade/messages/TradeRowList.h"

#include <array>

namespace kq {
namespace {

using TierRows = TradeRowList<TradeEIPOData>;
using TierRecord = TradeEIPOData;

constexpr std::array<TierRows::Field, 2> kQuantityTier{{
    {"apply_qty", &TierRecord::setApply_qty},
    {"apply_amount", &TierRecord::setApply_amount},
}};
constexpr std::array<TierRows::Field, 3> kPercentageTier{{
    {"loan_interest", &TierRecord::setLoan_interest},
    {"deposit_rate_begin", &TierRecord::setDeposit_rate_begin},
    {"deposit_rate_end", &TierRecord::setDeposit_rate_end},
}};

constexpr std::string_view kRatePrefix = "Rate ";
constexpr std::string_view kFlatPrefix = "FLAT AMOUNT ";

ResEIpoDetailList::Tiers byAmount(const TradeXmlElement& offer) {
    return TierRows::read(
        offer, {},
        [](TradeEIPOData& tier, const TradeXmlElement& row) {
            // The amount the back office gives for display, where it gives one.
            auto amount = row.attribute("loan_amount_ex");
            tier.setLoan_amount(amount && !amount->empty() ? std::move(amount)
                                                           : row.attribute("loan_amount"));
            if (auto interest = row.attribute("loan_interest")) {
                tier.setLoan_interest(ResEIpoDetailList::interestText(std::move(*interest)));
            }
        },
        "loan_info_by_amount");
}

}  // namespace

std::string ResEIpoDetailList::interestText(std::string text) {
    if (text.starts_with(kRatePrefix)) {
        text = LocalizedString("利率") + text.substr(kRatePrefix.size());
    }
    if (text.starts_with(kFlatPrefix)) {
        text = LocalizedString("一口价 (港币)") + text.substr(kFlatPrefix.size());
    }
    return text;
}

void ResEIpoDetailList::parseXmlData(const TradeXmlElement& root) {
    if (!readEnvelope(root, false)) {
        return;
    }
    const TradeXmlElement* records = root.firstChild("records");
    if (!records) {
        return;
    }
    for (const auto& row : records->children()) {
        // An unset stock code matches no row.
        if (row.name() != "row" || !m_stock_code || row.attribute("stock_code") != m_stock_code) {
            continue;
        }
        m_stock_code = row.attribute("stock_code");
        m_market_code = row.attribute("market_code");
        m_share = row.attribute("share");
        m_max_share = row.attribute("max_share");
        m_share_there_after = row.attribute("share_there_after");
        m_recordsqty = TierRows::read(row, kQuantityTier, "apply_init_info");
        m_recordsrate = byAmount(row);
        m_recordspercentage = TierRows::read(row, kPercentageTier, "loan_info_by_percentage");
    }
}

}  // namespace kq
