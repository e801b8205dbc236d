/*
 * Turns one bid and ask record into the rows an older ladder shows. rowsOfLadder scales each
 * level's volumes, adds them up for the buy share and has caculateRiseFall compare the new row
 * with the one on display. The caller must therefore pass the rows still shown, before replacing
 * them with the result. Everything works on its arguments alone.
 */
#include "features/stockdetail/core/OlderLadderRows.h"

#include "marketdata/model/records/ReportBase.h"

#include <algorithm>
#include <cmath>

namespace kq {

float OlderLadderRows::volumeFactor(std::string_view code) {
    return ReportBase::isChinaMarket(code) ? 1.0f : 100.0f;
}

OlderLadderRows::Rebuild OlderLadderRows::rowsOfLadder(const BidAskLadder& ladder, const std::string& code,
                                                       float nominal, float prevClose, int32_t levels,
                                                       const std::vector<BuyOrSellBean>& shown) {
    Rebuild rebuild;
    const float factor = volumeFactor(code);
    // Keeps the index inside the record's arrays; a count of 0, which nextLevels can return, gives
    // no rows and no share.
    const int32_t count = std::clamp<int32_t>(levels, 0, static_cast<int32_t>(BidAskLadder::kLevels));
    float bidTotal = 0;
    float askTotal = 0;
    for (int32_t i = 0; i < count; ++i) {
        const auto at = static_cast<size_t>(i);
        BuyOrSellBean entry;
        entry.stockCode = code;
        entry.buyIndex = i;
        entry.sellIndex = i;
        entry.buyBrokersCount = ladder.BidBrokerSize[at];
        entry.buyPrice = ladder.bid[at];
        // Formed and floored in single precision, as the levels are stored.
        entry.buyVolume = std::floor(ladder.BidQunlity[at] * factor);
        entry.sellBrokersCount = ladder.AskBrokerSize[at];
        entry.sellPrice = ladder.ask[at];
        entry.sellVolume = std::floor(ladder.AskQunlity[at] * factor);
        entry.nominalPrice = nominal;
        entry.preClosePrice = prevClose;
        bidTotal += entry.buyVolume;
        askTotal += entry.sellVolume;
        // Must come after the code, volumes and broker counts are set, since the comparison reads
        // them from the entry.
        caculateRiseFall(entry, i, shown);
        rebuild.rows.push_back(std::move(entry));
    }
    // Covers only the levels in force, after flooring. Bids of 3000 against asks of 1000 give 1 -
    // 1000 / 4000 = 0.75. With no volume on either side, 0 / 0 is NaN and the check below leaves
    // the share unset.
    const float share = 1 - askTotal / (bidTotal + askTotal);
    if (!std::isinf(share) && !std::isnan(share)) {
        rebuild.buyShare = share;
    }
    return rebuild;
}

void OlderLadderRows::caculateRiseFall(BuyOrSellBean& entry, int64_t row,
                                       const std::vector<BuyOrSellBean>& shown) {
    entry.buyRiseOrFall = -1;
    entry.sellRiseOrFall = -1;
    if (row < 0 || row >= static_cast<int64_t>(shown.size())) {
        return;
    }
    const BuyOrSellBean& old = shown[static_cast<size_t>(row)];
    // After a switch to another security the old row says nothing about the new one, so both marks
    // stay at -1.
    if (old.stockCode != entry.stockCode) {
        return;
    }
    // The order decides when volume and broker count move apart. If volume falls from 500 to 400
    // while brokers rise from 3 to 4, the bid side is marked 1 and the ask side 0. Equal values on
    // both keep -1.
    if (entry.buyVolume > old.buyVolume || entry.buyBrokersCount > old.buyBrokersCount) {
        entry.buyRiseOrFall = 1;
    } else if (entry.buyVolume < old.buyVolume || entry.buyBrokersCount < old.buyBrokersCount) {
        entry.buyRiseOrFall = 0;
    }
    if (entry.sellVolume < old.sellVolume || entry.sellBrokersCount < old.sellBrokersCount) {
        entry.sellRiseOrFall = 0;
    } else if (entry.sellVolume > old.sellVolume || entry.sellBrokersCount > old.sellBrokersCount) {
        entry.sellRiseOrFall = 1;
    }
}

std::optional<std::string> OlderLadderRows::brokerCountText(int32_t count, bool bidColumn) {
    // Zero is a real count and takes the one-digit form; only negative counts are refused.
    if (count < 0) {
        return std::nullopt;
    }
    const std::string digits = std::to_string(count);
    if (count >= 100) {
        return "(" + digits + ")";
    }
    if (count >= 10) {
        return "(  " + digits + ")";
    }
    return (bidColumn ? "(   " : "(    ") + digits + ")";
}

int32_t OlderLadderRows::nextLevels(int32_t levels) {
    switch (levels) {
    case 1:
        return 5;
    case 5:
        return 10;
    case 10:
        return 1;
    default:
        return 0;
    }
}

}  // namespace kq
