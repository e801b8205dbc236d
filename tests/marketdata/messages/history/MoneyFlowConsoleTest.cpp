#include <gtest/gtest.h>

#include "marketdata/messages/history/RDSMF_QueryMarketOLRequest.h"
#include "marketdata/messages/history/RDSMF_QueryMarketOLResponse.h"
#include "marketdata/messages/history/RDSMF_QueryMarketOL_EXTRequest.h"
#include "marketdata/messages/history/RDSMF_QueryMarketOL_EXTResponse.h"
#include "marketdata/messages/history/RDSMF_QueryMarketOL_HSCEIRequest.h"
#include "marketdata/messages/history/RDSMF_QueryMarketOL_HSCEIResponse.h"
#include "marketdata/messages/history/RDSMF_QueryMarketOL_HSIRequest.h"
#include "marketdata/messages/history/RDSMF_QueryMarketOL_HSIResponse.h"
#include "marketdata/messages/history/RDSMF_QueryMarketRequest.h"
#include "marketdata/messages/history/RDSMF_QueryMarketResponse.h"
#include "marketdata/messages/history/VEZMarketMF_OL.h"
#include "marketdata/messages/history/VEZMarketMF_OL_EXT.h"
#include "marketdata/messages/history/VEZQueryMarketMF_SUMRequest.h"
#include "marketdata/messages/history/VEZQueryMarketMF_SUMResponse.h"
#include "fixtures/MoneyFlowFixtures.h"
#include "support/TestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using kq::RDSMF_QueryMarketOL_EXTResponse;
using kq::RDSMF_QueryMarketOLResponse;
using kq::RDSMF_QueryMarketResponse;
using kq::VEZMarketMF_OL;
using kq::VEZMarketMF_OL_EXT;
using kq::test::toHex;
using kq::test::moneyflow::cat;
using kq::test::moneyflow::Frame;
using kq::test::moneyflow::kMarketSum;
using kq::test::moneyflow::kQueryMarket;
using kq::test::moneyflow::kQueryMarketOL3;
using kq::test::moneyflow::kQueryMarketOLExt2;
using kq::test::moneyflow::prefix;

template <class Row>
bool allRowsAre(const std::vector<std::shared_ptr<kq::VEZBaseResponse>>& rows) {
    for (const auto& row : rows) {
        if (!std::dynamic_pointer_cast<Row>(row)) {
            return false;
        }
    }
    return true;
}

TEST(MoneyFlowConsoleTest, RequestsPackWithMessageTypeOne) {
    kq::RDSMF_QueryMarketRequest market;
    EXPECT_EQ(market.responseType(), -1);
    EXPECT_EQ(toHex(market.toData()), "060000000100");

    kq::RDSMF_QueryMarketOLRequest group;
    group.setGroupCode("HK");
    EXPECT_EQ(toHex(group.toData()), toHex(cat({"0e000000", "0100", "484b000000000000"})));
    group.setGroupCode("ABCDEFGHIJ");
    EXPECT_EQ(toHex(group.toData()), toHex(cat({"0e000000", "0100", "4142434445464748"})));

    kq::RDSMF_QueryMarketOL_EXTRequest items;
    items.setItemCodes({"0700", "00005", "5"});
    EXPECT_EQ(toHex(items.toData()), toHex(cat({"12000000", "0100", "30373030", "30303030", "35000000"})));
    items.setItemCodes({});
    EXPECT_EQ(toHex(items.toData()), "060000000100");
}

TEST(MoneyFlowConsoleTest, MarketReplyHasFiveGroups) {
    const auto reply = RDSMF_QueryMarketResponse::objectWithData(kQueryMarket);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 15070);
    EXPECT_EQ(reply->nStock_Inflow_Count(), 1);
    EXPECT_EQ(reply->fStock_Inflow_Amount(), 1.5f);
    EXPECT_EQ(reply->nStock_Outflow_Count(), 2);
    EXPECT_EQ(reply->fStock_Outflow_Amount(), 2.5f);
    EXPECT_EQ(reply->nCall_Inflow_Count(), 3);
    EXPECT_EQ(reply->fCall_Inflow_Amount(), 3.0f);
    EXPECT_EQ(reply->nCall_Outflow_Count(), 4);
    EXPECT_EQ(reply->fCall_Outflow_Amount(), 4.0f);
    EXPECT_EQ(reply->nPut_Inflow_Count(), 5);
    EXPECT_EQ(reply->fPut_Inflow_Amount(), 5.0f);
    EXPECT_EQ(reply->nPut_Outflow_Count(), 6);
    EXPECT_EQ(reply->fPut_Outflow_Amount(), 6.0f);
    EXPECT_EQ(reply->nBull_Inflow_Count(), 7);
    EXPECT_EQ(reply->fBull_Inflow_Amount(), 7.0f);
    EXPECT_EQ(reply->nBull_Outflow_Count(), 8);
    EXPECT_EQ(reply->fBull_Outflow_Amount(), 8.0f);
    EXPECT_EQ(reply->nBear_Inflow_Count(), 9);
    EXPECT_EQ(reply->fBear_Inflow_Amount(), 9.0f);
    EXPECT_EQ(reply->nBear_Outflow_Count(), 10);
    EXPECT_EQ(reply->fBear_Outflow_Amount(), 10.0f);
    EXPECT_EQ(reply->description(), "");

    Frame foreign = kQueryMarket;
    foreign[4] = 0xdf;
    EXPECT_FALSE(RDSMF_QueryMarketResponse::objectWithData(foreign));
    EXPECT_FALSE(RDSMF_QueryMarketResponse::objectWithData(prefix(kQueryMarket, 65)));
    EXPECT_FALSE(RDSMF_QueryMarketResponse::objectWithData(prefix(kQueryMarket, 10)));
}

