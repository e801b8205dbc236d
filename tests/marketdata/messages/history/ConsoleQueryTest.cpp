#include <gtest/gtest.h>

#include "fixtures/ConsoleQueryFixtures.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/history/HistoryPlaceholderMessages.h"
#include "marketdata/messages/history/RDSMF_QueryItem_His3DayRequest.h"
#include "marketdata/messages/history/RDSMF_QueryItem_His3DayResponse.h"
#include "marketdata/messages/history/RDSSD_QueryShareOwnerRequest.h"
#include "marketdata/messages/history/RDSSD_QueryShareOwnerResponse.h"
#include "marketdata/messages/history/RDSSS_QueryShortSellingRequest.h"
#include "marketdata/messages/history/RDSSS_QueryShortSellingResponse.h"
#include "marketdata/messages/history/VEZQueryItem_FJ_Request.h"
#include "marketdata/messages/history/VEZQueryItem_FJ_Response.h"
#include "marketdata/messages/history/VEZQueryMFBlockRequest.h"
#include "marketdata/messages/history/VEZQueryMFBlockResponse.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "support/TestSupport.h"

#include <string>

namespace kq {
namespace {

namespace fx = test::consolequery;
using test::fromHex;
using test::toHex;

std::string hex(std::string_view spaced) {
    return toHex(fromHex(spaced));
}

Bytes shortBy(const Bytes& frame, size_t bytes) {
    return Bytes(frame.begin(), frame.end() - static_cast<std::ptrdiff_t>(bytes));
}

std::string zeroHex(size_t bytes) {
    return std::string(bytes * 2, '0');
}

TEST(PriceLevelVolume, RequestAndReply) {
    VEZQueryItem_FJ_Request request;
    request.setItemCode("E00700");
    EXPECT_EQ(request.responseType(), 11029);
    EXPECT_EQ(toHex(request.toData()), hex("15000000 142b 453030373030 0000000000 00000000"));

    const auto reply = VEZQueryItem_FJ_Response::objectWithData(fx::kPriceLevels3);
    ASSERT_TRUE(reply);
    EXPECT_EQ(fx::kPriceLevels3.size(), 107u);
    EXPECT_EQ(reply->responseState(), 0);
    ASSERT_EQ(reply->fj_rects().size(), 3u);
    EXPECT_FLOAT_EQ(reply->fj_rects()[1]->price(), 10.5f);
    EXPECT_FLOAT_EQ(reply->fj_rects()[0]->tickCount(), 7.0f);
    EXPECT_FALSE(VEZQueryItem_FJ_Response::objectWithData(shortBy(fx::kPriceLevels3, 1)));

    const auto none = VEZQueryItem_FJ_Response::objectWithData(fx::kPriceLevels0);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->responseState(), 5);
    EXPECT_TRUE(none->fj_rects().empty());
    Bytes foreign = fx::kPriceLevels0;
    foreign[4] = 0x14;
    EXPECT_FALSE(VEZQueryItem_FJ_Response::objectWithData(foreign));
}

TEST(MoneyFlowLists, RequestsPackSeventeenBytes) {
    VEZQueryMFBlockRequest request;
    EXPECT_EQ(request.responseType(), 12001);
    EXPECT_EQ(toHex(request.toData()), hex("11000000 e02e ffffffff 00 0000 0000 0000"));
    request.setRequestType(6);
    EXPECT_EQ(request.type(), 12010);
    EXPECT_EQ(request.responseType(), 12011);
    request.setRequestType(4);
    EXPECT_EQ(request.type(), 12012);
    EXPECT_EQ(request.responseType(), 12013);
    request.setRequestType(-1);
    EXPECT_EQ(request.type(), 12012);
    EXPECT_EQ(request.requestType(), -1);

    RDSMF_QueryItem_His3DayRequest console;
    console.setSortID(-1);
    console.setCSort(49);
    console.setSTotal(1);
    console.setPageCount(10);
    EXPECT_EQ(console.type(), request.type());
    EXPECT_EQ(console.responseType(), -1);
    EXPECT_EQ(toHex(console.toData()), hex("11000000 ec2e ffffffff 31 0100 0000 0a00"));

    RDSMF_QueryItem_HisWeekRequest week;
    EXPECT_EQ(week.type(), 1);
    EXPECT_TRUE(week.toData().empty());
}

TEST(MoneyFlowLists, EachKindFillsItsOwnList) {
    const auto blocks = VEZQueryMFBlockResponse::objectWithData(fx::kMFBlocks2);
    ASSERT_TRUE(blocks && blocks->moneyFlowBlocks());
    EXPECT_EQ(fx::kMFBlocks2.size(), 135u);
    ASSERT_EQ(blocks->moneyFlowBlocks()->size(), 2u);
    const auto& block = *blocks->moneyFlowBlocks()->at(1);
    EXPECT_EQ(block.blockName(), "TECH");
    EXPECT_EQ(block.szItemCode(), "E00700");
    EXPECT_FLOAT_EQ(block.avgChgPer(), 1.0f);
    EXPECT_FLOAT_EQ(block.itemChgPer(), 7.0f);
    EXPECT_FALSE(blocks->moneyFlowItemHistory());
    EXPECT_FALSE(VEZQueryMFBlockResponse::objectWithData(shortBy(fx::kMFBlocks2, 1)));

    EXPECT_FALSE(VEZQueryMFBlockResponse::objectWithData(fx::kMFHistory2, 0));
    const auto runs = VEZQueryMFBlockResponse::objectWithData(fx::kMFHistory2, 2);
    ASSERT_TRUE(runs && runs->moneyFlowItemHistory());
    EXPECT_EQ(fx::kMFHistory2.size(), 119u);
    EXPECT_FALSE(runs->moneyFlowBlocks());
    EXPECT_FALSE(runs->moneyFlowItemHistoryExt());
    const auto& run = *runs->moneyFlowItemHistory()->at(0);
    EXPECT_EQ(run.itemCode(), "E00700");
    EXPECT_EQ(run.totalDays(), 3);
    EXPECT_EQ(run.inflowDays(), 2);
    EXPECT_FLOAT_EQ(run.amount(), 0.0f);
    EXPECT_FLOAT_EQ(run.netInflowPer(), 4.0f);
    EXPECT_FLOAT_EQ(run.chgPer(), 8.0f);
    EXPECT_FALSE(VEZQueryMFBlockResponse::objectWithData(shortBy(fx::kMFHistory2, 1), 2));

    const auto ranking = VEZQueryMFBlockResponse::objectWithData(fx::kMFHistoryExt1, 7);
    ASSERT_TRUE(ranking && ranking->moneyFlowItemHistoryExt());
    const auto& row = *ranking->moneyFlowItemHistoryExt()->at(0);
    EXPECT_FLOAT_EQ(row.netInflow_zl(), 5.0f);
    EXPECT_FLOAT_EQ(row.netInflow_sh(), 6.0f);
    EXPECT_FLOAT_EQ(row.phaseChgPer(), 7.0f);
    EXPECT_FLOAT_EQ(row.chgPer(), 11.0f);
    EXPECT_FALSE(VEZQueryMFBlockResponse::objectWithData(shortBy(fx::kMFHistoryExt1, 1), 7));
    EXPECT_FALSE(VEZQueryMFBlockResponse::objectWithData(fx::kMFHistoryExt1, 10));
    EXPECT_FALSE(RDSMF_QueryItem_His3DayResponse::objectWithData(fx::kMFHistoryExt1));
    EXPECT_EQ(RDSMF_QueryItem_His3DayResponse().responseState(), -1);
}

TEST(ShortSelling, RequestAndReply) {
    RDSSS_QueryShortSellingRequest request;
    request.setSessionID("7052");
    request.setItemCode("E00700");
    EXPECT_EQ(request.type(), 1);
    EXPECT_EQ(request.responseType(), -1);
    EXPECT_EQ(toHex(request.toData()), hex("5f000000 0100 8c1b0000 453030373030" + zeroHex(79)));

    const auto reply = RDSSS_QueryShortSellingResponse::objectWithData(fx::kShortSelling2);
    ASSERT_TRUE(reply);
    EXPECT_EQ(fx::kShortSelling2.size(), 128u);
    ASSERT_EQ(reply->arry().size(), 2u);
    EXPECT_EQ(reply->arry()[1]->dwDate(), 20240103);
    EXPECT_EQ(reply->arry()[0]->wTime(), 65535);
    EXPECT_EQ(reply->arry()[0]->ItemCode(), "E00700");
    EXPECT_FLOAT_EQ(reply->arry()[0]->fMarketTurnover(), 8.0f);
    EXPECT_FALSE(RDSSS_QueryShortSellingResponse::objectWithData(shortBy(fx::kShortSelling2, 1)));

    EXPECT_EQ(fx::kShortSelling0.size(), 30u);
    EXPECT_TRUE(RDSSS_QueryShortSellingResponse::objectWithData(fx::kShortSelling0));
    EXPECT_FALSE(RDSSS_QueryShortSellingResponse::objectWithData(shortBy(fx::kShortSelling0, 1)));
    Bytes negative = fx::kShortSelling0;
    negative[24] = 0xff;
    EXPECT_FALSE(RDSSS_QueryShortSellingResponse::objectWithData(negative));
}

TEST(ShareOwners, RequestCutsItsTextsToWholeCharacters) {
    RDSSD_QueryShareOwnerRequest request;
    request.setSessionID("7052");
    request.setItemCode("E00700");
    request.setBeginDate(20240101);
    request.setEndDate(20241231);
    EXPECT_EQ(request.type(), 1);
    EXPECT_EQ(toHex(request.toData()),
              hex("5f000000 0100 8c1b0000 4530303730300000000000" + zeroHex(66) + "e5d63401 4fdb3401"));

    request.setShareOwnerName("OWNERNAMELTD");
    EXPECT_EQ(toHex(request.toData()).substr(42, 132), hex("4f574e45524e414d" + zeroHex(58)));
    // Three-byte characters: the third would cross the 8 bytes, so it is left out whole.
    request.setShareOwnerName("\xe8\x85\xbe\xe8\xae\xaf\xe6\x8e\xa7");
    EXPECT_EQ(toHex(request.toData()).substr(42, 132), hex("e885bee8aeaf" + zeroHex(60)));
}

TEST(ShareOwners, ReplyReadsItsEvents) {
    const auto reply = RDSSD_QueryShareOwnerResponse::objectWithData(fx::kShareOwner1);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->arry().size(), 1u);
    EXPECT_EQ(reply->arry()[0]->ItemCode(), "E00700");
    EXPECT_EQ(reply->arry()[0]->ShareOwnerName(), "OWNER LTD");
    EXPECT_EQ(reply->arry()[0]->InterestsCode(), "1101(L)");
    EXPECT_EQ(reply->description(), "");
    EXPECT_FALSE(RDSSD_QueryShareOwnerResponse::objectWithData(shortBy(fx::kShareOwner1, 1)));

