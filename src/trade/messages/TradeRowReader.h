#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "trade/messages/TradeStuctData.h"
#include "trade/messages/TradeXmlElement.h"

namespace kq {

// What the list replies share in reading their rows: the rows of a list, attributes into record fields,
// the display form of a security code, the status rule of today's lists and the per-row broker and
// language questions.
class TradeRowReader {
public:
    using Setter = void (TradeStuctData::*)(std::optional<std::string>);
    struct Field {
        std::string_view attribute;
        Setter set;
    };

    // The "row" children of the first `listName` child of `root`; none when there is no such child.
    static std::vector<const TradeXmlElement*> rows(const TradeXmlElement& root,
                                                    std::string_view listName = "records");
    // The rows of the first "records" child, each a new record with `fields` from its attributes and its
    // stock code in display form, then whatever `more` reads of the row.
    using More = std::function<void(TradeStuctData& record, const TradeXmlElement& row)>;
    static TradeRecords records(const TradeXmlElement& root, std::span<const Field> fields, const More& more);
    // Each field from its attribute; an absent attribute leaves the field as it is (unset in a new record).
    static void fill(TradeStuctData& record, const TradeXmlElement& row, std::span<const Field> fields);
    // Each field from the text of the first child element of its name (the pushes' form).
    static void fillFromChildren(TradeStuctData& record, const TradeXmlElement& element,
                                 std::span<const Field> fields);
    // The code as the lists show it, padded to the width of the row's own market; unset stays unset.
    static std::optional<std::string> displayCode(const std::optional<std::string>& code,
                                                  const std::optional<std::string>& marketCode);
    // Today's lists and the order push: state 2 whose back office says "E" reads as 100.
    static void applyStatusRule(TradeStuctData& record);
    // The filled quantity of a list row: "filled_qty_s" for the ZuvaRozar family of the current trading
    // organisation (asked for each row), else "filled_qty".
    static std::optional<std::string> filledQuantity(const TradeXmlElement& row);
    // The security's name in the interface language in force, read for each row: "stock_namebig5" in
    // traditional Chinese and "stock_namegb" in simplified Chinese when they are non-empty, else
    // "stock_name".
    static std::optional<std::string> stockName(const TradeXmlElement& row);
    // "opp_seat_no" without the spaces and tabs around it.
    static std::optional<std::string> oppositeSeat(const TradeXmlElement& row);
    // The leading decimal number of a text (white space first skipped); 0 when it does not start with one.
    static double leadingNumber(std::string_view text);
};

}  // namespace kq