TEST(MoneyFlowConsoleTest, MarketListNeedsItsRowsAndTrailer) {
    const auto reply = RDSMF_QueryMarketOLResponse::objectWithData(kQueryMarketOL3);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 15070);
    EXPECT_EQ(reply->amount(), 3);
    ASSERT_EQ(reply->array().size(), 3u);
    EXPECT_TRUE(allRowsAre<VEZMarketMF_OL>(reply->array()));
    EXPECT_EQ(reply->description(), "");

    // All three rows are there at 40 bytes, but the trailer is not.
    EXPECT_FALSE(RDSMF_QueryMarketOLResponse::objectWithData(prefix(kQueryMarketOL3, 40)));
    EXPECT_FALSE(RDSMF_QueryMarketOLResponse::objectWithData(prefix(kQueryMarketOL3, 43)));
    EXPECT_FALSE(RDSMF_QueryMarketOLResponse::objectWithData(prefix(kQueryMarketOL3, 9)));
    Frame foreign = kQueryMarketOL3;
    foreign[5] = 0x3b;
    EXPECT_FALSE(RDSMF_QueryMarketOLResponse::objectWithData(foreign));

    const auto empty =
        RDSMF_QueryMarketOLResponse::objectWithData(cat({"0e000000", "de3a", "00000000", "eeeeeeee"}));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->amount(), 0);
    EXPECT_TRUE(empty->array().empty());
    // A count from the wire that no frame could hold.
    EXPECT_FALSE(
        RDSMF_QueryMarketOLResponse::objectWithData(cat({"0e000000", "de3a", "ffffff7f", "eeeeeeee"})));
}

TEST(MoneyFlowConsoleTest, PerSecurityListIsReadForTheCodesAskedFor) {
    const auto reply = RDSMF_QueryMarketOL_EXTResponse::objectWithData(kQueryMarketOLExt2, 2);
    ASSERT_TRUE(reply);
    // A fresh list reply: its type is not taken from the frame.
    EXPECT_EQ(reply->type(), 0);
    EXPECT_EQ(reply->amount(), 2);
    ASSERT_EQ(reply->array().size(), 2u);
    EXPECT_TRUE(allRowsAre<VEZMarketMF_OL_EXT>(reply->array()));

    EXPECT_FALSE(RDSMF_QueryMarketOL_EXTResponse::objectWithData(prefix(kQueryMarketOLExt2, 89), 2));
    EXPECT_FALSE(RDSMF_QueryMarketOL_EXTResponse::objectWithData(kQueryMarketOLExt2, 3));
    EXPECT_FALSE(RDSMF_QueryMarketOL_EXTResponse::objectWithData(kMarketSum, 0));
    EXPECT_FALSE(RDSMF_QueryMarketOL_EXTResponse::objectWithData(kQueryMarketOLExt2, 0x7fffffff));

    // Its own one-frame parse is the base one.
    const auto base = RDSMF_QueryMarketOL_EXTResponse::objectWithData(kQueryMarketOLExt2);
    ASSERT_TRUE(base);
    EXPECT_EQ(base->type(), 15070);
    EXPECT_EQ(base->description(), "");
}

TEST(MoneyFlowConsoleTest, RowClassesTakeTheirRowSize) {
    const Frame bytes(40, 0x11);
    EXPECT_TRUE(VEZMarketMF_OL::objectWithData(prefix(bytes, 10)));
    EXPECT_FALSE(VEZMarketMF_OL::objectWithData(prefix(bytes, 9)));
    EXPECT_TRUE(VEZMarketMF_OL_EXT::objectWithData(prefix(bytes, 34)));
    EXPECT_FALSE(VEZMarketMF_OL_EXT::objectWithData(prefix(bytes, 33)));
}

TEST(MoneyFlowConsoleTest, PlaceholdersHaveNoWireFormat) {
    kq::RDSMF_QueryMarketOL_HSIRequest hsi;
    kq::RDSMF_QueryMarketOL_HSCEIRequest hscei;
    kq::VEZQueryMarketMF_SUMRequest sum;
    for (const kq::VEZBaseRequest* request :
         std::initializer_list<const kq::VEZBaseRequest*>{&hsi, &hscei, &sum}) {
        EXPECT_EQ(request->type(), 1);
        EXPECT_EQ(request->responseType(), -1);
        EXPECT_TRUE(request->toData().empty());
    }
    const std::vector<std::function<bool(const Frame&)>> parses = {
        [](const Frame& f) { return kq::RDSMF_QueryMarketOL_HSIResponse::objectWithData(f) != nullptr; },
        [](const Frame& f) { return kq::RDSMF_QueryMarketOL_HSCEIResponse::objectWithData(f) != nullptr; },
        [](const Frame& f) { return kq::VEZQueryMarketMF_SUMResponse::objectWithData(f) != nullptr; },
    };
    for (const auto& parse : parses) {
        for (const Frame& frame : {Frame{}, prefix(kMarketSum, 6), kMarketSum}) {
            EXPECT_FALSE(parse(frame));
        }
    }
    EXPECT_EQ(kq::RDSMF_QueryMarketOL_HSIResponse().description(), "");
    EXPECT_EQ(kq::RDSMF_QueryMarketOL_HSCEIResponse().description(), "");
    EXPECT_EQ(kq::VEZQueryMarketMF_SUMResponse().description(), "");
}

}  // namespace
