/*
 * Checks that a push reply which has already taken one frame shows nothing of it after taking a
 * second. Each test pairs a fixture frame with one that has other contents and hands both to
 * shared helpers, together with a function that compares two replies accessor by accessor. The
 * reuse check also gets a lambda that alters the reply through its setters, so leftovers can come
 * from a caller as well as from the earlier frame.
 */
#include "../ReusedReplyChecks.h"
#include "fixtures/ItemsDataFixtures.h"
#include "fixtures/PushFixtures.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_VAZFrame_PushItemData.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kq {
namespace {

using test::fromHex;

// The ten-level book of another code, shorter than its field, with other prices.
Bytes otherBook() {
    Bytes frame = fromHex(test::push::kBidAsk10Hex);
    const char code[11] = "E00700";
    // The array is zero-filled behind the six letters, so copying all 11 bytes to offsets 14 to 24
    // also wipes whatever the old code had there.
    std::memcpy(frame.data() + 14, code, sizeof code);
    frame[25 + 3] = 0x41;  // first bid 12.0 instead of 100
    return frame;
}

// The float value of another code and field.
Bytes otherFloatValue() {
    Bytes frame = fromHex(test::push::kFloatValueHex);
    const char code[11] = "W2330";
    std::memcpy(frame.data() + 14, code, sizeof code);
    // Offset 25 is the first byte behind the 11-byte code, so these two writes change the frame
    // without disturbing the code just copied in.
    frame[25] = 0x02;
    frame[30] = 0x3f;
    return frame;
}

// Compares the decoded item and the kept frame besides the code, since a value left from the
// earlier frame can sit in getItem() while the code is already right.
void expectSamePush(const VEZ_VAZFrame_PushItemData& a, const VEZ_VAZFrame_PushItemData& b) {
    EXPECT_EQ(a.itemCode(), b.itemCode());
    EXPECT_EQ(a.getItem(), b.getItem());
    EXPECT_EQ(a.getRecFrame(), b.getRecFrame());
}

// The code is compared through itemCode() and again inside getItem(), so a stale value behind
// either accessor fails the test.
void expectSameBook(const RDSTTFRAME_DATA_BID_ASK_10Response& a,
                    const RDSTTFRAME_DATA_BID_ASK_10Response& b) {
    EXPECT_EQ(a.itemCode(), b.itemCode());
    EXPECT_EQ(a.date(), b.date());
    EXPECT_EQ(a.time(), b.time());
    EXPECT_EQ(a.getItem().ItemCode, b.getItem().ItemCode);
    EXPECT_EQ(a.getItem().bid, b.getItem().bid);
    EXPECT_EQ(a.getItem().BidQunlity, b.getItem().BidQunlity);
    EXPECT_EQ(a.getItem().ask, b.getItem().ask);
    EXPECT_EQ(a.getItem().AskQunlity, b.getItem().AskQunlity);
    EXPECT_EQ(a.getItem().BidBrokerSize, b.getItem().BidBrokerSize);
    EXPECT_EQ(a.getItem().AskBrokerSize, b.getItem().AskBrokerSize);
}

void expectSameValue(const VEZ_TTFRAME_DATA_FLOAT_Response& a, const VEZ_TTFRAME_DATA_FLOAT_Response& b) {
    EXPECT_EQ(a.itemCode(), b.itemCode());
    EXPECT_EQ(a.date(), b.date());
    EXPECT_EQ(a.time(), b.time());
    EXPECT_EQ(a.valType(), b.valType());
    EXPECT_EQ(a.val(), b.val());
}

// Every flag set before, two after: the values whose flags are now clear must read 0, not what the last
// frame set.
TEST(ReusedPushRepliesTest, ItemPushTakenAgainHoldsOnlyItsOwnFrame) {
    // The setter leaves a text too long for a string's inline buffer, so a heap-held code has to
    // give way too.
    test::expectReusedReplyHoldsOnlyItsFrame<VEZ_VAZFrame_PushItemData>(
        test::itemsdata::pushAllValues(), test::itemsdata::pushLastAndTurnover(),
        [](VEZ_VAZFrame_PushItemData& push) { push.setItemCode("LEFTOVER-CODE-LONGER-THAN-SSO"); },
        expectSamePush);
    test::expectHeldReplyIsNeverTaken<VEZ_VAZFrame_PushItemData>(
        test::itemsdata::pushAllValues(), test::itemsdata::pushCodeWithoutTerminator(), expectSamePush);
}

TEST(ReusedPushRepliesTest, OrderBookTakenAgainHoldsOnlyItsOwnFrame) {
    test::expectReusedReplyHoldsOnlyItsFrame<RDSTTFRAME_DATA_BID_ASK_10Response>(
        fromHex(test::push::kBidAsk10Hex), otherBook(),
        [](RDSTTFRAME_DATA_BID_ASK_10Response& book) {
            // A changed date and an absent code are two kinds of leftover: one must be
            // overwritten, the other filled again.
            book.setDate(1);
            book.setItemCode(std::nullopt);
        },
        expectSameBook);
    test::expectHeldReplyIsNeverTaken<RDSTTFRAME_DATA_BID_ASK_10Response>(fromHex(test::push::kBidAsk10Hex),
                                                                          otherBook(), expectSameBook);
}

TEST(ReusedPushRepliesTest, FloatValueTakenAgainHoldsOnlyItsOwnFrame) {
    test::expectReusedReplyHoldsOnlyItsFrame<VEZ_TTFRAME_DATA_FLOAT_Response>(
        fromHex(test::push::kFloatValueHex), otherFloatValue(),
        [](VEZ_TTFRAME_DATA_FLOAT_Response& value) { value.setTime(1); }, expectSameValue);
    test::expectHeldReplyIsNeverTaken<VEZ_TTFRAME_DATA_FLOAT_Response>(fromHex(test::push::kFloatValueHex),
                                                                       otherFloatValue(), expectSameValue);
}

}  // namespace
}  // namespace kq
