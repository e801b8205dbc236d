#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "features/trade/core/TradeOrderTicketNumbers.h"
#include "platform/Decimal.h"

namespace kq {

// What a price type asks of the ticket, decided by its number, never by its title: auction (3) and market
// orders (6) carry no price; the stop-loss order (4) is priced and has a trigger price as well.
enum class TradeOrderPriceClass { Priced, NoPrice, StopLoss };
TradeOrderPriceClass priceClassOfType(int32_t priceType);

// Trade market numbers of the ticket.
namespace TradeOrderMarket {
inline constexpr int32_t kHongKong = 1;
inline constexpr int32_t kShenzhenA = 2;
inline constexpr int32_t kShanghaiA = 4;
inline constexpr int32_t kUS = 6;
inline constexpr int32_t kSingapore = 11;
inline constexpr int32_t kAustralia = 12;
inline constexpr int32_t kMainlandA = 17;
inline constexpr int32_t kShanghaiConnect = 18;
inline constexpr int32_t kShenzhenConnect = 19;
// Singapore and Australia take no quotes: their orders skip the checks and the repeat guard.
inline bool isExtra(int32_t market) {
    return market == kSingapore || market == kAustralia;
}
}  // namespace TradeOrderMarket

// The checks that run before an order goes to the broker, in their fixed order. Each row may stop the order
// (a prompt, nothing sent), ask the user and end the checks with the answer ("ask, return"), ask and go on
// with the next row after OK ("ask, go on"), or pass the order. The first row that stops or ends decides.
class TradeOrderTicketChecks {
public:
    static constexpr std::string_view kOrgSimulated = "RIREDEVO";
    static constexpr int64_t kLargeOrderLots = 3000;
    static constexpr int kDefaultDistanceSteps = 20;

    // The keys of the prompts and questions.
    static constexpr std::string_view kKeyNoCode = "证券代码不能为空";
    static constexpr std::string_view kKeyNoPrice = "价格不能为空";
    static constexpr std::string_view kKeyBadPrice = "输入价格不对";
    static constexpr std::string_view kKeyBadQuantity = "请输入可买数量";
    static constexpr std::string_view kKeyBadSellQuantity = "请输入可卖数量";
    static constexpr std::string_view kKeyNoStopLoss = "止损价格不能为空";
    static constexpr std::string_view kKeyOddLot = "委托数量必须为每手股数整数倍";
    static constexpr std::string_view kKeySellBelow20 = "价格超过卖盘20档,继续下单可能会被拒.是否继续下单";
    static constexpr std::string_view kKeyOverMaxSell =
        "可卖数量大于最大可卖数量,继续下单可能会被拒.是否继续下单.";
    static constexpr std::string_view kKeyOverMaxSellStop = "卖出数量超出最大可卖";
    static constexpr std::string_view kKeyAboveLimitUp = "价格超过当天涨停价,继续下单可能会被拒.是否继续下单";
    static constexpr std::string_view kKeyBelowLimitDown =
        "价格超过当天跌停价,继续下单可能会被拒.是否继续下单";
    static constexpr std::string_view kKeyLargeOrder = "订单数量超过3000手,继续下单可能会被拒.是否继续下单";
    static constexpr std::string_view kKeyInlineCap = "界内证最大委托价格为1港币";
    static constexpr std::string_view kKeyBuyDistance =
        "买单价格不能低于买方的%d个价位或超过卖方的%d个价位，单可能会被交易系统拒绝";
    static constexpr std::string_view kKeySellDistance =
        "卖单价格不能超过卖方的%d个价位或低于买方的%d个价位，单可能会被交易系统拒绝";
    static constexpr std::string_view kKeyBelowSell20 = "价格超出卖盘20档,继续下单可能会被拒.是否继续下单";
    static constexpr std::string_view kKeyAboveBuy20 = "价格超出买盘20档,继续下单可能会被拒.是否继续下单";

    // Everything the rows read, taken from the ticket once per run.
    struct Input {
        bool buy = true;
        std::string stockCode;
        TradeOrderPriceClass priceClass = TradeOrderPriceClass::Priced;
        std::string priceText;
        std::string stopLossText;
        std::string quantityText;
        int32_t market = 0;
        // The quote: lot, nominal, limit-up and limit-down prices; zero when not given.
        int64_t reportLot = 0;
        Decimal nominal;
        Decimal limitUp;
        Decimal limitDown;
        int64_t maxSell = 0;
        std::string org;
        bool inlineWarrant = false;
        int64_t hkAuthority = 0;
        // Allowed distance from the nominal in steps below (B) and above (S); 0 when not configured.
        int32_t buyLimit = 0;
        int32_t sellLimit = 0;
        // The step table of the security.
        TradeOrderTicketNumbers::StepTable steps;
    };

    // The question's text (already localized and filled); true for OK.
    using Ask = std::function<bool(const std::string& content)>;

    struct Result {
        bool proceed = false;
        // The key of the stop's prompt; empty unless the order was stopped by a row.
        std::string stopKey;
        // The lot the checks used (the quote's, or 1).
        int64_t lots = 1;
        // The row that decided (1 to 19).
        int row = 0;
    };

    static Result run(const Input& input, const Ask& ask);

    // A format with exactly two "%d" places filled with `first` and `second`. The translation of `key` is
    // used when it has exactly those places and no other conversion; otherwise the key itself.
    static std::string fillTwoIntegers(std::string_view key, int64_t first, int64_t second);
    // The same on an already translated text, falling back to `key`.
    static std::string fillTwoIntegers(std::string_view translated, std::string_view key, int64_t first,
                                       int64_t second);
};

}  // namespace kq