    EXPECT_EQ(fx::kShareOwner0.size(), 104u);
    const auto none = RDSSD_QueryShareOwnerResponse::objectWithData(fx::kShareOwner0);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->arry().empty());
    EXPECT_FALSE(RDSSD_QueryShareOwnerResponse::objectWithData(shortBy(fx::kShareOwner0, 1)));
    EXPECT_TRUE(RDSSHAREOWNEREVENT::objectWithData({}));
}

TEST(ConsoleQueryRouting, FramesReachTheirReplyClasses) {
    registerQuoteMessages();
    registerHistoryMessages();
    KQProtocolParser parser;
    Bytes raw;
    const auto levels =
        std::dynamic_pointer_cast<VEZQueryItem_FJ_Response>(parser.parseData(fx::kPriceLevels3, &raw));
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->fj_rects().size(), 3u);
    const auto blocks =
        std::dynamic_pointer_cast<VEZQueryMFBlockResponse>(parser.parseData(fx::kMFBlocks2, &raw));
    ASSERT_TRUE(blocks && blocks->moneyFlowBlocks());
    const auto runs =
        std::dynamic_pointer_cast<VEZQueryMFBlockResponse>(parser.parseData(fx::kMFHistory2, &raw));
    ASSERT_TRUE(runs && runs->moneyFlowItemHistory());
    const auto ranking =
        std::dynamic_pointer_cast<VEZQueryMFBlockResponse>(parser.parseData(fx::kMFHistoryExt1, &raw));
    ASSERT_TRUE(ranking && ranking->moneyFlowItemHistoryExt());
    EXPECT_TRUE(raw.empty());
}

