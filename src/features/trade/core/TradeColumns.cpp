/*
 * Table columns are built here from lists of identifiers. Each table method names its identifiers
 * in display order, takes out the broker's hidden ones where that applies, and passes the rest
 * through tradeColumnsOfIdentifiers, which calls columnWithIdentifier for each. That method starts
 * from the catalogue entry and lays the language and broker changes over it before it works out
 * the resize limits. Identifiers are the only link between the lists, the catalogue, the broker
 * variants and the alignment set, so one spelt differently in a list is silently dropped from its
 * table.
 */
#include "features/trade/core/TradeColumns.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "trade/brokers/TraderTools.h"

#include <algorithm>
#include <array>

namespace kq {

namespace {

using Column = TradeColumns::Column;
using Alignment = TradeColumns::Alignment;

// The default look of one column. Alignment and resize limits are not stored here, because
// columnWithIdentifier derives them.
struct Entry {
    std::string_view identifier;
    // Titles need not be unique: "ycj" and "cjsl" share one, so code has to tell columns apart by
    // identifier.
    std::string_view titleKey;
    int width;
};

// Holding, order, trade, IPO, movement, currency and bank-transfer columns.
constexpr std::array kCatalogue = std::to_array<Entry>({
    {"ykbl", "盈亏比例", 70},
    {"ykje", "盈亏金额", 90},
    {"jryk", "今日盈亏", 90},
    {"marketvalue", "市值", 90},
    {"nowprice", "现价", 70},
    {"grjj", "购入均价", 70},
    {"kmsl", "可卖数量", 70},
    {"ccsl", "持仓数量", 70},
    {"qty_today_buy", "今买数量", 90},
    {"qty_today_sell", "今卖数量", 90},
    {"market", "市场", 70},
    {"name", "证券名称", 120},
    {"code", "证券代码", 70},
    {"wtbh", "委托编号", 160},
    {"wtsj", "委托时间", 140},
    {"jylx", "交易类型", 100},
    {"wcj", "未成交", 80},
    {"ycj", "成交数量", 90},
    {"wtsl", "委托数量", 90},
    {"wtjg", "委托价格", 90},
    {"stoploss", "止损价", 90},
    {"cjsl", "成交数量", 90},
    {"sjjg", "成交价格", 90},
    {"cz", "操作", 70},
    {"zt", "交易状态", 130},
    {"cjsj", "成交时间", 140},
    {"cjbh", "成交编号", 140},
    {"id", "序列号", 40},
    {"account_id", "用户ID", 90},
    {"TRADE_ORDERDETAIL_alreadTraded", "已成交", 70},
    {"TRADE_ORDERDETAIL_message", "讯息", 120},
    {"TRADE_ORDERDETAIL_oppseat", "对手席位号", 90},
    {"iposg", "申购", 70},
    {"ipohigheszgjg", "最大申购价", 90},
    {"ipozgjg", "招股价格", 90},
    {"iposglb", "申购类别", 90},
    {"ipolzsxf", "融资手续费", 90},
    {"ipolzll", "融资利率", 90},
    {"ipoxjsxf", "现金申购手续费", 90},
    {"ipolzbl", "最大融资比例", 90},
    {"iposgrqstart", "开始申购日期", 90},
    {"iposgrq", "申购日期", 90},
    {"ipojyrq", "交易日期", 90},
    {"iposgzhqx", "截止申购日期", 90},
    {"ipozhrzsq", "截止融资日期", 90},
    {"iposgbh", "申购编号", 90},
    {"iposgfy", "申购费用", 90},
    {"ipomrrzbl", "融资比例%", 90},
    {"iporzzs", "融资总数", 90},
    {"ipofpsl", "分配数量", 90},
    {"iporefund_amt", "退款金额", 90},
    {"iporzlx", "融资类型", 90},
    {"trademoney", "金额", 90},
    {"iposggs", "数量", 90},
    {"ipohjkx", "合计款项", 90},
    {"ipoonallotdate", "配股日期", 120},
    {"iporefunddate", "退款日期", 120},
    {"iposgje", "申购金额", 90},
    {"ipoonlinedate", "上市日期", 90},
    {"ipolzje", "融资金额", 90},
    {"ipolzlx", "融资利息", 90},
    {"ipokkje", "扣款金额", 90},
    {"TRADE_STOCKIO_TRADEDATE", "交易日期", 120},
    {"TRADE_STOCKIO_JSDATE", "交收日期", 120},
    {"TRADE_STOCKIO_STOCKCODE", "股票代码", 100},
    {"TRADE_STOCKIO_STOCKNAME", "股票名称", 120},
    {"TRADE_STOCKIO_MARKETCODE", "市场类型", 90},
    {"TRADE_STOCKIO_QTY", "数量", 150},
    {"TRADE_CASHIO_BUSINESS", "业务类型", 90},
    {"TRADE_CASHIO_STATUS", "状态", 90},
    {"TRADE_CASHIO_AMOUNT", "变动金额", 120},
    {"TRADE_CASHIO_CCY_CODE", "币种", 90},
    {"TRADE_IO_REMARK", "备注", 200},
    {"TRADE_CURRENCY_ccy_code", "币种", 90},
    {"TRADE_CURRENCY_balance", "购买力", 110},
    {"TRADE_CURRENCY_cash", "账面结余", 110},
    {"TRADE_CURRENCY_avail_bal", "可取资金", 110},
    {"TRADE_CURRENCY_frozen_bal", "冻结金额", 110},
    {"TRADE_CURRENCY_credit_value", "信用额度", 110},
    {"TRADE_CURRENCY_margin_value", "按揭市值", 110},
    {"TRADE_CURRENCY_market_value", "市值", 110},
    {"TRADE_CURRENCY_transfer_balance", "可转账金额", 110},
    {"TRADE_CURRENCY_real_buy_balance", "今日买入", 110},
    {"TRADE_CURRENCY_real_sell_balance", "今日卖出", 110},
    {"TRADE_BANKTRANSFER_Escrow_direction", "提存方向", 90},
    {"TRADE_BANKTRANSFER_Currency", "货币类型", 90},
    {"TRADE_BANKTRANSFER_Escrow_time", "提存时间", 140},
    {"TRADE_BANKTRANSFER_Process_instance_ID", "流程实例ID", 90},
    {"TRADE_BANKTRANSFER_Customer_number", "客户号", 90},
    {"TRADE_BANKTRANSFER_Money", "资金号", 90},
    {"TRADE_BANKTRANSFER_Escrow_Amount", "提存金额", 90},
    {"TRADE_BANKTRANSFER_poundage", "手续费", 90},
    {"TRADE_BANKTRANSFER_poundage_currency", "手续费货币类型", 90},
});

// A broker's own title or width for a column; 0 keeps the catalogue's width, an empty key its title.
struct Variant {
    // A variant applies only when both the organisation and the identifier match exactly.
    std::string_view org;
    std::string_view identifier;
    std::string_view titleKey;
    int width;
    // Unlike the title and the width, the suffix has no "keep" value: a matching variant sets it
    // even when it is empty.
    std::string_view titleSuffix;
};

constexpr std::string_view kZQK = "ZQK";
constexpr std::string_view kWUE = "WUE";

// Each pair of organisation and identifier appears once. The loop that applies the variants does
// not stop at a match, so a second row for the same pair would be laid over the first and would
// replace its suffix.
constexpr std::array kVariants = std::to_array<Variant>({
    {kZQK, "ipolzsxf", "手续费", 0, ""},
    {kWUE, "ipolzll", "", 0, "%"},
    {kWUE, "ipolzbl", "最大融资比例%", 0, ""},
    {kZQK, "iposgrq", "", 150, ""},
    {kZQK, "iposgzhqx", "现金申购结束日期", 100, ""},
    {kWUE, "iposgzhqx", "现金申购截止日期", 0, ""},
    {kZQK, "ipozhrzsq", "融资申购结束日期", 150, ""},
    {kWUE, "ipozhrzsq", "融资申购截止日期", 0, ""},
    {kZQK, "iporzzs", "融资金额", 0, ""},
    {kWUE, "ipofpsl", "中签数量", 0, ""},
    {kZQK, "trademoney", "申购金额", 0, ""},
    {kZQK, "iposggs", "申请股数", 0, ""},
});

// The holding figures, whose headers sit over right-aligned numbers.
constexpr std::array<std::string_view, 8> kRightAligned{"ykbl",     "ykje", "jryk", "marketvalue",
                                                        "nowprice", "grjj", "kmsl", "ccsl"};

// Takes the place of the catalogue's 130 for the "zt" column when the interface is in English.
constexpr int kStatusWidthEnglish = 155;
constexpr int kPlaceholderWidth = 20;
// The application number can be widened far enough to read long numbers.
constexpr int kApplicationNumberMax = 200;

// With no organisation chosen this gives an empty string, which matches no variant and leads the
// per-broker choices at the end to their general lists.
std::string currentOrg() {
    return AppUser::defaultUser().currTradeOrg().value_or("");
}

// Makes owned strings from the literals, since the filter and look-up functions take vectors of
// std::string.
std::vector<std::string> strings(std::initializer_list<std::string_view> identifiers) {
    return {identifiers.begin(), identifiers.end()};
}

// Turns the "no columns" result into an empty vector, so the table methods can return a plain
// list.
std::vector<Column> listOf(const std::vector<std::string>& identifiers) {
    return TradeColumns::tradeColumnsOfIdentifiers(identifiers).value_or(std::vector<Column>{});
}

// Hidden identifiers go before the look-up, so no column is built for them. If the broker hides
// the whole list, the result is empty.
std::vector<Column> listLessHidden(std::vector<std::string> identifiers,
                                   const std::vector<std::string>& hidden) {
    return listOf(TradeColumns::removeItemsForOrigina(identifiers, hidden));
}

}  // namespace

std::vector<std::string> TradeColumns::exceptSortableTableColumns() {
    return {"name"};
}

// The order of steps matters: catalogue values first, then the English width, then the broker's
// variant, and the resize limits last, because they are measured from the final width.
TradeColumns::Column TradeColumns::columnWithIdentifier(std::string_view identifier) {
    Column column;
    column.identifier = std::string(identifier);
    // The spacer has no catalogue entry, so it must be caught before the search; otherwise it
    // would come back unknown and tradeColumnsOfIdentifiers would drop it. Equal minimum and
    // maximum widths fix it at 20, and it keeps an empty title and its own alignment.
    if (identifier == kPlaceholder) {
        column.width = column.minWidth = column.maxWidth = kPlaceholderWidth;
        column.known = true;
        return column;
    }
    // The match is exact and case-sensitive, and the first entry wins, so a repeated identifier
    // further down the catalogue would have no effect.
    const auto entry = std::find_if(kCatalogue.begin(), kCatalogue.end(),
                                    [identifier](const Entry& row) { return row.identifier == identifier; });
    // This early return leaves all three widths at 0 and `known` false; only a direct caller sees
    // such a column, since the list builder skips it.
    if (entry == kCatalogue.end()) {
        column.titleKey = std::string(kUnknownTitle);
        return column;
    }
    column.known = true;
    column.titleKey = std::string(entry->titleKey);
    column.width = entry->width;
    // This comes before the variants, so a broker's own width for "zt" would win over it. As no
    // variant names "zt", English gives 155 with limits 125 and 185.
    if (identifier == "zt" && AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish) {
        column.width = kStatusWidthEnglish;
    }
    const std::string org = currentOrg();
    // For ZQK, "iposgzhqx" starts with width 90 and takes a new title and width 100 here, so its
    // limits become 70 and 130. For WUE the same column gets another title but a width of 0, so it
    // stays at 90 with limits 60 and 120.
    for (const Variant& variant : kVariants) {
        if (variant.org != org || variant.identifier != identifier) {
            continue;
        }
        if (!variant.titleKey.empty()) {
            column.titleKey = std::string(variant.titleKey);
        }
        if (variant.width != 0) {
            column.width = variant.width;
        }
        column.titleSuffix = std::string(variant.titleSuffix);
    }
    // The narrowest catalogue width is 40, which leaves a minimum of 10. A new width of 30 or less
    // would bring the minimum to zero or below.
    column.minWidth = column.width - kResizeRange;
    // The application number runs from 60 to 200 around its width of 90, where the usual rule
    // would stop at 120.
    column.maxWidth = identifier == "iposgbh" ? kApplicationNumberMax : column.width + kResizeRange;
    // Membership goes by identifier, not by title: "marketvalue" is right-aligned, while
    // "TRADE_CURRENCY_market_value", with the same title, is centred.
    column.alignment =
        std::find(kRightAligned.begin(), kRightAligned.end(), identifier) != kRightAligned.end()
            ? Alignment::Right
            : Alignment::Centre;
    return column;
}

// A repeated identifier gives a repeated column; nothing here removes duplicates.
std::optional<std::vector<TradeColumns::Column>> TradeColumns::tradeColumnsOfIdentifiers(
    const std::vector<std::string>& identifiers) {
    std::vector<Column> columns;
    for (const auto& identifier : identifiers) {
        Column column = columnWithIdentifier(identifier);
        if (column.known) {
            columns.push_back(std::move(column));
        }
    }
    // Reached both for an empty input and for one in which no identifier is known.
    if (columns.empty()) {
        return std::nullopt;
    }
    return columns;
}

// An entry of `items` that `origin` lacks is ignored, so one hidden list can serve several tables.
std::vector<std::string> TradeColumns::removeItemsForOrigina(const std::vector<std::string>& origin,
                                                             const std::vector<std::string>& items) {
    if (items.empty()) {
        return origin;
    }
    std::vector<std::string> kept;
    std::copy_if(origin.begin(), origin.end(), std::back_inserter(kept),
                 [&items](const std::string& identifier) {
                     return std::find(items.begin(), items.end(), identifier) == items.end();
                 });
    return kept;
}

// The list is built on the first call and kept for the life of the program, so the returned
// reference stays valid. Only identifiers are kept: the columns depend on organisation and
// language and are built anew on each call.
const std::vector<std::string>& TradeColumns::holdingIdentifiers() {
    static const auto identifiers = strings(
        {"code", "name", "market", "ccsl", "kmsl", "grjj", "nowprice", "marketvalue", "ykje", "ykbl"});
    return identifiers;
}

// Status and action lead here, ahead of the code.
const std::vector<std::string>& TradeColumns::todayOrderIdentifiers() {
    static const auto identifiers =
        strings({"zt", "cz", "code", "name", "market", "ycj", "wtsl", "wtjg", "jylx", "wtsj", "wtbh"});
    return identifiers;
}

std::vector<TradeColumns::Column> TradeColumns::TradeHoldingTableColumns() {
    return listOf(holdingIdentifiers());
}

std::vector<TradeColumns::Column> TradeColumns::TodayOrderTableColumns() {
    return listOf(todayOrderIdentifiers());
}

// The traded quantity is "ycj" in this table but "cjsl" in the trade history. A broker's hidden
// list must name the one its table uses, or the column stays.
std::vector<TradeColumns::Column> TradeColumns::TodayTradeTableColumns() {
    return listLessHidden(strings({"cz", "code", "name", "market", "ycj", "sjjg", "wtsl", "wtjg", "jylx",
                                   "zt", "wtsj", "wtbh"}),
                          TraderTools::DeleteTodayTradeColumnsForOrg(currentOrg()));
}

// The same eleven columns as today's orders, with the status moved from the front to just after
// the trade type. No hidden list is applied.
std::vector<TradeColumns::Column> TradeColumns::HistoryOrderTableColumns() {
    return listOf(
        strings({"cz", "code", "name", "market", "ycj", "wtsl", "wtjg", "jylx", "zt", "wtsj", "wtbh"}));
}

// The hidden list comes from a different TraderTools call than the one for today's trades, so
// hiding a column in one table does not hide it in the other.
std::vector<TradeColumns::Column> TradeColumns::HistoryTradeTableColumns() {
    return listLessHidden(
        strings({"cz", "code", "name", "market", "sjjg", "cjsl", "jylx", "zt", "wtsj", "wtbh"}),
        TraderTools::DeleteHistoryTradeColumns(currentOrg()));
}

// Here the traded quantity has an identifier of its own, "TRADE_ORDERDETAIL_alreadTraded", beside
// the open quantity "wcj".
std::vector<TradeColumns::Column> TradeColumns::orderDetailTableColumns() {
    return listOf(strings({"wtbh", "account_id", "cjsj", "code", "name", "market", "cz", "wtsl", "wtjg",
                           "sjjg", "TRADE_ORDERDETAIL_alreadTraded", "wcj", "zt", "TRADE_ORDERDETAIL_oppseat",
                           "TRADE_ORDERDETAIL_message"}));
}

std::vector<TradeColumns::Column> TradeColumns::NewStockBuyTableColumns() {
    return listLessHidden(
        strings({"iposg", "code", "name", "ipohigheszgjg", "ipozgjg", "iposglb", "ipolzsxf", "ipolzll",
                 "ipoxjsxf", "ipolzbl", "iposgrqstart", "ipojyrq", "iposgzhqx", "ipozhrzsq"}),
        TraderTools::DeleteNewStockBuyColumns(currentOrg()));
}

// The general list plus five columns: financing interest, financed amount, allotment date, refund
// date and listing date. It passes through the same hidden list as the general one, so an
// identifier named there disappears from both.
std::vector<TradeColumns::Column> TradeColumns::NewStockBuy_ZQK_TableColumns() {
    return listLessHidden(
        strings({"iposg", "code", "name", "ipohigheszgjg", "ipozgjg", "iposglb", "ipolzsxf", "ipolzll",
                 "ipolzlx", "ipolzje", "ipoxjsxf", "ipolzbl", "iposgrqstart", "ipojyrq", "iposgzhqx",
                 "ipozhrzsq", "ipoonallotdate", "iporefunddate", "ipoonlinedate"}),
        TraderTools::DeleteNewStockBuyColumns(currentOrg()));
}

// The fallback for brokers without a list of their own. Variants still apply, so WUE sees its own
// title over "ipofpsl".
std::vector<TradeColumns::Column> TradeColumns::MyonselfNewStockBuyTableColumns() {
    return listOf(strings({"zt", "code", "iposgbh", "name", "iposglb", "iposgfy", "wtsl", "trademoney",
                           "ipomrrzbl", "iporzzs", "ipofpsl", "iposgrq", "iporzlx"}));
}

// The one "my IPO" list without the status column "zt".
std::vector<TradeColumns::Column> TradeColumns::ipoMyIpoListFor_XKQ_TableColumns() {
    return listOf(
        strings({"code", "iposgbh", "name", "wtsl", "iposgje", "ipolzje", "ipolzlx", "ipoonlinedate"}));
}

// Several columns here take ZQK's variants: "iposggs", "trademoney", "iporzzs" and "ipolzsxf" get
// other titles, and "iposgrq" widens from 90 to 150. Called under another organisation, the same
// list would show the catalogue's titles and widths.
std::vector<TradeColumns::Column> TradeColumns::ipoMyIpoListFor_ZQK_TableColumns() {
    return listOf(strings({"zt", "code", "iposgbh", "name", "iposglb", "iposggs", "trademoney", "ipomrrzbl",
                           "iporzzs", "ipolzsxf", "iposgrq", "ipohjkx"}));
}

std::vector<TradeColumns::Column> TradeColumns::ipoMyIpoListFor_ZVQ_TableColumns() {
    return listOf(strings({"zt", "code", "iposgbh", "name", "wtsl", "iposgje", "ipolzje", "ipokkje",
                           "ipolzlx", "ipofpsl", "iporefund_amt", "ipoonlinedate"}));
}

// Both columns follow the variants too, so ZQK's titles for quantity and amount appear here as
// well as in its application list.
std::vector<TradeColumns::Column> TradeColumns::NewStockApplyQtyTableColumns() {
    return listOf(strings({"iposggs", "trademoney"}));
}

// The rate column carries WUE's "%" suffix here just as it does in the subscribable list.
std::vector<TradeColumns::Column> TradeColumns::NewStockFinancerateTableColumns() {
    return listOf(strings({"ipolzje", "ipolzll"}));
}

// The spacer at the end passes the look-up because columnWithIdentifier treats it as known.
std::vector<TradeColumns::Column> TradeColumns::stockIOTableColumns() {
    return listOf(strings({"TRADE_STOCKIO_TRADEDATE", "TRADE_STOCKIO_JSDATE", "TRADE_STOCKIO_STOCKCODE",
                           "TRADE_STOCKIO_STOCKNAME", "TRADE_STOCKIO_MARKETCODE", "TRADE_STOCKIO_QTY",
                           "TRADE_PLACEHOLDER"}));
}

// The two date columns are the stock-movement ones, so a change to their catalogue entries alters
// both tables.
std::vector<TradeColumns::Column> TradeColumns::cashIOTableColumns() {
    return listOf(strings({"TRADE_STOCKIO_TRADEDATE", "TRADE_STOCKIO_JSDATE", "TRADE_CASHIO_BUSINESS",
                           "TRADE_CASHIO_AMOUNT", "TRADE_CASHIO_CCY_CODE", "TRADE_IO_REMARK"}));
}

// Compared with the general list, this one leaves out the trade date and the remark and ends with
// the status.
std::vector<TradeColumns::Column> TradeColumns::cashIOForZVQTableColumns() {
    return listOf(strings({"TRADE_STOCKIO_JSDATE", "TRADE_CASHIO_BUSINESS", "TRADE_CASHIO_AMOUNT",
                           "TRADE_CASHIO_CCY_CODE", "TRADE_CASHIO_STATUS"}));
}

std::vector<TradeColumns::Column> TradeColumns::hisBankTransferTableColumns() {
    return listOf(strings({"TRADE_BANKTRANSFER_Escrow_direction", "TRADE_BANKTRANSFER_Currency",
                           "TRADE_BANKTRANSFER_Escrow_time", "TRADE_BANKTRANSFER_Process_instance_ID",
                           "TRADE_BANKTRANSFER_Customer_number", "TRADE_BANKTRANSFER_Money",
                           "TRADE_BANKTRANSFER_Escrow_Amount", "TRADE_BANKTRANSFER_poundage",
                           "TRADE_BANKTRANSFER_poundage_currency"}));
}

// Case matters in these identifiers: this currency column ends in "ccy_code", while the
// cash-movement one ends in "CCY_CODE", and each has its own catalogue entry.
std::vector<TradeColumns::Column> TradeColumns::currencyTableColumns() {
    return listOf(strings({"TRADE_CURRENCY_ccy_code", "TRADE_CURRENCY_balance", "TRADE_CURRENCY_cash",
                           "TRADE_CURRENCY_avail_bal", "TRADE_CURRENCY_frozen_bal",
                           "TRADE_CURRENCY_credit_value", "TRADE_CURRENCY_margin_value",
                           "TRADE_CURRENCY_market_value", "TRADE_CURRENCY_transfer_balance",
                           "TRADE_CURRENCY_real_buy_balance", "TRADE_CURRENCY_real_sell_balance"}));
}

// The list is chosen by organisation first; the chosen method then applies that organisation's
// hidden columns.
std::vector<TradeColumns::Column> TradeColumns::newStockBuyColumnsForCurrentBroker() {
    return currentOrg() == kZQK ? NewStockBuy_ZQK_TableColumns() : NewStockBuyTableColumns();
}

std::vector<TradeColumns::Column> TradeColumns::myIpoColumnsForCurrentBroker() {
    // Read once, so that all three comparisons test the same organisation.
    const std::string org = currentOrg();
    if (org == "XKQ") return ipoMyIpoListFor_XKQ_TableColumns();
    if (org == kZQK) return ipoMyIpoListFor_ZQK_TableColumns();
    if (org == "ZVQ") return ipoMyIpoListFor_ZVQ_TableColumns();
    return MyonselfNewStockBuyTableColumns();
}

// Only the choice of list differs by broker here: no variant names a cash-movement column, so
// titles and widths are the catalogue's either way.
std::vector<TradeColumns::Column> TradeColumns::cashIOColumnsForCurrentBroker() {
    return currentOrg() == "ZVQ" ? cashIOForZVQTableColumns() : cashIOTableColumns();
}

}  // namespace kq
