#include <gtest/gtest.h>

#include "fixtures/ItemQueryFixtures.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/QuotePlaceholderMessages.h"
#include "marketdata/messages/quote/VEZGroupDataResponse.h"
#include "marketdata/messages/quote/VEZItemBaseInfoResponse.h"
#include "marketdata/messages/quote/VEZQueryItemDataResponse.h"
#include "marketdata/messages/quote/VEZSearchItemBaseInfoResponse.h"
#include "marketdata/transport/KQProtocolParser.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

namespace query = test::itemquery;

template <class T>
std::function<bool(const std::shared_ptr<VEZBaseResponse>&)> is(std::function<bool(const T&)> check) {
    return [check](const std::shared_ptr<VEZBaseResponse>& reply) {
        const auto typed = std::dynamic_pointer_cast<T>(reply);
        return typed && check(*typed);
    };
}

TEST(ItemQueryRouting, FramesReachTheirReplyClasses) {
    registerQuoteMessages();
    KQProtocolParser parser;
    struct Case {
        std::string name;
        const Bytes* frame;
        std::function<bool(const std::shared_ptr<VEZBaseResponse>&)> check;
    };
    const Case cases[] = {
        {"group plain", &query::kGroupPlain,
         is<VEZGroupDataResponse>([](const auto& r) { return r.groupCode() == "E"; })},
        {"group snapshot", &query::kGroupSnapShot2,
         is<VEZGroupDataResponse>([](const auto& r) { return r.snapShots().size() == 2; })},
        {"item search", &query::kSearchBaseInfo3,
         is<VEZSearchItemBaseInfoResponse>([](const auto& r) { return r.itemBaseInfo().size() == 3; })},
        {"extended item search", &query::kSearchBaseInfoExt1,
         is<VEZSearchItemBaseInfoResponse>([](const auto& r) { return r.itemBaseInfo().size() == 1; })},
        {"item base information", &query::kItemBaseInfo,
         is<VEZItemBaseInfoResponse>([](const auto& r) { return r.props().size() == 2; })},
        {"index snapshot", &query::kItemDataIndex,
         is<VEZQueryItemDataResponse>([](const auto& r) { return r.stockSnapShot()->riseCount() == 7; })},
        {"five levels", &query::kItemDataFive,
         is<VEZQueryItemDataResponse>([](const auto& r) { return r.stockSnapShot()->neipan() == 11; })},
        {"ten levels", &query::kItemDataTen,
         is<VEZQueryItemDataResponse>([](const auto& r) { return r.stockSnapShot()->lotSize() == 100; })},
        {"finance", &query::kItemDataFinance,
         is<VEZQueryItemDataResponse>([](const auto& r) { return r.financeDY() != nullptr; })},
        {"extended terms", &query::kItemDataExt,
         is<VEZQueryItemDataResponse>([](const auto& r) { return r.extData() != nullptr; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes raw;
        const auto reply = parser.parseData(*c.frame, &raw);
        EXPECT_TRUE(raw.empty());
        EXPECT_TRUE(c.check(reply));
    }
}

// The item ticks share their type with the console's money-flow readings: the frame goes back as it came.
TEST(ItemQueryRouting, ItemTicksStayRaw) {
    registerQuoteMessages();
    KQProtocolParser parser;
    Bytes raw;
    EXPECT_FALSE(parser.parseData(query::kSearchTicks2, &raw));
    EXPECT_EQ(raw, query::kSearchTicks2);
}

template <class Request>
void expectPlaceholderRequest() {
    Request request;
    EXPECT_EQ(request.type(), 1);
    EXPECT_EQ(request.responseType(), -1);
    EXPECT_TRUE(request.toData().empty());
}

template <class... Requests>
void expectPlaceholderRequests() {
    (expectPlaceholderRequest<Requests>(), ...);
}

template <class Reply>
void expectPlaceholderReply(const Bytes& wellFormed) {
    SCOPED_TRACE(std::string(Reply::kClassName));
    EXPECT_FALSE(Reply::objectWithData(wellFormed));
    EXPECT_FALSE(Reply::objectWithData({}));
    Reply reply;
    EXPECT_EQ(reply.description(), "");
    reply.setMsg("connection lost");
    EXPECT_EQ(reply.msg(), "connection lost");
}

template <class... Replies>
void expectPlaceholderReplies(const Bytes& wellFormed) {
    (expectPlaceholderReply<Replies>(wellFormed), ...);
}

TEST(QuotePlaceholders, RequestsPackNothingAndRepliesParseNothing) {
    expectPlaceholderRequests<
        VEZItemDataRequest, VEZMultiItemsDataRequest, VEZItemSnapshotRequest, VEZSortingInfoRequest,
        VEZNightTrade_StatusRequest, VEZOptions_QueryItemsRequest, VEZOptions_QueryItemMonthsRequest,
        VEZOptions_QueryItemMonthDataRequest, VEZItemsBaseInfoRequest, VEZOddLotOrderRequest,
        RDSHKBlockIndustriesLeveRequest, VEZItemsReport_BasicRequest, VEZBasicData_ForTradingRequest,
        VEZItemsPrice_ForTradingRequest, VEZSearchItemExtRequest, VEZQueryXMLRequest,
        VEZComboSeries_QueryItemsRequest>();
    expectPlaceholderReplies<
        VEZItemDataResponse, VEZMultiItemsDataResponse, VEZItemSnapshotResponse, VEZPageSnapShotResponse,
        VEZSortingInfoResponse, VEZNightTrade_StatusResponse, VEZOptions_QueryItemsResponse,
        VEZOptions_QueryItemMonthsResponse, VEZOptions_QueryItemMonthDataResponse, VEZItemsBaseInfoResponse,
        VEZOddLotOrderResponse, RDSHKBlockIndustriesLeveResponse, VEZItemsReport_BasicResponse,
        VEZBasicData_ForTradingResponse, VEZItemsPrice_ForTradingResponse, VEZSearchItemExtResponse,
        VEZQueryXMLResponse, VEZComboSeries_QueryItemsResponse>(query::kItemDataTen);
}

}  // namespace
}  // namespace kq
