/*
 * Turns the row elements of a parsed reply into shared records. records() finds the rows, fills a
 * new record from each through a table of attribute names and setters, puts the stock code into
 * display form and then hands record and row to the caller's hook. The remaining functions answer
 * per-row questions, and records() leaves calling them to others. Nothing is stored between calls,
 * but the quantity and name choices ask process-wide user and setting objects each time.
 */
#include "trade/messages/TradeRowReader.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "trade/brokers/TraderTools.h"
#include "trade/messages/BaseRes.h"

#include <charconv>

namespace kq {

std::vector<const TradeXmlElement*> TradeRowReader::rows(const TradeXmlElement& root,
                                                         std::string_view listName) {
    std::vector<const TradeXmlElement*> found;
    const TradeXmlElement* list = root.firstChild(listName);
    if (!list) {
        return found;
    }
    found.reserve(list->children().size());
    for (const auto& child : list->children()) {
        if (child.name() == "row") {
            // These pointers lead into the tree under root, so they hold only while that tree
            // lives and its child lists stay unchanged.
            found.push_back(&child);
        }
    }
    return found;
}

TradeRecords TradeRowReader::records(const TradeXmlElement& root, std::span<const Field> fields,
                                     const More& more) {
    TradeRecords list;
    for (const TradeXmlElement* row : rows(root)) {
        auto record = std::make_shared<TradeStuctData>();
        fill(*record, *row, fields);
        // Must follow fill(), which supplies both codes, and precede the hook, which thus sees the
        // display code and can still replace it. The market code stays as received.
        record->setStock_code(displayCode(record->stock_code(), record->market_code()));
        more(*record, *row);
        list.push_back(std::move(record));
    }
    return list;
}

void TradeRowReader::fill(TradeStuctData& record, const TradeXmlElement& row, std::span<const Field> fields) {
    for (const Field& field : fields) {
        // An attribute that is present but empty still calls the setter, with ""; only an absent
        // one is skipped.
        if (auto value = row.attribute(field.attribute)) {
            (record.*field.set)(std::move(value));
        }
    }
}

void TradeRowReader::fillFromChildren(TradeStuctData& record, const TradeXmlElement& element,
                                      std::span<const Field> fields) {
    for (const Field& field : fields) {
        if (auto value = element.childText(field.attribute)) {
            (record.*field.set)(std::move(value));
        }
    }
}

std::optional<std::string> TradeRowReader::displayCode(const std::optional<std::string>& code,
                                                       const std::optional<std::string>& marketCode) {
    if (!code) {
        return std::nullopt;
    }
    const int32_t market = TraderTools::getMarketSignToMarkettyid(marketCode.value_or(std::string()));
    return TraderTools::allocString_Short2FullCode_NoPrefex_new(*code, market);
}

void TradeRowReader::applyStatusRule(TradeStuctData& record) {
    // Both fields must already be filled. An unset origin_status never equals "E", so such a
    // record keeps its status.
    if (BaseRes::resultValue(record.order_status().value_or(std::string())) == 2 &&
        record.origin_status() == std::optional<std::string>("E")) {
        record.setOrder_status("100");
    }
}

std::optional<std::string> TradeRowReader::filledQuantity(const TradeXmlElement& row) {
    const auto org = AppUser::defaultUser().currTradeOrg();
    // There is no fallback between the two names: if the chosen attribute is absent the result is
    // unset.
    return row.attribute(org && TraderTools::isZuvaRozar(*org) ? "filled_qty_s" : "filled_qty");
}

std::optional<std::string> TradeRowReader::stockName(const TradeXmlElement& row) {
    const uint64_t lang = AppSetting::defaultSetting().lang();
    const char* preferred = lang == AppSetting::kLangTraditionalChinese  ? "stock_namebig5"
                            : lang == AppSetting::kLangSimplifiedChinese ? "stock_namegb"
                                                                         : nullptr;
    // An absent or empty translation falls through to "stock_name"; other languages go there
    // directly.
    if (preferred) {
        auto name = row.attribute(preferred);
        if (name && !name->empty()) {
            return name;
        }
    }
    return row.attribute("stock_name");
}

std::optional<std::string> TradeRowReader::oppositeSeat(const TradeXmlElement& row) {
    auto seat = row.attribute("opp_seat_no");
    if (seat) {
        const size_t first = seat->find_first_not_of(" \t");
        // A blank seat becomes "" rather than unset, and substr() would throw on npos. For "
        // \t0123 " first is 2 and the last kept index 5, so 5 - 2 + 1 = 4 characters remain.
        seat = first == std::string::npos ? std::string()
                                          : seat->substr(first, seat->find_last_not_of(" \t") - first + 1);
    }
    return seat;
}

double TradeRowReader::leadingNumber(std::string_view text) {
    bool negative = false;
    const size_t at = BaseRes::numberStart(text, &negative);
    double value = 0;
    // Locale-independent: a Qt process's locale never turns "12.5" into 12.
    const auto [end, error] =
        std::from_chars(text.data() + at, text.data() + text.size(), value, std::chars_format::fixed);
    // Text after the number is ignored, so "12.5abc" gives 12.5. Fixed format stops at an
    // exponent: "1e5" gives 1. A value out of range gives 0.
    if (error != std::errc() || end == text.data() + at) {
        return 0;
    }
    return negative ? -value : value;
}

}  // namespace kq
