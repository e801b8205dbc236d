/*
 * Builds page snapshot requests, packs them with toData() and compares the bytes with hand-written
 * hex, then checks isEqualToHead() against reply heads. The setters choose a kind (message and
 * reply type), a selection mode, a sort order and a page window, and toData() lays these out
 * little-endian behind a length. Taiwan requests, whose market is 'W', gain an outer 8-byte
 * envelope, which shifts the offsets inside the frame. The matching tests start from a head that
 * answers marketRequest() or blockRequest() and overwrite a few bytes, so a failing row points at
 * one field.
 */
#include <gtest/gtest.h>

#include "fixtures/PageSnapShotFixtures.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/tagPAGESNAPSHOT.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::fromHex;
using test::toHex;

// Two hex digits stand for one byte, so zeros(14) is 28 characters and pads the six bytes of
// "custom" to the 20-byte class name field.
std::string zeros(size_t bytes) {
    return std::string(2 * bytes, '0');
}

// The length 0x5e is 94 bytes: 16 of fixed fields, 20 of class name, 50 of group name, 4 of code
// count and 4 closing zeros. The type bytes 51 46 are read low byte first, 0x4651, which is 18001.
TEST(PageSnapShotRequest, FreshRequestAsksForAnEmptyCustomList) {
    const VEZQueryPageSnapShotRequest request;
    EXPECT_EQ(request.type(), 18001);
    EXPECT_EQ(request.responseType(), 18002);
    EXPECT_EQ(request.reqType(), 0);
    // "custom" asks for a code list, so an unset list still sends its count of 0.
    const std::string expected =
        "5e000000 5146 ffffffff 01 0000 1400 02 637573746f6d" + zeros(14) + zeros(50) + "00000000 00000000";
    EXPECT_EQ(toHex(request.toData()), toHex(fromHex(expected)));
}

// What the transport's light-report shortcut sends: the fresh request with one code and one row.
TEST(PageSnapShotRequest, OneRowOfOneCode) {
    VEZQueryPageSnapShotRequest request;
    request.setItemCodes({"E00700"});
    request.setPageCount(1);
    // One code adds 9 bytes to the 94 of the fresh request, hence the length 0x67, 103.
    const std::string expected = "67000000 5146 ffffffff 01 0000 0100 02 637573746f6d" + zeros(14) +
                                 zeros(50) + "01000000 453030373030000000 00000000";
    EXPECT_EQ(toHex(request.toData()), toHex(fromHex(expected)));
}

// The reply type is one above the request type for each kind. The type is also read back from
// bytes 4 and 5 of the packed frame, so a getter that is right while the frame is stale would
// still fail.
TEST(PageSnapShotRequest, KindChoosesMessageAndReplyType) {
    struct Case {
        int64_t reqType;
        int16_t type;
        int16_t responseType;
    };
    const Case cases[] = {
        {0, 18001, 18002}, {1, 19005, 19006}, {2, 18015, 18016}, {3, 18017, 18018}, {4, 18019, 18020}};
    for (const Case& c : cases) {
        VEZQueryPageSnapShotRequest request;
        request.setReqType(c.reqType);
        EXPECT_EQ(request.type(), c.type) << c.reqType;
        EXPECT_EQ(request.responseType(), c.responseType) << c.reqType;
        const Bytes frame = request.toData();
        ASSERT_GE(frame.size(), 6u);
        EXPECT_EQ(frame[4] | (frame[5] << 8), c.type) << c.reqType;
    }
}

TEST(PageSnapShotRequest, UnknownKindKeepsTheTypes) {
    for (const int64_t kind : {int64_t{5}, int64_t{-1}}) {
        VEZQueryPageSnapShotRequest request;
        // Kind 3 is set first so that the kept types, 18017 and 18018, differ from those of a
        // fresh request. The unknown kind itself is stored, but the types stay as they were, so
        // neither a fallback to kind 0 nor a cleared type would pass.
        request.setReqType(3);
        request.setReqType(kind);
        EXPECT_EQ(request.reqType(), kind);
        EXPECT_EQ(request.type(), 18017);
        EXPECT_EQ(request.responseType(), 18018);
    }
}

