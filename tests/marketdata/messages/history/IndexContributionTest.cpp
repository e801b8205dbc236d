#include <gtest/gtest.h>

#include "marketdata/messages/history/IndexContribution.h"
#include "marketdata/messages/history/VEZIndexContributionRequest.h"
#include "marketdata/messages/history/VEZIndexContributionResponse.h"
#include "marketdata/messages/history/VEZIndexContribution_ExtRequest.h"
#include "marketdata/messages/history/VEZIndexContribution_ExtResponse.h"
#include "marketdata/messages/history/VEZ_QueryIndexContribution_Ext_Request.h"
#include "marketdata/messages/history/VEZ_QueryIndexContribution_Ext_Response.h"
#include "fixtures/MoneyFlowFixtures.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "support/TestSupport.h"

#include <memory>
#include <string>

namespace {

using kq::KQProtocolParser;
using kq::VEZ_QueryIndexContribution_Ext_Request;
using kq::VEZ_QueryIndexContribution_Ext_Response;
using kq::VEZResponseClass;
using kq::test::toHex;
using kq::test::moneyflow::cat;
using kq::test::moneyflow::Frame;
using kq::test::moneyflow::kIndexContribution0;
using kq::test::moneyflow::kIndexContribution2;
using kq::test::moneyflow::prefix;
using kq::test::moneyflow::zeros;

TEST(IndexContributionTest, RequestPacksTheIndexCode) {
    VEZ_QueryIndexContribution_Ext_Request request;
    EXPECT_EQ(request.type(), 12122);
    EXPECT_EQ(request.responseType(), 12123);
    request.setStockCode("EHSI");
    EXPECT_EQ(toHex(request.toData()), toHex(cat({"11000000", "5a2f", "45485349" + zeros(7)})));

    request.setStockCode("E0123456789AB");
    EXPECT_EQ(toHex(request.toData()), toHex(cat({"11000000", "5a2f", "4530313233343536373839"})));
}

TEST(IndexContributionTest, RequestWithoutCodeMakesNoFrame) {
    VEZ_QueryIndexContribution_Ext_Request request;
    EXPECT_TRUE(request.toData().empty());
}

TEST(IndexContributionTest, ReplyListsTheMembersInFrameOrder) {
    const auto reply = VEZ_QueryIndexContribution_Ext_Response::objectWithData(kIndexContribution2);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 12123);
    EXPECT_EQ(reply->itemCode(), "EHSI");
    ASSERT_EQ(reply->contributions().size(), 2u);
    EXPECT_EQ(reply->contributions()[0]->itemCode(), "E00700");
    EXPECT_EQ(reply->contributions()[0]->fCtrib(), 1.5f);
    EXPECT_EQ(reply->contributions()[0]->fChg(), -3.5f);
    EXPECT_EQ(reply->contributions()[1]->itemCode(), "E00005");
    EXPECT_EQ(reply->contributions()[1]->fCtrib(), -1.0f);
    EXPECT_EQ(reply->contributions()[1]->fChg(), 0.25f);
}

TEST(IndexContributionTest, ReplyCases) {
    const Frame fullCode = cat({"26000000", "5b2f", "45485349" + zeros(7), "0100", "4130313233343536373839",
                                "000060c0", "00000000"});
    const Frame badCode =
        cat({"26000000", "5b2f", "45485349" + zeros(7), "0100", "ff" + zeros(10), "000060c0", "00000000"});
    const Frame negative = cat({"13000000", "5b2f", "45485349" + zeros(7), "ffff"});
    Frame foreign = kIndexContribution2;
    foreign[4] = 0x5a;
    const struct {
        const char* name;
        Frame frame;
        bool parsed;
        size_t members;
    } cases[] = {
        {"two members", kIndexContribution2, true, 2},
        {"one byte short", prefix(kIndexContribution2, 56), false, 0},
        {"no members", kIndexContribution0, true, 0},
        {"negative count", negative, true, 0},
        {"no count field", prefix(kIndexContribution0, 18), false, 0},
        {"foreign type", foreign, false, 0},
        {"empty", {}, false, 0},
        {"code fills its field", fullCode, true, 1},
        {"code not UTF-8", badCode, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = VEZ_QueryIndexContribution_Ext_Response::objectWithData(c.frame);
        ASSERT_EQ(reply != nullptr, c.parsed);
        if (reply) {
            EXPECT_EQ(reply->itemCode(), "EHSI");
            EXPECT_EQ(reply->contributions().size(), c.members);
        }
    }
    const auto full = VEZ_QueryIndexContribution_Ext_Response::objectWithData(fullCode);
    ASSERT_TRUE(full);
    // Eleven code bytes and not one more: the contribution keeps its own value.
    EXPECT_EQ(full->contributions()[0]->itemCode(), "A0123456789");
    EXPECT_EQ(full->contributions()[0]->fCtrib(), -3.5f);
    const auto bad = VEZ_QueryIndexContribution_Ext_Response::objectWithData(badCode);
    ASSERT_TRUE(bad);
    EXPECT_FALSE(bad->contributions()[0]->itemCode());
    EXPECT_EQ(bad->contributions()[0]->fCtrib(), -3.5f);
}

TEST(IndexContributionTest, MemberRecordFromValues) {
    const auto member = kq::IndexContribution::objectWithItemCode("E00700", -3.5f, 0.5f);
    EXPECT_EQ(member->itemCode(), "E00700");
    EXPECT_EQ(member->fCtrib(), -3.5f);
    EXPECT_EQ(member->fChg(), 0.5f);
}

TEST(IndexContributionTest, ParserRoutesTheReply) {
    KQProtocolParser::Tables tables;
    tables.direct[12123] = VEZResponseClass::of<VEZ_QueryIndexContribution_Ext_Response>();
    KQProtocolParser parser(tables);
    const auto reply = std::dynamic_pointer_cast<VEZ_QueryIndexContribution_Ext_Response>(
        parser.parseData(kIndexContribution2));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->contributions().size(), 2u);
}

TEST(IndexContributionTest, OlderClassesHaveNoWireFormat) {
    kq::VEZIndexContributionRequest plain;
    kq::VEZIndexContribution_ExtRequest ext;
    for (const kq::VEZBaseRequest* request :
         {static_cast<kq::VEZBaseRequest*>(&plain), static_cast<kq::VEZBaseRequest*>(&ext)}) {
        EXPECT_EQ(request->type(), 1);
        EXPECT_EQ(request->responseType(), -1);
        EXPECT_TRUE(request->toData().empty());
    }
    for (const Frame& frame : {Frame{}, prefix(kIndexContribution2, 6), kIndexContribution2}) {
        EXPECT_FALSE(kq::VEZIndexContributionResponse::objectWithData(frame));
        EXPECT_FALSE(kq::VEZIndexContribution_ExtResponse::objectWithData(frame));
    }
    EXPECT_EQ(kq::VEZIndexContributionResponse().description(), "");
    EXPECT_EQ(kq::VEZIndexContribution_ExtResponse().description(), "");
}

}  // namespace
