/*
 * Checks the ranking request byte by byte and the ranking reply field by field. A request is
 * filled through setters and turned into a 17-byte frame; a reply has a 17-byte head followed by
 * 18-byte rows, each of which becomes a KQRankingTick. The reply repeats the group, security type
 * and sorting type of the request, and that is how it is matched to the panel that asked.
 */
#include <gtest/gtest.h>

#include "fixtures/HexText.h"
#include "fixtures/PageSnapShotFixtures.h"
#include "marketdata/messages/quote/KQRankingTick.h"
#include "marketdata/messages/quote/VEZRankingRequest.h"
#include "marketdata/messages/quote/VEZRankingResponse.h"
#include "support/TestSupport.h"

#include <cstdint>
#include <string>

namespace kq {
namespace {

namespace fx = test::pagesnapshot;
using test::hex;
using test::toHex;

TEST(Ranking, FreshRequest) {
    const VEZRankingRequest request;
    EXPECT_EQ(request.type(), 18005);
    EXPECT_EQ(request.responseType(), -1);
    // Little-endian: length 0x11 = 17, type 0x4655 = 18005, one byte of group, two 4-byte types,
    // and a 2-byte row limit that is 10 unless set.
    EXPECT_EQ(toHex(request.toData()), hex("11000000 5546 00 00000000 00000000 0a00"));
}

TEST(Ranking, RequestSendsTheLow16BitsOfMaxRet) {
    VEZRankingRequest request;
    request.setGroupCode('E');
    request.setSecurityType(1);
    request.setSortingType(3);
    // 0x12345 is 74565, but the field has two bytes: 0x2345, or 9029, goes out as 45 23.
    request.setMaxRet(0x12345);
    request.setLang(2);  // the panels set it; the frame does not carry it
    EXPECT_EQ(toHex(request.toData()), hex("11000000 5546 45 01000000 03000000 4523"));
}

TEST(Ranking, ReplyParsesRowsWithTheirKind) {
    const fx::Frame frame = fx::rankingFrame(3, 2);
    // 17 + 2 * 18 = 53.
    ASSERT_EQ(frame.size(), 53u);
    const auto reply = VEZRankingResponse::objectWithData(frame);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->type(), 18006);
    EXPECT_EQ(reply->groupCode(), 'E');
    EXPECT_EQ(reply->securityType(), 1);
    EXPECT_EQ(reply->sortingType(), 3);
    ASSERT_EQ(reply->ranks().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const KQRankingTick& tick = *reply->ranks()[static_cast<size_t>(i)];
        const fx::RankRow want = fx::rankRow(i);
        EXPECT_EQ(tick.nominal(), want.nominal);
        EXPECT_EQ(tick.indicator(), want.indicator);
        EXPECT_EQ(tick.cRF(), want.mark);
        // Each row reports the sorting type of the reply, 3 here, so it can be understood without
        // the reply.
        EXPECT_EQ(tick.sortingType(), 3);
    }
    EXPECT_EQ(reply->ranks()[0]->ItemCode(), "E01810");
    // A code that fills its 9 bytes has no terminator.
    EXPECT_EQ(reply->ranks()[1]->ItemCode(), "E12345678");

    // One byte short refuses the whole reply; the complete first row is not handed out alone.
    EXPECT_EQ(VEZRankingResponse::objectWithData(ByteView(frame).first(52)), nullptr);
}

TEST(Ranking, ReplyBoundaries) {
    const fx::Frame empty = fx::rankingFrame(0, 0);
    ASSERT_EQ(empty.size(), 17u);
    const auto reply = VEZRankingResponse::objectWithData(empty);
    ASSERT_NE(reply, nullptr);
    EXPECT_TRUE(reply->ranks().empty());
    EXPECT_EQ(VEZRankingResponse::objectWithData(ByteView(empty).first(16)), nullptr);

    fx::Frame foreign = fx::rankingFrame(0, 1);
    fx::putLE(foreign, 4, int16_t{18005});
    EXPECT_EQ(VEZRankingResponse::objectWithData(foreign), nullptr);

    fx::Frame huge = fx::rankingFrame(0, 1);
    // The row count is at offset 15. 32767 rows would need 17 + 32767 * 18 = 589823 bytes, and the
    // frame has 35.
    fx::putLE(huge, 15, int16_t{32767});
    EXPECT_EQ(VEZRankingResponse::objectWithData(huge), nullptr);

    fx::Frame negative = fx::rankingFrame(0, 1);
    // A negative count is read as no rows, not as a damaged frame.
    fx::putLE(negative, 15, int16_t{-3});
    const auto none = VEZRankingResponse::objectWithData(negative);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->ranks().empty());
}

TEST(Ranking, PanelsTellTheirRepliesApart) {
    struct Case {
        const char* what;
        uint8_t groupCode;
        int32_t securityType;
        int32_t sortingType;
        bool matches;
    };
    // Each failing case changes one field, so all three must take part in the comparison.
    const Case cases[] = {
        {"same", 'E', 1, 3, true},
        {"other ranking kind", 'E', 1, 4, false},
        {"other group", 'N', 1, 3, false},
        {"other security type", 'E', 2, 3, false},
    };
    const auto reply = VEZRankingResponse::objectWithData(fx::rankingFrame(3, 1));
    ASSERT_NE(reply, nullptr);
    for (const Case& c : cases) {
        VEZRankingRequest request;
        request.setGroupCode(c.groupCode);
        request.setSecurityType(c.securityType);
        request.setSortingType(c.sortingType);
        request.setMaxRet(99);  // not compared
        EXPECT_EQ(reply->isEqualToVEZRankingRequest(request), c.matches) << c.what;
    }
}

TEST(Ranking, TickNeedsAWholeRecord) {
    const fx::Frame frame = fx::rankingFrame(0, 1);
    // Rows start at 17, right after the 2-byte count.
    const ByteView record = ByteView(frame).subspan(17);
    ASSERT_EQ(record.size(), 18u);
    EXPECT_NE(KQRankingTick::objectWithSORTINGDATA(record), nullptr);
    EXPECT_EQ(KQRankingTick::objectWithSORTINGDATA(record.first(17)), nullptr);
}

}  // namespace
}  // namespace kq