// A code slot is 9 bytes: "E67890ABCDE" is cut to "E67890ABC" and fills its slot with no
// terminator, while "E12345" is padded with zeros. Two slots bring the length to 94 + 18 = 112,
// 0x70. The class name is still the default "custom" here, yet the field holds only 'E' and 'N',
// so for this market the name is not written.
TEST(PageSnapShotRequest, MarketWithCodeListCutsLongCodes) {
    VEZQueryPageSnapShotRequest request;
    request.setReqType(1);
    request.setByType(VEZQueryPageSnapShotRequest::kByMarketAndCodes);
    request.setCGroupCode('E');
    request.setCSecurityType('N');
    request.setSortID(6);
    request.setIsASC(false);
    request.setPageCount(2);
    request.setItemCodes({"E12345", "E67890ABCDE"});
    const std::string expected = "70000000 3d4a 06000000 00 0000 0200 03 45 4e" + zeros(68) +
                                 "02000000 453132333435000000 453637383930414243 00000000";
    EXPECT_EQ(toHex(request.toData()), toHex(fromHex(expected)));
}

// The codes set here must leave no trace: for a class name other than the custom ones, the frame
// has neither codes nor their 4-byte count, so it ends after the 86-byte head and 4 zeros, 90
// bytes or 0x5a.
TEST(PageSnapShotRequest, NamedBlockSendsNoCodeList) {
    VEZQueryPageSnapShotRequest request;
    request.setReqType(4);
    request.setClassName("BLOCKINDEX");
    request.setGroupName("hotspot");
    request.setItemCodes({"E00700"});
    request.setSortID(16);
    request.setPageFirst(20);
    request.setPageCount(30);
    const std::string expected = "5a000000 6346 10000000 01 1400 1e00 02 424c4f434b494e444558" + zeros(10) +
                                 "686f7473706f74" + zeros(43) + "00000000";
    EXPECT_EQ(toHex(request.toData()), toHex(fromHex(expected)));
}

// The Chinese class name selects the code list just as "custom" does. Field padding counts encoded
// bytes, not characters: three characters take 6 bytes and leave 14, two take 4 and leave 46.
TEST(PageSnapShotRequest, ChineseCustomBlockCarriesItsCodesAndGB18030Names) {
    VEZQueryPageSnapShotRequest request;
    request.setReqType(2);
    request.setClassName("自定义");
    request.setGroupName("我的");
    request.setPageCount(2);
    request.setItemCodes({"E00700", "E00005"});
    const std::string expected = "70000000 5f46 ffffffff 01 0000 0200 02 d7d4b6a8d2e5" + zeros(14) +
                                 "ced2b5c4" + zeros(46) +
                                 "02000000 453030373030000000 453030303035000000 00000000";
    EXPECT_EQ(toHex(request.toData()), toHex(fromHex(expected)));
}

// Ten characters of two bytes fill the 20-byte field exactly, so the group name starts directly
// behind them at byte 36. An unset group name is packed as 50 zeros.
TEST(PageSnapShotRequest, ClassNameOfTwentyBytesHasNoTerminator) {
    VEZQueryPageSnapShotRequest request;
    request.setClassName("一二三四五六七八九十");
    request.setGroupName(std::nullopt);
    const Bytes frame = request.toData();
    ASSERT_EQ(frame.size(), 90u);
    EXPECT_EQ(toHex(Bytes(frame.begin() + 16, frame.begin() + 36)),
              "d2bbb6fec8fdcbc4cee5c1f9c6dfb0cbbec5caae");
    EXPECT_EQ(toHex(Bytes(frame.begin() + 36, frame.begin() + 86)), zeros(50));
}

// The envelope is 8 bytes: a length that includes itself, 90 + 8 = 98 or 0x62, then type 120 and
// the value 1. The inner frame keeps its own length of 90. The class name "WA" is laid over the
// union before the security type, so its 'W' stands in the group code byte and 'I' replaces its
// 'A'.
TEST(PageSnapShotRequest, TaiwanListGoesInTheEnvelope) {
    VEZQueryPageSnapShotRequest request;
    request.setReqType(3);
    request.setByType(VEZQueryPageSnapShotRequest::kByMarket);
    request.setCGroupCode('W');
    request.setClassName("WA");
    request.setCSecurityType('I');
    const std::string expected =
        "62000000 7800 0100 "
        "5a000000 6146 ffffffff 01 0000 1400 01 57 49" +
        zeros(18) + zeros(50) + "00000000";
    EXPECT_EQ(toHex(request.toData()), toHex(fromHex(expected)));
}

