/*
 * Checks the paged AH query from both ends: the exact bytes a request packs, and the pairs a reply
 * unpacks. The two meet in isEqualToHead, which compares a request with the head echoed in a reply
 * to decide whether that page answers it. Reply frames come from the shared fixture and are
 * patched at fixed byte offsets to build mismatched, foreign, short and oversized cases.
 */
#include <gtest/gtest.h>

#include "fixtures/HexText.h"
#include "fixtures/PageSnapShotFixtures.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotAHNewRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotAHNewResponse.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace kq {
namespace {

namespace fx = test::pagesnapshot;
using test::hex;
using test::toHex;

TEST(PageSnapShotAH, FreshRequest) {
    const VEZQueryPageSnapShotAHNewRequest request;
    EXPECT_EQ(request.type(), 19035);
    EXPECT_EQ(request.responseType(), 19036);
    // The leading 0x11 is the whole packet, its own four bytes included: 4 size + 2 type + 2
    // language + 4 sort + 1 direction + 2 first row + 2 count = 17. Numbers are little-endian, so
    // 5b4a is 0x4a5b, or 19035.
    EXPECT_EQ(toHex(request.toData()), hex("11000000 5b4a 0100 05000000 00 0000 0000"));
}

TEST(PageSnapShotAH, RequestCarriesItsFields) {
    VEZQueryPageSnapShotAHNewRequest request;
    request.setLang(2);
    request.setSortID(9);
    request.setIsAsc(true);
    request.setPageFirst(20);
    // A negative count is sent as it stands in two's complement: -2 becomes feff, with no clamping
    // to zero.
    request.setPageCount(-2);
    EXPECT_EQ(toHex(request.toData()), hex("11000000 5b4a 0200 09000000 01 1400 feff"));
}

// The request the fixture's echoed head answers: language 1, column 3, ascending, rows 0 and 1.
VEZQueryPageSnapShotAHNewRequest fixtureRequest() {
    // Language 1 and first row 0 are not set because a new request already holds them, as the
    // FreshRequest bytes show.
    VEZQueryPageSnapShotAHNewRequest request;
    request.setSortID(3);
    request.setIsAsc(true);
    request.setPageCount(2);
    return request;
}

TEST(PageSnapShotAH, HeadMatchingComparesLanguageSortAndWindow) {
    struct Change {
        const char* what;
        size_t offset;
        std::vector<uint8_t> bytes;
        bool matches;
    };
    // Only fields that identify the page may break the match. The size and even the type are
    // ignored: writing 0x4a5b, the request's own type, over the reply's still matches, so telling
    // message types apart is left to objectWithData.
    const Change changes[] = {
        {"nothing", 0, {}, true},
        {"pkgSize", 0, {1, 2, 0, 0}, true},
        {"type", 4, {0x5b, 0x4a}, true},
        {"LangType", 6, {2, 0}, false},
        {"sortID", 8, {4, 0, 0, 0}, false},
        {"cSort", 12, {0}, false},
        {"pageFirst", 13, {1, 0}, false},
        {"pageCount", 15, {3, 0}, false},
        {"unused int32 after the head", 17, {9, 9, 9, 9}, true},
    };
    const VEZQueryPageSnapShotAHNewRequest request = fixtureRequest();
    for (const Change& change : changes) {
        // The frame is rebuilt for each case so that patches do not add up; an empty patch copies
        // nothing and serves as the baseline.
        fx::Frame frame = fx::ahFrame(2);
        std::copy(change.bytes.begin(), change.bytes.end(), frame.begin() + static_cast<long>(change.offset));
        const PageSnapShotAHHead head = PageSnapShotAHHead::fromBytes(frame);
        EXPECT_EQ(request.isEqualToHead(&head), change.matches) << change.what;
    }
    EXPECT_FALSE(request.isEqualToHead(nullptr));

    VEZQueryPageSnapShotAHNewRequest wideSort = fixtureRequest();
    // The low 32 bits are still 3, so narrowing the request's 64-bit sort to the head's int32
    // before comparing would wrongly report a match.
    wideSort.setSortID(3 + (int64_t{1} << 32));
    const PageSnapShotAHHead head = PageSnapShotAHHead::fromBytes(fx::ahFrame(2));
    EXPECT_FALSE(wideSort.isEqualToHead(&head));
}

TEST(PageSnapShotAH, ReplyParsesEveryPair) {
    const fx::Frame frame = fx::ahFrame(2);
    // A 21-byte head and two 84-byte pairs: 21 + 2 * 84 = 189.
    ASSERT_EQ(frame.size(), 189u);
    const auto reply = VEZQueryPageSnapShotAHNewResponse::objectWithData(frame);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->type(), 19036);
    EXPECT_TRUE(fixtureRequest().isEqualToHead(reply->getHead()));
    ASSERT_EQ(reply->recAHs().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const RecAH& pair = *reply->recAHs()[static_cast<size_t>(i)];
        const fx::AHRecord want = fx::ahRecord(i);
        EXPECT_EQ(pair.companyName(), want.company);
        EXPECT_EQ(pair.itemCode_H(), want.codeH);
        EXPECT_EQ(pair.itemCode_A(), want.codeA);
        // The fixture lists the four H prices first, then the four A prices in the same order,
        // then the premium, so a swapped pair of fields shows up here.
        EXPECT_EQ(pair.prvclose_H(), want.values[0]);
        EXPECT_EQ(pair.nominal_H(), want.values[1]);
        EXPECT_EQ(pair.bid_H(), want.values[2]);
        EXPECT_EQ(pair.ask_H(), want.values[3]);
        EXPECT_EQ(pair.prvclose_A(), want.values[4]);
        EXPECT_EQ(pair.nominal_A(), want.values[5]);
        EXPECT_EQ(pair.bid_A(), want.values[6]);
        EXPECT_EQ(pair.ask_A(), want.values[7]);
        EXPECT_EQ(pair.premiumPerc(), want.values[8]);
    }
}

TEST(PageSnapShotAH, ReplyRefusesShortAndForeignFrames) {
    const fx::Frame frame = fx::ahFrame(2);
    EXPECT_EQ(VEZQueryPageSnapShotAHNewResponse::objectWithData(ByteView(frame).first(188)), nullptr);

    fx::Frame foreign = frame;
    fx::putLE(foreign, 4, int16_t{19035});
    EXPECT_EQ(VEZQueryPageSnapShotAHNewResponse::objectWithData(foreign), nullptr);

    // A head with no pairs is a valid reply with an empty list, not a refusal; one byte less than
    // the head is refused.
    const fx::Frame empty = fx::ahFrame(0);
    ASSERT_EQ(empty.size(), 21u);
    const auto reply = VEZQueryPageSnapShotAHNewResponse::objectWithData(empty);
    ASSERT_NE(reply, nullptr);
    EXPECT_TRUE(reply->recAHs().empty());
    EXPECT_EQ(VEZQueryPageSnapShotAHNewResponse::objectWithData(ByteView(empty).first(20)), nullptr);

    fx::Frame huge = fx::ahFrame(1);
    // Offset 15 holds the pair count. 32767 pairs would need over 2.7 million bytes while the
    // frame holds 105, so the count has to be checked against the frame before any pair is read.
    fx::putLE(huge, 15, int16_t{32767});
    EXPECT_EQ(VEZQueryPageSnapShotAHNewResponse::objectWithData(huge), nullptr);
}

}  // namespace
}  // namespace kq
