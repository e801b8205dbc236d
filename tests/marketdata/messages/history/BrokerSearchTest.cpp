#include <gtest/gtest.h>

#include "fixtures/BrokerFixtures.h"
#include "marketdata/messages/history/VEZBrokersNameRequest.h"
#include "marketdata/messages/history/VEZBrokersNameResponse.h"
#include "marketdata/messages/history/VEZQueryBrokerSearchRequest.h"
#include "marketdata/messages/history/VEZQueryBrokerSearchResponse.h"
#include "support/TestSupport.h"

namespace kq {
namespace {

using test::fromHex;
using test::toHex;
namespace broker = test::broker;

TEST(BrokerSearchRequest, PacksSeatAndLimit) {
    const auto request = VEZQueryBrokerSearchRequest::objectWithBrokerNo(1234);
    EXPECT_EQ(request->type(), 19011);
    EXPECT_EQ(request->responseType(), 19012);
    EXPECT_EQ(request->maxResultSize(), 200);
    EXPECT_EQ(toHex(request->toData()), toHex(broker::brokerSearchRequest1234()));

    VEZQueryBrokerSearchRequest plain;
    plain.setMaxResultSize(-1);
    EXPECT_EQ(toHex(plain.toData()), "0c000000434a0000ffffffff");
}

TEST(BrokerSearchReply, ReadsRecordsInFrameOrder) {
    const auto reply = VEZQueryBrokerSearchResponse::objectWithData(broker::brokerSearchReply());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 19012);
    EXPECT_EQ(reply->BrokerNo(), 1234);
    EXPECT_EQ(reply->isMore(), 2);
    ASSERT_EQ(reply->brokerRecs().size(), 3u);

    struct Expected {
        const char* code;
        int8_t isAsk;
        int16_t grade;
        float price;
    };
    const Expected expected[] = {{"E00700", 1, 2, 385.5f}, {"E00005", 0, 1, 60.25f}, {"E00388", 1, -1, 0.0f}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const BrokerRec& rec = *reply->brokerRecs()[i];
        EXPECT_EQ(rec.itemCode(), expected[i].code);
        EXPECT_EQ(rec.isAsk(), expected[i].isAsk);
        EXPECT_EQ(rec.grade(), expected[i].grade);
        EXPECT_EQ(rec.price(), expected[i].price);
    }
}

TEST(BrokerSearchReply, SizesAndCounts) {
    const auto empty = VEZQueryBrokerSearchResponse::objectWithData(broker::brokerSearchReplyEmpty());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->brokerRecs().empty());
    EXPECT_EQ(empty->isMore(), 0);

    Bytes shortFrame = broker::brokerSearchReply();
    shortFrame.pop_back();  // 70 bytes for three records
    EXPECT_FALSE(VEZQueryBrokerSearchResponse::objectWithData(shortFrame));

    // The flag byte missing, and the count missing.
    EXPECT_FALSE(
        VEZQueryBrokerSearchResponse::objectWithData(fromHex("0c 00 00 00 44 4a d2 04 00 00 00 00")));
    EXPECT_FALSE(VEZQueryBrokerSearchResponse::objectWithData(
        fromHex("10 00 00 00 44 4a d2 04 00 00 00 00 01 01 00 00")));

    // A negative count stands for none; a huge one is refused without reserving anything for it.
    Bytes negative = broker::brokerSearchReplyEmpty();
    negative[16] = 0x80;
    const auto none = VEZQueryBrokerSearchResponse::objectWithData(negative);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->brokerRecs().empty());
    Bytes huge = broker::brokerSearchReply();
    huge[16] = 0x7f;
    EXPECT_FALSE(VEZQueryBrokerSearchResponse::objectWithData(huge));

    Bytes foreign = broker::brokerSearchReply();
    foreign[4] = 0x45;
    EXPECT_FALSE(VEZQueryBrokerSearchResponse::objectWithData(foreign));
}

TEST(BrokerNames, PlaceholdersPackAndParseNothing) {
    const VEZBrokersNameRequest request;
    EXPECT_EQ(request.type(), 1);
    EXPECT_EQ(request.responseType(), -1);
    EXPECT_TRUE(request.toData().empty());
    EXPECT_FALSE(VEZBrokersNameResponse::objectWithData(broker::brokerSearchReply()));
    EXPECT_EQ(VEZBrokersNameResponse().description(), "");
}

}  // namespace
}  // namespace kq
