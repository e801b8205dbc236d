/*
 * Implements the parts of the live quote that need more than a plain accessor: whole-ladder copies
 * under the report's lock, values fetched through the weakly held owning stock, and the log text.
 */
#include "marketdata/model/records/ItemReport.h"

#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/FloatText.h"
#include "marketdata/model/records/ItemBaseInfo.h"

#include <spdlog/fmt/fmt.h>

namespace kq {

namespace {

std::string fixed2(double value) {
    return FloatText::fixed(value, 2);
}

}  // namespace

void ItemReport::copyBid_Ask(BidAskLadder* ladder) const {
    if (!ladder) {
        return;
    }
    // Held for the whole assignment, so a reader cannot get levels from two different updates.
    std::lock_guard guard(m_mutex);
    *ladder = m_bid_ask;
}

void ItemReport::setBid_Ask(const BidAskLadder& ladder) {
    std::lock_guard guard(m_mutex);
    m_bid_ask = ladder;
}

std::optional<std::string> ItemReport::stockName() const {
    // The local shared pointer keeps the stock alive until the name has been copied into the
    // result.
    const auto owner = stock();
    if (!owner) {
        return std::nullopt;
    }
    return owner->baseInfo()->name();
}

int32_t ItemReport::lot() const {
    const auto owner = stock();
    return owner ? owner->baseInfo()->msgs() : 0;
}

std::string ItemReport::description() const {
    // Arguments fill the placeholders by position, so both lists must change together; the int64
    // inner and outer volumes print without decimals.
    return fmt::format(
        "昨收{}  今开{}\n最高{}  最低{}\n现价{}  振幅{}\n成交量{}   成交金额{}\n"
        "涨跌{}  涨跌幅{}\n内盘{} 外盘{}\n量比{} 换手率{}\n市值{} 净资产{}",
        fixed2(m_prevcloseValue), fixed2(m_openValue), fixed2(m_highValue), fixed2(m_lowValue),
        fixed2(m_nominalValue), fixed2(m_shakePerValue), fixed2(m_sharesValue), fixed2(m_turnoverValue),
        fixed2(m_chgValue), fixed2(m_chgPerValue), m_lpValue, m_wpValue, fixed2(m_lbValue),
        fixed2(m_hslValue), fixed2(m_totalValueValue), fixed2(m_jzcValue));
}

}  // namespace kq