// Here the outer length follows the code list: 94 bytes plus one 9-byte code make 103 (0x67), and
// the envelope makes 111 (0x6f). With the class name unset, nothing is laid over the group code,
// which stays 'W'.
TEST(PageSnapShotRequest, TaiwanEnvelopeCountsTheCodeList) {
    VEZQueryPageSnapShotRequest request;
    request.setByType(VEZQueryPageSnapShotRequest::kByMarketAndCodes);
    request.setCGroupCode('W');
    request.setClassName(std::nullopt);
    request.setCSecurityType('A');
    request.setPageCount(1);
    request.setItemCodes({"W2330"});
    const std::string expected =
        "6f000000 7800 0100 "
        "67000000 5146 ffffffff 01 0000 0100 03 57 41" +
        zeros(68) + "01000000 573233333000000000 00000000";
    EXPECT_EQ(toHex(request.toData()), toHex(fromHex(expected)));
}

TEST(PageSnapShotRequest, DefaultClassNameOverwritesTheTaiwanGroupCode) {
    // The class name stays "custom" unless the screen changes it, and a Taiwan market selection writes it
    // over the union: the group code byte then carries its 'c'.
    VEZQueryPageSnapShotRequest request;
    request.setByType(VEZQueryPageSnapShotRequest::kByMarket);
    request.setCGroupCode('W');
    request.setCSecurityType('A');
    const Bytes frame = request.toData();
    ASSERT_EQ(frame.size(), 98u);
    // The 8 skips the envelope and the 16 reaches the union. The bytes read "cAstom": the security
    // type is written after the name and so replaces its 'u'.
    EXPECT_EQ(toHex(Bytes(frame.begin() + 8 + 16, frame.begin() + 8 + 22)), "634173746f6d");
}

// --- Matching an echoed head

// The request the fixtures' reply head answers: kind 3, market 'E', type 'A', sortID 6, descending,
// rows 40 to 59.
VEZQueryPageSnapShotRequest marketRequest() {
    VEZQueryPageSnapShotRequest request;
    request.setByType(VEZQueryPageSnapShotRequest::kByMarketAndCodes);
    request.setCGroupCode('E');
    request.setCSecurityType('A');
    request.setSortID(6);
    request.setIsASC(false);
    request.setPageFirst(40);
    request.setPageCount(20);
    return request;
}

// One row of a matching table: the bytes are written over a good head at the offset, and matches
// is the answer isEqualToHead() must then give. The label is printed when a row fails.
struct HeadChange {
    const char* what;
    size_t offset;
    std::vector<uint8_t> bytes;
    bool matches;
};

// Length and message type are not compared, since a reply differs from its request in both. For a
// market selection the rest of the union and the group name are ignored too, so the changes at
// bytes 18 and 60 still match. A cSort of 2 must not pass for the descending 0.
TEST(PageSnapShotRequest, MarketHeadDiffersInAnyComparedField) {
    const HeadChange changes[] = {
        {"nothing", 0, {}, true},
        {"pkgSize", 0, {0x63, 0, 0, 0}, true},
        {"message type", 4, {0x62, 0x46}, true},
        {"sortID", 6, {7, 0, 0, 0}, false},
        {"sortID high byte", 9, {1}, false},
        {"cSort", 10, {1}, false},
        {"cSort not a flag", 10, {2}, false},
        {"pageFirst", 11, {41, 0}, false},
        {"pageCount", 13, {21, 0}, false},
        {"byType", 15, {1}, false},
        {"group code", 16, {'N'}, false},
        {"security type", 17, {'W'}, false},
        {"second security type byte", 18, {'X'}, true},
        {"group name bytes", 60, {'x'}, true},
    };
    const VEZQueryPageSnapShotRequest request = marketRequest();
    for (const HeadChange& change : changes) {
        Bytes bytes = test::pagesnapshot::pageHead(18002, 20);
        std::copy(change.bytes.begin(), change.bytes.end(), bytes.begin() + static_cast<long>(change.offset));
        const tagPAGESNAPSHOT head = tagPAGESNAPSHOT::fromBytes(bytes);
        EXPECT_EQ(request.isEqualToHead(&head), change.matches) << change.what;
    }
    // A null head is accepted as an argument and matches nothing.
    EXPECT_FALSE(request.isEqualToHead(nullptr));
}

// Holds just the 86 bytes of the head, although its length field says 90, the size of the whole
// request frame.
Bytes blockHead() {
    return fromHex("5a000000 6346 10000000 01 1400 1e00 02 424c4f434b494e444558" + zeros(10) +
                   "686f7473706f74" + zeros(43));
}

VEZQueryPageSnapShotRequest blockRequest() {
    VEZQueryPageSnapShotRequest request;
    request.setReqType(4);
    request.setClassName("BLOCKINDEX");
    request.setGroupName("hotspot");
    request.setSortID(16);
    request.setPageFirst(20);
    request.setPageCount(30);
    return request;
}

