// The reply and push documents of the order tradeReplyFamily as a broker's trading server sends them: decoded
// (UTF-8 or GB 18030), read, then every reply class of the tradeReplyFamily parses the root in turn, first
// fresh, then over a reply already held (so that the pushes' merges are reached), and the store's promises
// are checked.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "foundation/AppUser.h"
#include "trade/messages/KQCurrencyRes.h"
#include "trade/messages/KQ_query_ex_Res.h"
#include "trade/messages/ResCancelOrder.h"
#include "trade/messages/ResMaxBuy.h"
#include "trade/messages/ResModifyOrder.h"
#include "trade/messages/ResPlaceOrder.h"
#include "trade/messages/ResQueryCash.h"
#include "trade/messages/ResQueryFundingcurrency.h"
#include "trade/messages/ResQueryHistoryOrder.h"
#include "trade/messages/ResQueryHistoryTrade.h"
#include "trade/messages/ResQueryHoldingStock.h"
#include "trade/messages/ResQueryTodayOrder.h"
#include "trade/messages/ResQueryTodayTrade.h"
#include "trade/messages/ResQueryTradeFee.h"
#include "trade/messages/TradeXml.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

using namespace kq;

namespace {

// What the pushes merge into: a list of two orders and two cash rows.
constexpr std::string_view kHeldOrders =
    R"(<today_order_response><result>1</result><records><row order_id="1"/><row order_id=""/></records>)"
    R"(</today_order_response>)";
constexpr std::string_view kHeldCash =
    R"(<cash_response><result>1</result><records><row ccy_code="HKD"/><row ccy_code="USD"/></records>)"
    R"(</cash_response>)";

std::vector<std::shared_ptr<BaseRes>> tradeReplyFamily() {
    return {std::make_shared<ResPlaceOrder>(),
            std::make_shared<ResModifyOrder>(),
            std::make_shared<ResCancelOrder>(),
            std::make_shared<ResQueryTradeFee>(),
            std::make_shared<ResMaxBuy>(),
            std::make_shared<KQ_query_ex_Res>(),
            std::make_shared<ResQueryTodayOrder>(),
            std::make_shared<ResQueryTodayTrade>(),
            std::make_shared<ResQueryHistoryOrder>(),
            std::make_shared<ResQueryHistoryTrade>(),
            std::make_shared<ResQueryHoldingStock>(),
            std::make_shared<ResQueryCash>(),
            std::make_shared<KQCurrencyRes>(),
            std::make_shared<ResQueryFundingcurrency>()};
}

// Every currency row of the map stands in the list, by identity.
void checkCash(const ResQueryCash& cash) {
    for (const auto& [currency, row] : cash.currenyMap()) {
        KQ_FUZZ_CHECK(row && row->ccy_code() == std::optional<std::string>(currency));
        KQ_FUZZ_CHECK(cash.records() && std::find(cash.records()->begin(), cash.records()->end(), row) !=
                                            cash.records()->end());
    }
}

void readAllTradeReplies(const TradeXmlElement& root) {
    for (const auto& reply : tradeReplyFamily()) {
        reply->parseXmlData(root);
        reply->parsePushXmlData(root);
        const auto copy = reply->clone();
        reply->clearLists();
        KQ_FUZZ_CHECK(copy != nullptr);
    }
    auto orders = std::make_shared<ResQueryTodayOrder>();
    orders->parseXmlData(*TradeXml::parse(kHeldOrders));
    orders->parsePushXmlData(root);
    KQ_FUZZ_CHECK(orders->records() && orders->records()->size() >= 2);
    for (const auto& record : *orders->records()) {
        KQ_FUZZ_CHECK(record != nullptr);
        (void)record->stockCode();
    }
    auto cash = std::make_shared<ResQueryCash>();
    cash->parseXmlData(*TradeXml::parse(kHeldCash));
    cash->parseXmlData(root);
    checkCash(*cash);
    if (root.name() == ResQueryCash::kPushRoot) {
        // A push never adds or removes a currency.
        KQ_FUZZ_CHECK(cash->records()->size() == 2 && cash->currenyMap().size() == 2);
    }
}

}  // namespace

KQ_FUZZ_TEST_ONE_INPUT(TradeReplies) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The ZuvaRozar tradeReplyFamily reads other attributes; half the inputs go through it.
    AppUser::defaultUser().setCurrTradeOrg(size % 2 ? std::optional<std::string>("WUE") : std::nullopt);
    const auto text = TradeXml::decodeReply(bytes);
    if (!text) {
        return 0;
    }
    if (const auto root = TradeXml::parse(*text)) {
        readAllTradeReplies(*root);
    }
    return 0;
}
