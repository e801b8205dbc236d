/*
 * Turns quote numbers into display texts, and outside text into a security code. The quote half is
 * plain formatting without state. In the search half, dropped text is read as a JSON row if it can
 * be and otherwise handled like pasted text, which searchKey trims and shortens before the master
 * is asked and its first row taken.
 */
#include "features/statusbar/core/TickerQuoteText.h"

#include "features/statusbar/core/PrintedNumber.h"
#include "foundation/JsonValue.h"
#include "marketdata/model/records/PriceChangeText.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace kq {

std::string TickerQuoteText::tickerPriceText(std::string_view code, float price, float zde, float zdf) {
    // The plus sign comes from zde and the number from zdf: a zde of 0.15 with a zdf of 1.5 ends
    // in "+1.50%". A negative zdf brings its own minus.
    const float percent = price == 0 ? 0 : zdf;
    return ReportBase::formatPrice(static_cast<double>(price), code) + " " +
           printedNumber(zde > 0 ? "+%.2f%%" : "%.2f%%", percent);
}

float TickerQuoteText::tickerColorValue(float price, float zdf) {
    return price == 0 ? 0 : zdf;
}

std::string TickerQuoteText::miniChangeText(std::string_view code, float zde, float zdf) {
    const std::string change = PriceChangeText::of(code, static_cast<double>(zde));
    return zde > 0 ? printedNumber("+%.2f%%", zdf) + "  +" + change
                   : printedNumber("%.2f%%", zdf) + "  " + change;
}

int TickerStockSearch::heightForRows(size_t rows) {
    // The cap is applied before the cast, so a huge row count cannot overflow: 3 rows give 22 * 3
    // + 26 = 92, 25 rows give 246.
    return kRowHeight * static_cast<int>(std::min(rows, kMaxRows)) + kFieldHeight;
}

std::string TickerStockSearch::searchKey(std::string_view text) {
    const size_t lineEnd = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, std::min(lineEnd, kMaxKeyLength * 4));
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!line.empty() && blank(line.front())) {
        line.remove_prefix(1);
    }
    while (!line.empty() && blank(line.back())) {
        line.remove_suffix(1);
    }
    if (line.size() > kMaxKeyLength) {
        size_t cut = kMaxKeyLength;
        // line[cut] is the first byte dropped; while it is a UTF-8 continuation byte the cut moves
        // back. With three-byte characters byte 64 lies inside the 22nd, so 63 bytes remain.
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        line = line.substr(0, cut);
    }
    return std::string(line);
}

std::optional<std::string> TickerStockSearch::codeOfPastedText(const StockBaseInfroManager& master,
                                                               std::string_view text) {
    const std::string key = searchKey(text);
    if (key.empty()) {
        return std::nullopt;
    }
    const auto rows = master.searchStockByKey(key);
    if (rows.empty() || !rows.front() || rows.front()->stockCode.empty()) {
        return std::nullopt;
    }
    return rows.front()->stockCode;
}

std::optional<std::string> TickerStockSearch::codeOfDroppedText(const StockBaseInfroManager& master,
                                                                std::string_view text) {
    if (!text.empty() && text.front() == '{') {
        // Any application may drop any text here: it is read within the nesting every outside document
        // keeps, and one nested deeper is searched as text.
        const auto row = JsonValue::parse(text);
        if (row && row->is_object()) {
            const auto code = row->find("stockCode");
            if (code != row->end() && code->is_string() && !code->get<std::string>().empty()) {
                return code->get<std::string>();
            }
            // An object without a usable code ends here; its raw JSON is not searched as text.
            return std::nullopt;
        }
    }
    return codeOfPastedText(master, text);
}

}  // namespace kq
