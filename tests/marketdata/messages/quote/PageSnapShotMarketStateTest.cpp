/*
 * Covers the paged market state query, whose reply has two record layouts chosen by a state kind
 * in its head. Kind 1 gives 20-byte turnover records and kind 2 gives 48-byte market totals; both
 * fill the same MarketStateInfo type, each leaving the other's fields at their defaults. The
 * request tests pin the packed bytes, and the reply tests check each layout, its exact minimum
 * size and the frames that must be refused.
 */
#include <gtest/gtest.h>

#include "fixtures/HexText.h"
#include "fixtures/PageSnapShotFixtures.h"
#include "marketdata/messages/quote/VEZQueryPageMarketStateRequest.h"
#include "marketdata/messages/quote/VEZQueryPageMarketStateResponse.h"
#include "support/TestSupport.h"

#include <cstdint>
#include <string>

namespace kq {
namespace {

namespace fx = test::pagesnapshot;
using test::hex;
using test::toHex;

TEST(PageSnapShotMarketState, FreshRequestAsksForHongKongTurnover) {
    const VEZQueryPageMarketStateRequest request;
    EXPECT_EQ(request.type(), 19007);
    EXPECT_EQ(request.responseType(), 19008);
    // Fifteen bytes in all: size, type 0x4a3f (19007), group byte 0x45 for 'E', state kind 1,
    // first row 0 and count 1.
    EXPECT_EQ(toHex(request.toData()), hex("0f000000 3f4a 45 01000000 0000 0100"));
}

TEST(PageSnapShotMarketState, RequestSendsTheFirstByteOfTheGroup) {
    struct Case {
        const char* groupCode;
        const char* hex;
    };
    // The group takes a single byte on the wire, so "HK" is cut to 'H' (0x48). An empty group
    // still has to fill that byte and sends 0, which keeps the later fields at their offsets.
    const Case cases[] = {{"HK", "0f000000 3f4a 48 02000000 0300 0400"},
                          {"", "0f000000 3f4a 00 02000000 0300 0400"}};
    for (const Case& c : cases) {
        VEZQueryPageMarketStateRequest request;
        request.setGroupCode(c.groupCode);
        request.setStateType(2);
        request.setPageFirst(3);
        request.setPageCount(4);
        EXPECT_EQ(toHex(request.toData()), hex(c.hex)) << c.groupCode;
    }
}

TEST(PageSnapShotMarketState, TurnoverRecords) {
    const fx::Frame frame = fx::marketStateFrame(1, 3);
    // 19 bytes of head and three records of 20: 19 + 3 * 20 = 79.
    ASSERT_EQ(frame.size(), 79u);
    const auto reply = VEZQueryPageMarketStateResponse::objectWithData(frame);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->type(), 19008);
    // The total is a separate number from the records on this page: here it is 6 while the page
    // carries 3.
    EXPECT_EQ(reply->totalCount(), 6);
    ASSERT_EQ(reply->marketInfos().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const tagREC_TurnoverInfo& turnover = reply->marketInfos()[static_cast<size_t>(i)]->turnoverInfo();
        EXPECT_EQ(turnover.date, 20240101 + i);
        // Near 6.5e10 neighbouring floats are 4096 apart, so adding 1 or 2 rounds back to the same
        // value. The date is what tells these three rows apart.
        EXPECT_EQ(turnover.MarketTurnover, 6.5e10f + static_cast<float>(i));
        EXPECT_EQ(turnover.StockTurnover, 4.0e10f);
        EXPECT_EQ(turnover.WarrantTurnover, 1.5e10f);
        EXPECT_EQ(turnover.CBBC_Turnover, 1.0e10f - static_cast<float>(i));
        EXPECT_EQ(reply->marketInfos()[static_cast<size_t>(i)]->riseCount(), 0);
    }
    EXPECT_EQ(VEZQueryPageMarketStateResponse::objectWithData(ByteView(frame).first(78)), nullptr);
}

TEST(PageSnapShotMarketState, MarketTotalRecords) {
    const fx::Frame frame = fx::marketStateFrame(2, 3);
    // 19 + 3 * 48 = 163. These totals are compared as doubles, which hold 6.5e10 + i exactly, so
    // each row has its own value.
    ASSERT_EQ(frame.size(), 163u);
    const auto reply = VEZQueryPageMarketStateResponse::objectWithData(frame);
    ASSERT_NE(reply, nullptr);
    ASSERT_EQ(reply->marketInfos().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const MarketStateInfo& info = *reply->marketInfos()[static_cast<size_t>(i)];
        EXPECT_EQ(info.date(), 20240101 + i);
        EXPECT_EQ(info.total(), 6.5e10 + i);
        EXPECT_EQ(info.totalStock(), 4.0e10);
        EXPECT_EQ(info.totalWarrant(), 1.5e10);
        EXPECT_EQ(info.totalCBBC(), 1.0e10 - i);
        EXPECT_EQ(info.riseCount(), 800 + i);
        EXPECT_EQ(info.unchgCount(), 300);
        EXPECT_EQ(info.downCount(), 900 - i);
        // Kind 2 leaves the turnover struct at its default, just as kind 1 leaves riseCount at 0.
        EXPECT_EQ(info.turnoverInfo(), tagREC_TurnoverInfo{});
    }
    EXPECT_EQ(VEZQueryPageMarketStateResponse::objectWithData(ByteView(frame).first(162)), nullptr);
}

TEST(PageSnapShotMarketState, RefusesForeignAndHeadlessFrames) {
    fx::Frame foreign = fx::marketStateFrame(1, 1);
    fx::putLE(foreign, 4, int16_t{19007});
    EXPECT_EQ(VEZQueryPageMarketStateResponse::objectWithData(foreign), nullptr);

    const fx::Frame empty = fx::marketStateFrame(1, 0);
    ASSERT_EQ(empty.size(), 19u);
    const auto reply = VEZQueryPageMarketStateResponse::objectWithData(empty);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->totalCount(), 3);
    EXPECT_TRUE(reply->marketInfos().empty());
    EXPECT_EQ(VEZQueryPageMarketStateResponse::objectWithData(ByteView(empty).first(18)), nullptr);

    // A state kind of 1 on a page of 48-byte records asks for fewer bytes and reads them as turnover.
    fx::Frame relabelled = fx::marketStateFrame(2, 1);
    // Offset 7 is the state kind. The 67-byte frame now needs only 19 + 20 = 39 bytes, and the
    // date is right because both layouts start with it.
    fx::putLE(relabelled, 7, int32_t{1});
    const auto turnover = VEZQueryPageMarketStateResponse::objectWithData(relabelled);
    ASSERT_NE(turnover, nullptr);
    EXPECT_EQ(turnover->marketInfos().at(0)->turnoverInfo().date, 20240101);

    fx::Frame huge = fx::marketStateFrame(2, 1);
    // Offset 13 is the record count; 32767 records of 48 bytes cannot fit in a frame that holds
    // one.
    fx::putLE(huge, 13, int16_t{32767});
    EXPECT_EQ(VEZQueryPageMarketStateResponse::objectWithData(huge), nullptr);
}

}  // namespace
}  // namespace kq
