#include "marketdata/messages/quote/REQUESTIndexDataEx.h"
#include "marketdata/messages/quote/RESPONSEIndexDataExt.h"

#include "fixtures/PropsFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace kq {
namespace {

using test::fromHex;
using test::toHex;

TEST(IndexDataRequest, KindsPackTheirTypes) {
    REQUESTIndexDataEx indexData;
    EXPECT_EQ(indexData.indexType(), 0);
    EXPECT_EQ(indexData.type(), 13001);
    EXPECT_EQ(indexData.responseType(), 13002);
    indexData.setItemCode("EHSI");
    EXPECT_EQ(toHex(indexData.toData()),
              toHex(fromHex("11 00 00 00  c9 32  45 48 53 49 00 00 00 00 00 00 00")));

    const auto elements = REQUESTIndexDataEx::requestWithIndexType(1, "EHSI");
    EXPECT_EQ(elements->type(), 13004);
    EXPECT_EQ(elements->responseType(), 13005);
    EXPECT_EQ(toHex(elements->toData()),
              toHex(fromHex("11 00 00 00  cc 32  45 48 53 49 00 00 00 00 00 00 00")));
}

TEST(IndexDataRequest, OtherKindsKeepTheTypes) {
    REQUESTIndexDataEx fresh(7);
    EXPECT_EQ(fresh.indexType(), 7);
    EXPECT_EQ(fresh.type(), -1);
    EXPECT_EQ(fresh.responseType(), -1);

    REQUESTIndexDataEx switched(1);
    switched.setIndexType(2);
    EXPECT_EQ(switched.indexType(), 2);
    EXPECT_EQ(switched.type(), 13004);
    EXPECT_EQ(switched.responseType(), 13005);
    switched.setIndexType(0);
    EXPECT_EQ(switched.type(), 13001);
    EXPECT_EQ(switched.responseType(), 13002);
}

TEST(IndexDataRequest, CodeField) {
    REQUESTIndexDataEx empty;
    EXPECT_EQ(toHex(empty.toData()), toHex(fromHex("11 00 00 00  c9 32  00 00 00 00 00 00 00 00 00 00 00")));
    REQUESTIndexDataEx longCode;
    longCode.setItemCode("EHSI12345678");
    EXPECT_EQ(toHex(longCode.toData()),
              toHex(fromHex("11 00 00 00  c9 32  45 48 53 49 31 32 33 34 35 36 37")));
}

TEST(IndexDataResponse, EveryTypeParsesTheSameRecord) {
    for (const char* type : {"ca 32", "cb 32", "cd 32", "ce 32"}) {
        const auto reply = RESPONSEIndexDataExt::objectWithData(test::props::indexReply(type));
        ASSERT_TRUE(reply) << type;
        EXPECT_EQ(reply->type(), fromHex(type)[0] | (fromHex(type)[1] << 8));
        EXPECT_EQ(reply->itemCode(), "EHSI");
        EXPECT_FLOAT_EQ(reply->fshiying(), 10.0f);
        EXPECT_FLOAT_EQ(reply->fliangbi(), 1.5f);
        EXPECT_FLOAT_EQ(reply->fhuanshou(), 0.25f);
        EXPECT_FLOAT_EQ(reply->fshiziall(), 100.0f);
        EXPECT_FLOAT_EQ(reply->fshijinglv(), 2.0f);
        EXPECT_FLOAT_EQ(reply->fWeibi(), -12.5f);
        EXPECT_FLOAT_EQ(reply->fweicha(), 3.0f);
        EXPECT_EQ(reply->nzongbi(), 123456);
        EXPECT_EQ(reply->nmembernum(), 82);
        EXPECT_EQ(reply->nShangzhang(), 50);
        EXPECT_EQ(reply->nPingPan(), 2);
        EXPECT_EQ(reply->nXiadie(), 30);
    }
}

TEST(IndexDataResponse, LengthsAndCodeField) {
    const Bytes frame = test::props::indexReply();
    EXPECT_FALSE(RESPONSEIndexDataExt::objectWithData(ByteView(frame).first(64)));
    EXPECT_FALSE(RESPONSEIndexDataExt::objectWithData(ByteView()));

    Bytes longer = frame;
    longer.insert(longer.end(), {0xff, 0xff, 0xff, 0xff, 0xff});
    const auto reply = RESPONSEIndexDataExt::objectWithData(longer);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->nXiadie(), 30);

    const auto full = RESPONSEIndexDataExt::objectWithData(test::props::indexFullCodeReply());
    ASSERT_TRUE(full);
    EXPECT_EQ(full->itemCode(), "EHSI1234567");
    EXPECT_FLOAT_EQ(full->fshiying(), 10.0f);

    // A code that is not UTF-8 gives no code; the values are still read.
    Bytes damaged = frame;
    damaged[7] = 0xff;
    const auto noCode = RESPONSEIndexDataExt::objectWithData(damaged);
    ASSERT_TRUE(noCode);
    EXPECT_EQ(noCode->itemCode(), "");
    EXPECT_EQ(noCode->nmembernum(), 82);
}

}  // namespace
}  // namespace kq