template <class Request>
void expectHistoryPlaceholderRequest() {
    Request request;
    EXPECT_EQ(request.type(), 1);
    EXPECT_EQ(request.responseType(), -1);
    EXPECT_TRUE(request.toData().empty());
}

template <class Reply>
void expectHistoryPlaceholderReply(const Bytes& frame) {
    SCOPED_TRACE(std::string(Reply::kClassName));
    EXPECT_FALSE(Reply::objectWithData({}));
    EXPECT_FALSE(Reply::objectWithData(fromHex("06000000 1027")));
    EXPECT_FALSE(Reply::objectWithData(frame));
    EXPECT_EQ(Reply().description(), "");
}

TEST(HistoryPlaceholders, RequestsPackNothingAndRepliesParseNothing) {
    [](auto... requests) { (expectHistoryPlaceholderRequest<decltype(requests)>(), ...); }(
        VEZItemHisDataRequest{}, VEZItemTicksRequest{}, VEZItemMines_pageRequest{},
        VEZItemMines_PageExtRequest{}, VEZClassifyNews_PageRequest{}, VEZClassifyNews_PageExtRequest{},
        VEZNews_ContextRequest{}, VEZMobileF10_ContextRequest{}, RDSMF_QueryItem_His3Day_ExtRequest{},
        RDSMF_QueryItem_HisWeek_ExtRequest{}, RDSMF_QueryItem_HisMonthRequest{},
        RDSMF_QueryItem_HisMonthExtRequest{});
    [](auto... replies) { (expectHistoryPlaceholderReply<decltype(replies)>(fx::kMFHistory2), ...); }(
        VEZItemHisDataResponse{}, VEZItemTicksResponse{}, VEZItemMines_pageResponse{},
        VEZItemMines_PageExtResponse{}, VEZClassifyNews_PageResponse{}, VEZClassifyNews_PageExtResponse{},
        VEZNews_ContextResponse{}, VEZMobileF10_ContextResponse{}, RDSMF_QueryItem_HisWeekResponse{},
        RDSMF_QueryItem_His3Day_ExtResponse{}, RDSMF_QueryItem_HisWeek_ExtResponse{},
        RDSMF_QueryItem_HisMonthExtResponse{});
    // The one-month reply keeps the base parse.
    const auto month = RDSMF_QueryItem_HisMonthResponse::objectWithData(fx::kMFHistory2);
    ASSERT_TRUE(month);
    EXPECT_EQ(month->type(), 12005);
}

}  // namespace
}  // namespace kq
