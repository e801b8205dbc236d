#pragma once

#include "marketdata/model/records/BidAskLadder.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kq {

class QuoteReport;
struct QuoteSnapshot;

// What a broker-queue panel's blocks show of a security's cached quote report, copied out once per update
// (the ladder under the report's lock), so that the screens never hold the cache's record.
struct DalishiQuote {
    std::string stockCode;
    float nominal = 0;
    float prevclose = 0;
    float chg = 0;
    float chgPer = 0;
    float open = 0;
    float high = 0;
    float low = 0;
    double shares = 0;
    double turnover = 0;
    int32_t lot = 0;
    float ssl = 0;  // price-earnings ratio
    int32_t tickCount = 0;
    int32_t date = 0;
    BidAskLadder ladder;
    // The same report as the service hands screens a snapshot of it (the seat view's best prices).
    std::shared_ptr<const QuoteSnapshot> snapshot;

    static DalishiQuote ofReport(const QuoteReport& report);
};

}  // namespace kq
