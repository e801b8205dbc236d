#pragma once

#include <memory>
#include <optional>
#include <string>

namespace kq {

class QuoteReport;
class QuotesPort;

// What a small screen shows of one security's quote: a copy of the quote cache's figures taken when a feed
// hands it on, so that the screen holds nothing the cache goes on changing.
struct SecurityQuote {
    std::string code;  // as the cache's record names it
    std::string name;  // "" while the security master names none
    float nominal = 0;
    float prevClose = 0;
    float change = 0;
    float changePercent = 0;
    double turnover = 0;
    double shares = 0;

    static SecurityQuote of(const QuoteReport& report);
    // The figures of `code` the port holds now; nothing for an empty code or before it holds a record.
    static std::optional<SecurityQuote> cachedOf(const QuotesPort& port, const std::string& code);
};

}  // namespace kq
