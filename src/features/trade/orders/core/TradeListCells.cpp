/*
 * Turns trade records into the cell texts of the five lists. text() looks the column up in a table
 * that names one rule per list, and cellText carries that rule out, with statusText and fillName
 * handling the two involved columns. Absent and empty results differ throughout: an absent value
 * reaches displayText as "--", an empty one stays blank. Reading a name cell may write to the
 * record, so the calls are not free of side effects.
 */
#include "features/trade/orders/core/TradeListCells.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/reference/StockMasterFile.h"
#include "platform/Bundle.h"
#include "platform/Decimal.h"
#include "trade/brokers/TraderTools.h"

namespace kq {

namespace {

// What a cell shows; one entry per list in the column table below.
enum class Cell : uint8_t {
    // Keep this first: a table row written with too few entries is filled up with the zero value,
    // which is this one.
    None,  // not a column of that list: the empty text
    SideName,
    CodeWithoutMarket,
    CodeAsReceived,
    Name,
    MarketName,
    FilledQuantity,
    FilledWholeUnits,
    OrderQuantity,
    OrderPriceOrDash,
    OrderPrice,
    FilledPriceAsReceived,
    FilledPrice,
    TradeQuantity,
    OrderType,
    StatusA,
    StatusB,
    StatusC,
    OrderTime,
    OrderDateTime,
    OrderId,
    StopLoss,
    FillTime,
    FundAccount,
    UnfilledQuantity,
    OppositeSeat,
    Remark,
};

using CellRow = std::array<Cell, kTradeListKindCount>;  // today's orders, today's trades, fills, history ×2

// Entries in a row follow the order of TradeListKind, whose value is the index into it. The
// std::less<> comparator lets text() search by string_view without building a string.
const std::map<std::string, CellRow, std::less<>>& cellTable() {
    using enum Cell;
    static const std::map<std::string, CellRow, std::less<>> table{
        {"cz", {SideName, SideName, SideName, SideName, SideName}},
        {"code", {CodeWithoutMarket, CodeAsReceived, CodeAsReceived, CodeAsReceived, CodeAsReceived}},
        {"name", {Name, Name, Name, Name, Name}},
        {"market", {MarketName, MarketName, MarketName, MarketName, MarketName}},
        {"ycj", {FilledQuantity, FilledQuantity, None, FilledWholeUnits, None}},
        {"wtsl", {OrderQuantity, OrderQuantity, OrderQuantity, OrderQuantity, None}},
        {"wtjg", {OrderPriceOrDash, OrderPrice, OrderPrice, OrderPrice, None}},
        {"sjjg", {None, FilledPriceAsReceived, FilledPriceAsReceived, None, FilledPrice}},
        {"cjsl", {None, None, None, None, TradeQuantity}},
        {"jylx", {OrderType, OrderType, None, OrderType, OrderType}},
        {"zt", {StatusA, StatusB, StatusC, StatusB, StatusB}},
        {"wtsj", {OrderTime, OrderDateTime, None, OrderDateTime, OrderDateTime}},
        {"wtbh", {OrderId, OrderId, OrderId, OrderId, OrderId}},
        {"stoploss", {StopLoss, StopLoss, None, None, None}},
        {"cjsj", {None, None, FillTime, None, None}},
        {"account_id", {None, None, FundAccount, None, None}},
        {"TRADE_ORDERDETAIL_alreadTraded", {None, None, FilledQuantity, None, None}},
        {"wcj", {None, None, UnfilledQuantity, None, None}},
        {"TRADE_ORDERDETAIL_oppseat", {None, None, OppositeSeat, None, None}},
        {"TRADE_ORDERDETAIL_message", {None, None, Remark, None, None}},
    };
    return table;
}

bool isEmpty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

bool isStockMasterMarket(const std::optional<std::string>& market) {
    return market == "XASX" || market == "SIN";
}

// Meaningful only after isStockMasterMarket has said yes, since everything but "XASX" gives 11.
int32_t stockMasterMarket(const std::optional<std::string>& market) {
    return market == "XASX" ? 12 : 11;
}

// The record is not const because the Name rule may store a looked-up name in it.
std::optional<std::string> cellText(Cell cell, TradeListKind kind, TradeStuctData& record,
                                    const TradeNameLookup& names, std::string_view org) {
    using enum Cell;
    // An absent or unreadable field counts as 0 here and in the price helper, so these cells show
    // a formatted zero and not "--".
    const auto quantity = [](const std::optional<std::string>& field) {
        return ReportBase::ZXG_alloc_bigFloatPrecision_Trade(TradeListCells::numberOf(field));
    };
    const auto price = [](const std::optional<std::string>& field) {
        return ReportBase::formatPrice(TradeListCells::numberOf(field));
    };
    switch (cell) {
    case None:
        return std::string();
    case SideName:
        return TraderTools::GetOrderSideName(TradeListCells::integerOf(record.order_side()));
    case CodeWithoutMarket:
        // Codes of the two stock-master markets are shown whole; for the others the prefix is
        // taken off.
        return isStockMasterMarket(record.market_code())
                   ? record.stockCode()
                   : ReportBase::getRemovePrefixStockCode(record.stockCode());
    case CodeAsReceived:
        return record.stock_code();
    case Name:
        // Must run before the name is read. If the lookup finds nothing, the name stays absent and
        // the cell ends as "--".
        TradeListCells::fillName(kind, record, names);
        return record.stock_name();
    case MarketName:
        return TraderTools::getMarketcodeToMarketName(record.market_code().value_or(""));
    case FilledQuantity:
        return quantity(record.filled_qty());
    case FilledWholeUnits:
        return ReportBase::ZXG_alloc_bigFloatPrecision_2(TradeListCells::numberOf(record.filled_qty()), 0);
    case OrderQuantity:
        return quantity(record.order_qty());
    case OrderPriceOrDash: {
        const int32_t type = TradeListCells::integerOf(record.trade_type());
        // Order types 3 and 6 show a dash in place of the price, in today's orders alone; the
        // other lists with this column format the price whatever the type.
        return type == 3 || type == 6 ? std::string("--") : price(record.order_price());
    }
    case OrderPrice:
        return price(record.order_price());
    case FilledPriceAsReceived:
        // The broker's text is passed on unformatted; "0" replaces an absent price, but not an
        // empty one.
        return record.filled_price().value_or("0");
    case FilledPrice:
        return price(record.filled_price());
    case TradeQuantity:
        return quantity(record.filled_qty());
    case OrderType:
        return TraderTools::getEnturstTypeTex(TradeListCells::integerOf(record.trade_type()));
    case StatusA:
        return TradeListCells::statusText(TradeListCells::StatusRule::A, record, org);
    case StatusB:
        return TradeListCells::statusText(TradeListCells::StatusRule::B, record, org);
    case StatusC:
        return TradeListCells::statusText(TradeListCells::StatusRule::C, record, org);
    case OrderTime: {
        const auto& time = record.order_time();
        // Longer texts lose their first ten characters, the length of a YYYY-MM-DD date, and the
        // separator after it stays. "09:30:00" has eight characters and passes whole; an absent
        // time stays absent.
        return time && time->size() > 10 ? time->substr(10) : time;
    }
    case OrderDateTime:
        // With both parts absent this is a single blank, so the cell does not turn into "--".
        return record.order_date().value_or("") + " " + record.order_time().value_or("");
    case OrderId:
        return record.order_id();
    case StopLoss:
        // The number is used just to test for zero, which also covers absent and unreadable
        // prices; a real price is shown as sent.
        return TradeListCells::numberOf(record.stopLoss_price()) != 0 ? record.stopLoss_price()
                                                                      : std::optional<std::string>("--");
    case FillTime:
        return record.filled_time();
    case FundAccount:
        return record.fund_account();
    case UnfilledQuantity: {
        const float rest =
            TradeListCells::numberOf(record.order_qty()) - TradeListCells::numberOf(record.filled_qty());
        // Overfilled orders are held at zero: 100 ordered and 120 filled gives -20, shown as 0.
        return ReportBase::ZXG_alloc_bigFloatPrecision_Trade(rest < 0 ? 0 : rest);
    }
    case OppositeSeat:
        return record.opp_seat_no();
    case Remark:
        return record.remark();
    }
    // The switch has no default label, so compilers can warn when a new Cell lacks a case; this
    // return covers values outside the enum.
    return std::string();
}

}  // namespace

// Both members get a callable that finds nothing, because calling an empty std::function throws
// and fillName calls them without a check.
TradeNameLookup TradeNameLookup::withoutSecurities() {
    return {
        [](std::string_view) -> std::optional<std::string> { return std::nullopt; },
        [](std::string_view, int32_t) -> std::optional<std::string> { return std::nullopt; },
    };
}

TradeNameLookup TradeNameLookup::fromSecurities(std::shared_ptr<const ReferencePort> reference) {
    TradeNameLookup names = withoutSecurities();
    if (!reference) return names;
    // This lambda copies the shared pointer and the one below moves it, so their order matters:
    // after the move, `reference` is null. Each lambda keeps the port alive for as long as the
    // lookup exists.
    names.stockMasterFile = [reference](std::string_view code, int32_t market) -> std::optional<std::string> {
        if (const auto row = reference->brokerMaster().StockOfCode(code, market)) {
            return row->name;
        }
        return std::nullopt;
    };
    names.securityMaster = [reference =
                                std::move(reference)](std::string_view code) -> std::optional<std::string> {
        if (const auto row = reference->securities().searchStockByCode(code)) {
            return row->stockName;
        }
        return std::nullopt;
    };
    return names;
}

// Text behind the number is ignored, so "12.5 USD" reads as 12.5. A float holds about seven
// significant digits ("16777217" becomes 16777216), so exact differences go through
// decimalDifference.
float TradeListCells::numberOf(const std::optional<std::string>& field) {
    if (!field) {
        return 0;
    }
    const char* begin = field->c_str();
    char* end = nullptr;
    const float value = std::strtof(begin, &end);
    // An unmoved end pointer means no digits were read; the finite test turns "nan", "inf" and
    // overflowing texts into 0.
    if (end == begin || !std::isfinite(value)) {
        return 0;
    }
    return value;
}

// Reads up to the first character that is no digit, so "12.9" gives 12 and text without leading
// digits gives 0. Values beyond 32 bits are clamped: "3000000000" becomes 2147483647. strtoll
// itself saturates at the 64-bit limits, so even longer numbers land on the same bounds.
int32_t TradeListCells::integerOf(const std::optional<std::string>& field) {
    if (!field) {
        return 0;
    }
    errno = 0;
    const long long value = std::strtoll(field->c_str(), nullptr, 10);
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

// Works on decimals because floats would leave rounding tails: "0.3" less "0.1" is exactly "0.2".
// The result may be negative; callers that want none must compare first.
std::string TradeListCells::decimalDifference(const std::optional<std::string>& a,
                                              const std::optional<std::string>& b) {
    const Decimal left = Decimal::fromString(a.value_or(""));
    const Decimal right = Decimal::fromString(b.value_or(""));
    if (left.isNaN() || right.isNaN()) {
        return "0";
    }
    return (left - right).toString();
}

// Sources are tried in order: the broker's origin status for one group of brokers, the status name
// sent with the record, then the generic status number. Rules A, B and C differ in the first step
// and in how they treat a record that carries just an origin code.
std::string TradeListCells::statusText(StatusRule rule, const TradeStuctData& record, std::string_view org) {
    const auto origin = [&] { return TraderTools::originStatus(record.origin_status(), org).value_or(""); };
    // For these brokers, rules A and B let the origin status win even over a sent status name;
    // rule C skips this step.
    if (rule != StatusRule::C && TraderTools::isZuvaRozar(org)) {
        return origin();
    }
    if (!isEmpty(record.order_status_name())) {
        // The broker names its states in Chinese; an English list says the table's word for the broker's own
        // name first, as a broker may give a generic number a narrower sense (the local broker's stop order
        // waiting for its trigger is number 5, "awaiting approval"), else the table's word for the number.
        if (TraderTools::isForeignServerText(*record.order_status_name())) {
            std::string own = LocalizedString(*record.order_status_name());
            // A result still in Chinese counts as untranslated. The number is tried next, and if
            // it has no named state either, the broker's own text is shown as sent.
            if (!TraderTools::isForeignServerText(own)) {
                return own;
            }
            if (TraderTools::isNamedOrderStatus(record.order_status())) {
                return TraderTools::OrderStatus(record.order_status(), org);
            }
        }
        return *record.order_status_name();
    }
    // True when the broker sent its own code but no generic number. For an origin code "7", rule C
    // shows "(7)" alone, rule A puts "(7)" behind the OrderStatus text, and rule B leaves the code
    // out.
    const bool onlyOrigin = isEmpty(record.order_status()) && !isEmpty(record.origin_status());
    if (rule == StatusRule::C) {
        return onlyOrigin ? "(" + *record.origin_status() + ")"
                          : TraderTools::OrderStatus(record.order_status(), org);
    }
    std::string text = TraderTools::OrderStatus(record.order_status(), org);
    if (rule == StatusRule::A && onlyOrigin) {
        text += "(" + *record.origin_status() + ")";
        // For this broker the origin text replaces the combined text built just above.
        if (TraderTools::isiAsia(org)) {
            text = origin();
        }
    }
    return text;
}

void TradeListCells::fillName(TradeListKind kind, TradeStuctData& record, const TradeNameLookup& lookup) {
    // Order fills skip the stock-master file even in its two markets and use the security master.
    const bool masterFile = isStockMasterMarket(record.market_code()) && kind != TradeListKind::OrderFills;
    if (kind == TradeListKind::TodayOrders && masterFile) {
        // Today's orders always name these markets by the stock-master file, even over a sent name.
        record.setStock_name(
            lookup.stockMasterFile(record.stockCode(), stockMasterMarket(record.market_code())));
        return;
    }
    // A name stored by an earlier call also ends here, so a successful lookup is not repeated; a
    // failed one is tried again at the next call.
    if (!isEmpty(record.stock_name())) {
        return;
    }
    if (masterFile) {
        record.setStock_name(
            lookup.stockMasterFile(record.stockCode(), stockMasterMarket(record.market_code())));
    } else {
        record.setStock_name(lookup.securityMaster(record.stockCode()));
    }
}

std::optional<std::string> TradeListCells::text(TradeListKind kind, std::string_view column,
                                                TradeStuctData& record, std::string_view org,
                                                const TradeNameLookup& names) {
    // Gives empty text and not an absent value, so displayText leaves the whole row blank instead
    // of filling it with "--".
    if (!record.stock_code() || *record.stock_code() == "--") {
        return std::string();
    }
    const auto& table = cellTable();
    const auto row = table.find(column);
    if (row == table.end()) {
        return std::string();
    }
    return cellText(row->second[static_cast<size_t>(kind)], kind, record, names, org);
}

std::string TradeListCells::displayText(TradeListKind kind, std::string_view column, TradeStuctData& record,
                                        std::string_view org, const TradeNameLookup& names) {
    return text(kind, column, record, org, names).value_or("--");
}

}  // namespace kq
