/*
 * Builds the rows of a detail sheet from one trade record. makeModelWithData first settles the
 * three values that need work, the side colour, the security name and the unfilled quantity, then
 * lists the rows in display order through objectWithTitle. The record stays unchanged: a name
 * found by lookup goes into its row alone, while TradeListCells::fillName would store it.
 */
#include "features/trade/orders/core/KQTradeOrderDetailModel.h"

#include "features/trade/orders/core/TradeListCells.h"
#include "trade/brokers/TraderTools.h"

namespace kq {

KQTradeOrderDetailModel KQTradeOrderDetailModel::objectWithTitle(std::string title,
                                                                 std::optional<std::string> value,
                                                                 std::optional<std::string> color) {
    return {std::move(title), std::move(value), std::move(color)};
}

std::vector<KQTradeOrderDetailModel> KQTradeOrderDetailModel::makeModelWithData(
    const TradeStuctData& record, std::string_view org, const std::optional<std::string>& tradeAccount,
    const TradeNameLookup& names) {
    const auto empty = [](const std::optional<std::string>& text) { return !text || text->empty(); };
    std::optional<std::string> side;
    // Any other side leaves the colour unset, so the four side-tinted rows fall back to the
    // standard text colour.
    if (record.order_side() == "1") {
        side = "g-red";
    } else if (record.order_side() == "2") {
        side = "g-blue";
    }
    std::optional<std::string> name = record.stock_name();
    if (empty(name)) {
        const int32_t market = TraderTools::getMarketSignToMarkettyid(record.market_code().value_or(""));
        // The security master is keyed by full code, so the short code is first widened with the
        // market number.
        name = names.securityMaster(TraderTools::allocString_Short2FullCode(record.stock_code(), market));
    }
    // Floats serve just for the comparison; the shown figure comes from exact decimals. Ordered
    // "1000" with "400" filled gives "600", while a complete fill or a missing order quantity
    // gives "--".
    const float ordered = TradeListCells::numberOf(record.order_qty());
    const std::string unfilled =
        ordered > 0 && ordered > TradeListCells::numberOf(record.filled_qty())
            ? TradeListCells::decimalDifference(record.order_qty(), record.filled_qty())
            : "--";
    return {
        objectWithTitle("委托编号", record.order_id()),
        objectWithTitle("帐户", empty(record.fund_account()) ? tradeAccount : record.fund_account()),
        objectWithTitle("市场名称",
                        TraderTools::getMarketcodeToMarketName(record.market_code().value_or(""))),
        objectWithTitle("买卖类别",
                        TraderTools::GetOrderSideName(TradeListCells::integerOf(record.order_side())), side),
        objectWithTitle("证券名称", name),
        objectWithTitle("证券代码", record.stock_code()),
        objectWithTitle("委托数量", record.order_qty(), side),
        objectWithTitle("成交价格", record.filled_price().value_or("0"), side),
        objectWithTitle("成交日期",
                        record.order_date().value_or("") + " " + record.filled_time().value_or("")),
        objectWithTitle("已成交", record.filled_qty(), side),
        objectWithTitle("未成交", unfilled),
        objectWithTitle("状态", TraderTools::OrderStatus(record.order_status(), org)),
        objectWithTitle("对手席位号",
                        empty(record.opp_seat_no()) ? std::string("--") : *record.opp_seat_no()),
    };
}

}  // namespace kq
