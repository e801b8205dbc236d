#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kq {

class StockBaseInfroManager;

// The quote texts of the desktop ticker and of the mini window's quote.
struct TickerQuoteText {
    static constexpr std::string_view kNotPermitted = "- -";

    // The desktop ticker's price line: the price in the security's format and the change percentage, whose
    // plus sign follows the change. A price of 0 shows the percentage as 0.
    static std::string tickerPriceText(std::string_view code, float price, float zde, float zdf);
    // The colour value of that line: the change percentage, 0 when the price is 0.
    static float tickerColorValue(float price, float zdf);
    // The mini window's change line: "+0.50%  +0.050" for a rise, "-0.50%  -0.050" for a fall.
    static std::string miniChangeText(std::string_view code, float zde, float zdf);
};

// The ticker's search: the security master's first rows of a typed, pasted or dropped text.
struct TickerStockSearch {
    static constexpr size_t kMaxRows = 10;
    static constexpr int kFieldHeight = 26;
    static constexpr int kRowHeight = 22;
    // A typed or pasted text longer than this is no security's code or name: only its start is searched.
    static constexpr size_t kMaxKeyLength = 64;

    // 26 points for the field alone, 22 more for each listed row (at most 10).
    static int heightForRows(size_t rows);
    // The text that is searched: the first line, trimmed, cut to kMaxKeyLength bytes on a character
    // boundary.
    static std::string searchKey(std::string_view text);
    // The code a dropped text stands for: a watchlist row (JSON with "stockCode"), else the first security
    // the master finds for the text. None when nothing is found.
    static std::optional<std::string> codeOfDroppedText(const StockBaseInfroManager& master,
                                                        std::string_view text);
    // The first security the master finds for a pasted text.
    static std::optional<std::string> codeOfPastedText(const StockBaseInfroManager& master,
                                                       std::string_view text);
};

}  // namespace kq
