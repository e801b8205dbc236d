#include <gtest/gtest.h>

#include "marketdata/messages/history/BrokerRec.h"
#include "marketdata/messages/history/VEZItemBrokersListRequest.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "support/TestSupport.h"
#include "fixtures/BrokerFixtures.h"

namespace kq {
namespace {

using test::fromHex;
using test::toHex;
namespace broker = test::broker;

TEST(BrokerQueueRequest, PacksCodeAndLanguage) {
    VEZItemBrokersListRequest request;
    EXPECT_EQ(request.type(), 15049);
    EXPECT_EQ(request.responseType(), 15050);
    request.setItemCode("E00700");
    EXPECT_EQ(toHex(request.toData()), toHex(broker::brokersListRequest()));
}

TEST(BrokerQueueRequest, LongCodeFillsFieldUnterminatedAndEmptyCodeLeavesItZero) {
    VEZItemBrokersListRequest request;
    request.setLang(3);
    request.setItemCode("E0070012345678");
    const Bytes full = request.toData();
    ASSERT_EQ(full.size(), 52u);
    EXPECT_EQ(toHex(Bytes(full.begin() + 39, full.end())),
              toHex(fromHex("03 00 45 30 30 37 30 30 31 32 33 34 35")));

    request.setItemCode("");
    const Bytes empty = request.toData();
    ASSERT_EQ(empty.size(), 52u);
    EXPECT_EQ(toHex(Bytes(empty.begin() + 41, empty.end())), toHex(Bytes(11, 0)));
}

TEST(BrokerQueueReply, ReadsBothSidesSigned) {
    const auto reply = VEZItemBrokersListResponse::objectWithData(broker::brokersListReply());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 15050);
    EXPECT_EQ(reply->itemCode(), "E00700");
    EXPECT_EQ(reply->date(), 0);
    EXPECT_EQ(reply->time(), 0);
    ASSERT_TRUE(reply->bid());
    ASSERT_TRUE(reply->ask());
    const auto& bid = *reply->bid();
    const auto& ask = *reply->ask();
    EXPECT_EQ(bid[0], 1973);
    EXPECT_EQ(bid[1], -1);  // 0xffff is a level marker, not 65535
    EXPECT_EQ(bid[2], 16);
    EXPECT_EQ(bid[3], 32);
    EXPECT_EQ(bid[39], 0);
    EXPECT_EQ(ask[0], -2);
    EXPECT_EQ(ask[1], 42);
    EXPECT_EQ(ask[38], 0);
    EXPECT_EQ(ask[39], 4660);
}

TEST(BrokerQueueReply, RefusesShortFrameAndEmptyQueueMarker) {
    Bytes frame = broker::brokersListReply();
    frame.pop_back();
    EXPECT_FALSE(VEZItemBrokersListResponse::objectWithData(frame));
    EXPECT_FALSE(VEZItemBrokersListResponse::objectWithData(broker::brokersListReply("ff ff ff ff")));
    // Any other marker value is no concern of ours.
    EXPECT_TRUE(VEZItemBrokersListResponse::objectWithData(broker::brokersListReply("fe ff ff ff")));
    EXPECT_TRUE(VEZItemBrokersListResponse::objectWithData(broker::brokersListReply("01 00 00 00")));
}

TEST(BrokerQueueReply, FormsAreChosenByType) {
    Bytes foreign = broker::brokersListReply();
    foreign[4] = 0x4a;  // 15050 → 15178
    EXPECT_FALSE(VEZItemBrokersListResponse::objectWithData(foreign));
    EXPECT_FALSE(VEZItemBrokersListResponse::objectByRequestWithData(broker::brokersListPush()));
    EXPECT_FALSE(VEZItemBrokersListResponse::objectWithData(fromHex("06 00 00")));
    EXPECT_FALSE(VEZItemBrokersListResponse::objectWithData({}));
}

TEST(BrokerQueueReply, UndecodableCodeIsAbsentWhileTheQueueIsRead) {
    Bytes frame = broker::brokersListReply();
    frame[41] = 0xff;
    const auto reply = VEZItemBrokersListResponse::objectWithData(frame);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->itemCode());
    ASSERT_TRUE(reply->bid());
    EXPECT_EQ((*reply->bid())[0], 1973);
}

TEST(BrokerQueuePush, SideByteOneIsBidAnythingElseAsk) {
    const auto bid = VEZItemBrokersListResponse::objectWithData(broker::brokersListPush("01"));
    ASSERT_TRUE(bid);
    EXPECT_EQ(bid->type(), 11018);
    EXPECT_EQ(bid->date(), 20240315);
    EXPECT_EQ(bid->time(), 65535);
    EXPECT_EQ(bid->itemCode(), "E00005");
    ASSERT_TRUE(bid->bid());
    EXPECT_FALSE(bid->ask());
    EXPECT_EQ((*bid->bid())[0], 2);
    EXPECT_EQ((*bid->bid())[1], -3);
    EXPECT_EQ((*bid->bid())[39], 0);

    for (const char* side : {"00", "02", "31"}) {
        SCOPED_TRACE(side);
        const auto ask = VEZItemBrokersListResponse::objectWithData(broker::brokersListPush(side));
        ASSERT_TRUE(ask);
        EXPECT_FALSE(ask->bid());
        ASSERT_TRUE(ask->ask());
        EXPECT_EQ((*ask->ask())[1], -3);
    }
}

TEST(BrokerQueuePush, RefusesOneByteShort) {
    Bytes frame = broker::brokersListPush();
    frame.pop_back();
    EXPECT_FALSE(VEZItemBrokersListResponse::objectWithData(frame));
    EXPECT_FALSE(VEZItemBrokersListResponse::objectByTTFrameWithData(frame));
}

TEST(BrokerQueueRecord, ReadsEighteenBytes) {
    const auto rec = BrokerRec::objectWithData(fromHex(broker::kBrokerRecAsk));
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->itemCode(), "E00700");
    EXPECT_EQ(rec->isAsk(), 1);
    EXPECT_EQ(rec->grade(), 2);
    EXPECT_FLOAT_EQ(rec->price(), 385.5f);

    const auto level = BrokerRec::objectWithData(fromHex(broker::kBrokerRecOdd));
    EXPECT_EQ(level->grade(), -1);
}

TEST(BrokerQueueRecord, MissingBytesReadAsZero) {
    const Bytes full = fromHex(broker::kBrokerRecAsk);
    const auto rec = BrokerRec::objectWithData(ByteView(full).first(12));
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->itemCode(), "E00700");
    EXPECT_EQ(rec->isAsk(), 1);
    EXPECT_EQ(rec->grade(), 0);
    EXPECT_EQ(rec->price(), 0.0f);

    const auto none = BrokerRec::objectWithData({});
    ASSERT_TRUE(none);
    EXPECT_EQ(none->itemCode(), "");
    EXPECT_EQ(none->isAsk(), 0);
}

}  // namespace
}  // namespace kq
