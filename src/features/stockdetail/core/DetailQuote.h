#pragma once

#include "marketdata/port/QuoteSnapshot.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kq {

class QuoteReport;

// What the detail panels show of the security's quote: a copy of the service's record taken when the feed
// hands it on, so that a panel never reads a figure the cache changes meanwhile.
struct DetailQuote {
    // Code, figures, change as the report holds it, name, date and order book.
    std::shared_ptr<const QuoteSnapshot> figures;
    int32_t time = 0;
    // The market's state text; "" when the report carries none.
    std::string marketStates;
    // The connect-list mark; 0 outside the lists.
    int32_t hgt = 0;
    // The grey-market mark: "1" for a grey-market session.
    std::string anpan;
    // On the margin-trading and the short-selling lists.
    bool rzrq = false;
    bool gk = false;
    // Volatility control, the closing auction and the pre-opening session in force.
    bool isVCM = false;
    bool isCAS = false;
    bool isPOS = false;

    const std::string& code() const { return figures->code; }
    float nominal() const { return figures->value(QuoteSnapshot::kLast); }
    float prevClose() const { return figures->value(QuoteSnapshot::kPrevClose); }

    static std::shared_ptr<const DetailQuote> of(const QuoteReport& report);
};

}  // namespace kq