// "BLOCKINDEX" ends at byte 25 and "hotspot" at byte 42, so the changes there alter the last
// letter, and those at 26 and 43 replace the first padding zero. The latter catch a comparison
// that stops at the length of the request's own name.
TEST(PageSnapShotRequest, BlockHeadComparesTheNamesThatAreSet) {
    const HeadChange changes[] = {
        {"nothing", 0, {}, true},
        {"cSort", 10, {0}, false},
        {"class name", 25, {'Y'}, false},
        {"class name longer", 26, {'S'}, false},
        {"group name", 42, {'T'}, false},
        {"group name longer", 43, {'s'}, false},
        {"class name's first byte", 16, {'E'}, false},
    };
    const VEZQueryPageSnapShotRequest request = blockRequest();
    for (const HeadChange& change : changes) {
        Bytes bytes = blockHead();
        std::copy(change.bytes.begin(), change.bytes.end(), bytes.begin() + static_cast<long>(change.offset));
        const tagPAGESNAPSHOT head = tagPAGESNAPSHOT::fromBytes(bytes);
        EXPECT_EQ(request.isEqualToHead(&head), change.matches) << change.what;
    }

    // Both names now differ from the request. An unset name is skipped, so clearing both matches,
    // while clearing only the class name still fails on "hotspoT".
    Bytes otherNames = blockHead();
    otherNames[25] = 'Y';
    otherNames[42] = 'T';
    const tagPAGESNAPSHOT head = tagPAGESNAPSHOT::fromBytes(otherNames);
    VEZQueryPageSnapShotRequest unnamed = request;
    unnamed.setClassName(std::nullopt);
    unnamed.setGroupName(std::nullopt);
    EXPECT_TRUE(unnamed.isEqualToHead(&head));
    VEZQueryPageSnapShotRequest groupOnly = request;
    groupOnly.setClassName(std::nullopt);
    EXPECT_FALSE(groupOnly.isEqualToHead(&head));
}

// An empty string is a real value to compare, unlike nullopt, which skips the comparison: it
// refuses "hotspot" and accepts a group field of zeros.
TEST(PageSnapShotRequest, EmptyGroupNameMatchesOnlyAnEmptyField) {
    VEZQueryPageSnapShotRequest request = blockRequest();
    request.setGroupName("");
    Bytes bytes = blockHead();
    const tagPAGESNAPSHOT named = tagPAGESNAPSHOT::fromBytes(bytes);
    EXPECT_FALSE(request.isEqualToHead(&named));
    std::fill(bytes.begin() + 36, bytes.end(), 0);
    const tagPAGESNAPSHOT empty = tagPAGESNAPSHOT::fromBytes(bytes);
    EXPECT_TRUE(request.isEqualToHead(&empty));
}

TEST(PageSnapShotRequest, FullClassNameIsReadOnlyToTheFieldsEnd) {
    VEZQueryPageSnapShotRequest request;
    request.setClassName("一二三四五六七八九十");
    request.setGroupName(std::nullopt);
    // The group name that follows must not run on into the class name.
    const Bytes bytes = fromHex(
        "5a000000 5146 ffffffff 01 0000 1400 02 d2bbb6fec8fdcbc4cee5c1f9c6dfb0cbbec5caae "
        "686f7473706f74" +
        zeros(43));
    const tagPAGESNAPSHOT head = tagPAGESNAPSHOT::fromBytes(bytes);
    EXPECT_TRUE(request.isEqualToHead(&head));
}

// 0xff cannot start a GB18030 character, so the field has no text to compare. That must count as a
// mismatch, not as an unset name.
TEST(PageSnapShotRequest, UndecodableClassNameMatchesNoName) {
    VEZQueryPageSnapShotRequest request = blockRequest();
    Bytes bytes = blockHead();
    bytes[16] = 0xff;
    bytes[17] = 0xff;
    const tagPAGESNAPSHOT head = tagPAGESNAPSHOT::fromBytes(bytes);
    EXPECT_FALSE(request.isEqualToHead(&head));
}

// Neither request is for Taiwan, so the frame starts with the head itself and not with an
// envelope. The frame is longer than the head, and fromBytes() reads only the front of it.
TEST(PageSnapShotRequest, PackedHeadMatchesItsOwnRequest) {
    for (const VEZQueryPageSnapShotRequest& request : {marketRequest(), blockRequest()}) {
        const Bytes frame = request.toData();
        const tagPAGESNAPSHOT head = tagPAGESNAPSHOT::fromBytes(frame);
        EXPECT_EQ(head, request.packedHead());
        EXPECT_TRUE(request.isEqualToHead(&head));
    }
}

}  // namespace
}  // namespace kq
