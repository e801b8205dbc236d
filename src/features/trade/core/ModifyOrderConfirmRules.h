#pragma once

#include "platform/Decimal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class ResQueryCash;
class ResQueryFundingcurrency;
class TradeStuctData;

// The input rules of the modify-order dialog: stepping by the price step and the lot, the checks before the
// request goes out, and the quantity limits of the caption under the quantity. Prices are compared and
// stepped as exact decimals and quantities as 64-bit integers: with binary floats a price such as 1234.56
// on a 0.01 grid would be refused. Qt-free; main thread.
namespace ModifyOrderConfirmRules {

// The organisations with rules of their own.
inline constexpr std::string_view kSimulatedOrg = "RIREDEVO";
inline constexpr std::string_view kRangeOrg = "JQW";

// Order types without a price (auction, market) and the stop-loss type.
bool isUnpricedType(int tradeType);
inline constexpr int kStopLossType = 4;

// The leading integer of a record's text field, 0 when there is none (the records' "as an integer").
int64_t integerOf(const std::optional<std::string>& text);

// The security's price step at `price`; zero for an empty code.
Decimal priceStep(std::string_view fullCode, const Decimal& price);
// Whether `price` is a whole multiple of `step`; never for a step of zero or less.
bool isOnPriceGrid(const Decimal& price, const Decimal& step);
// The price as the security's own format writes it, unless that format would change the value (a price
// below the format's decimals), in which case the exact decimal text.
std::string priceText(const Decimal& price, std::string_view fullCode);

// One step of the price field up or down, by the step at the current price; nothing when the field is no
// number or the result would be 0 or less. `step`, when given, receives the step used.
std::optional<std::string> steppedPrice(std::string_view text, std::string_view fullCode, bool up,
                                        Decimal* step = nullptr);
// One lot up or down; nothing below one lot, for a lot of 0 or less, or for a field that is no number.
std::optional<int64_t> steppedQuantity(std::string_view text, int64_t lot, bool up);

// What OK may do after the checks.
enum class Verdict {
    Go,              // send the request
    Unchanged,       // the modal alert "Trade_Modify_SamePriceAndVol"
    Refused,         // an error prompt with `key`
    AskAboveMax,     // the continue-or-not question `key`
    RefusedAboveMax  // an error prompt with `key` (the simulated account)
};
struct Check {
    Verdict verdict = Verdict::Go;
    std::string key;
};

struct CheckInput {
    std::string org;
    std::string price;     // the price field's text
    std::string quantity;  // the quantity field's text
    std::string oldPrice;  // the order's price when the dialog opened, unformatted
    int64_t oldQuantity = 0;
    int tradeType = 0;
    std::string side;  // "1" buy, "2" sell
    int64_t filled = 0;
    // The lot from the security's base information; nothing without it.
    std::optional<int64_t> lot;
    // The price step at the typed price.
    Decimal step;
    // 0: no maximum known.
    int64_t maxBuy = 0;
    int64_t maxSell = 0;
};
// The checks in their order: unchanged, empty price, negative or zero price, quantity, price grid, lot,
// filled quantity, maximum of the side.
Check checkPlaceOrder(const CheckInput& input);

// The sellable quantity of the first holding of exactly this code; nothing when none matches.
std::optional<std::string> queryMaxSellWithStockCode(
    const std::string& stockCode, const std::vector<std::shared_ptr<TradeStuctData>>& records);
// The order's own quantity plus the holding's sellable quantity.
int64_t maxSell(const std::optional<std::string>& sellable, int64_t orderQuantity);
// The back office's maximum rounded down to whole lots; the Ayers family adds the order's unfilled
// quantity, as its figure leaves out what the order itself holds. Without a lot, the figure as it came.
int64_t maxBuy(const std::optional<std::string>& reply, std::optional<int64_t> lot, bool ayersFamily,
               int64_t orderQuantity, int64_t filled);

// The available balance in `currency`: a real account's cash row of that currency (or of the reply's
// current currency), "0.0" without one; the simulated account's single balance converted by the first
// matching rate. An empty cash reply gives "0.0"; a rate of zero or less is passed over.
std::string availableBalance(bool simulated, const std::string& currency, const ResQueryCash* cash,
                             const ResQueryFundingcurrency* rates);

// The caption under the quantity: text, colour key of the whole text ("" for the sell blue), and how many
// leading characters take the caption colour.
struct Caption {
    std::string text;
    std::string colourKey;
    size_t captionChars = 0;
};
Caption maxSellCaption(int64_t value);
Caption maxBuyCaption(const std::string& value);
Caption rangeCaption(const std::string& minQty, const std::string& maxQty, bool sell);

// Texts of the string table, keyed by themselves.
inline constexpr std::string_view kTextUnchanged = "Trade_Modify_SamePriceAndVol";
inline constexpr std::string_view kTextEmptyPrice = "价格不能为空";
inline constexpr std::string_view kTextBadPrice = "输入价格不对";
// Beside a stop-loss order's stop price, which a modify cannot carry.
inline constexpr std::string_view kTextStopNotModifiable = "止损价不可修改，如需更改请撤单后重新下单";
inline constexpr std::string_view kTextBadQuantity = "请输入可买数量";
inline constexpr std::string_view kTextBadSellQuantity = "请输入可卖数量";
inline constexpr std::string_view kTextNotLot = "委托数量必须为每手股数整数倍";
inline constexpr std::string_view kTextNotAboveFilled = "用户修改委托量必须大于已经成交数量！";
inline constexpr std::string_view kTextAboveMaxBuy = "买入数量超出最大可买";
inline constexpr std::string_view kTextAboveMaxSell = "卖出数量超出最大可卖";
inline constexpr std::string_view kTextAskAboveMaxBuy =
    "买入数量超出最大可买,继续下单可能会被拒.是否继续下单";
inline constexpr std::string_view kTextAskAboveMaxSell =
    "可卖数量大于最大可卖数量,继续下单可能会被拒.是否继续下单.";
inline constexpr std::string_view kTextMaxSell = "可卖";
inline constexpr std::string_view kTextMaxBuy = "可买";
inline constexpr std::string_view kTextRange = "可修改范围";
inline constexpr std::string_view kTextPriceStep = "价差:";
inline constexpr std::string_view kTextLot = "每手:";

}  // namespace ModifyOrderConfirmRules

}  // namespace kq
