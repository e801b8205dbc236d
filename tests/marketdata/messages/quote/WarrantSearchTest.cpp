/*
 * Checks the byte layout of the warrant search request and the reading of its reply. On the
 * request side, setters and a record of conditions feed toData(), whose 113 bytes are compared in
 * hex, and the issuer's text depends on the interface language in the shared settings. On the
 * reply side, fixture frames are parsed whole, cut short or damaged, to show which defects refuse
 * the reply and which only cost one code.
 */
#include "marketdata/messages/quote/VEZ_WarrantSearch_Request.h"
#include "marketdata/messages/quote/VEZ_WarrantSearch_Response.h"

#include "fixtures/PropsFixtures.h"
#include "foundation/AppSetting.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::fromHex;
using test::toHex;
using test::props::join;

// Ten ranges without a condition.
std::string noConditions(int pairs) {
    // Each pass adds the two four-byte ends of one range, 8 bytes. Ten ranges make 80 bytes, and
    // with the 33 in front of them the frame has 113.
    std::string hex;
    for (int i = 0; i < pairs; ++i) {
        hex += "00 24 74 c9  00 24 74 49 ";
    }
    return hex;
}

// The request reads the interface language from the shared settings: keep them in a folder of our own.
class WarrantSearchRequestTest : public ::testing::Test {
protected:
    WarrantSearchRequestTest()
        : m_config("XDG_CONFIG_HOME", (m_dir / "config").c_str()),
          m_data("XDG_DATA_HOME", (m_dir / "data").c_str()),
          m_defaults(std::make_unique<UserDefaults>(m_dir / "defaults.plist")) {
        // The settings object is given a raw pointer to defaults this fixture owns. The destructor
        // body takes it back before the members are destroyed, so the settings never point at a
        // dead object.
        AppSetting::resetForTesting(m_defaults.get());
        AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
    }
    ~WarrantSearchRequestTest() override { AppSetting::resetForTesting(nullptr); }

    // The folder is declared first because the members below build their paths from it, and
    // members are initialised in this order and destroyed in reverse.
    test::TempDir m_dir;
    test::ScopedVariable m_config;
    test::ScopedVariable m_data;
    std::unique_ptr<UserDefaults> m_defaults;
};

TEST_F(WarrantSearchRequestTest, NewRequestPacksNoConditions) {
    const auto request = VEZ_WarrantSearch_Request::requestWithStockCode("E00700");
    EXPECT_EQ(request->type(), 18007);
    EXPECT_EQ(request->responseType(), 18008);
    EXPECT_EQ(request->cType(), 'W');
    EXPECT_TRUE(request->issue().empty());
    // The frame starts with its own length, 0x71 = 113, then the type 18007 = 0x4657, low byte
    // first. A 9-byte code and a 5-byte issuer follow, then the kind letter, three int32 choices
    // and the ranges.
    const Bytes expected = fromHex(
        "71 00 00 00  57 46"
        "45 30 30 37 30 30 00 00 00"
        "00 00 00 00 00"
        "57  00 00 00 00  00 00 00 00  00 00 00 00" +
        noConditions(10));
    EXPECT_EQ(toHex(request->toData()), toHex(expected));
}

TEST_F(WarrantSearchRequestTest, ConditionsRecordAndIssuer) {
    VEZ_WarrantSearch_Request request;
    request.setItemCode("E000050000");  // cut after 9 bytes
    request.setIssue("汇丰");
    WarrantsAnlyOpt opt;
    opt.cWarrantType = 'N';
    opt.flagCallPut = 2;
    opt.nTimeRelay = 3;
    opt.nMoneyness = 1;
    opt.fMoneyVal1 = 0.25f;
    opt.fMoneyVal2 = 10.0f;
    opt.fShj1 = 60.5f;
    opt.fShj2 = 100.0f;
    request.setWarrantsAnlyOpt(&opt);
    // A null record is ignored: the one set just before must survive, as the next check shows.
    request.setWarrantsAnlyOpt(nullptr);
    EXPECT_EQ(request.warrantsAnlyOpt(), opt);
    // The properties are not the record's: the record is what goes out.
    EXPECT_EQ(request.cType(), 'W');
    EXPECT_EQ(request.flagCallPut(), 0);

    // Only the first and the eighth range were given values. The other eight keep their defaults,
    // which is why six and then two ranges without a condition surround the second pair.
    const Bytes expected = fromHex(
        "71 00 00 00  57 46"
        "45 30 30 30 30 35 30 30 30"
        "bb e3 b7 e1 00"  // 汇丰
        "4e  02 00 00 00  03 00 00 00  01 00 00 00"
        "00 00 80 3e  00 00 20 41" +  // 0.25 .. 10
        noConditions(6) +
        "00 00 72 42  00 00 c8 42" +  // 60.5 .. 100
        noConditions(2));
    EXPECT_EQ(toHex(request.toData()), toHex(expected));
}

TEST_F(WarrantSearchRequestTest, KindAndCallPutSettersReachTheRecord) {
    VEZ_WarrantSearch_Request request;
    // Unlike setWarrantsAnlyOpt(), which leaves the properties alone, these two setters write
    // through to the record and so into the frame.
    request.setCType(VEZ_WarrantSearch_Request::kCTypeCBBC);
    request.setFlagCallPut(1);
    EXPECT_EQ(request.warrantsAnlyOpt().cWarrantType, 'N');
    EXPECT_EQ(request.warrantsAnlyOpt().flagCallPut, 1);
    const Bytes frame = request.toData();
    ASSERT_EQ(frame.size(), 113u);
    // Offset 20 is 4 length bytes, 2 type bytes, 9 for the code and 5 for the issuer. The kind
    // letter sits there, followed by the call or put choice as an int32.
    EXPECT_EQ(toHex(Bytes(frame.begin() + 20, frame.begin() + 25)), "4e01000000");

    WarrantsAnlyOpt narrowed = request.warrantsAnlyOpt();
    narrowed.fDelta1 = 0.5f;
    request.setWarrantsAnlyOpt(&narrowed);
    // Clears the conditions, here fDelta1, but keeps the kind and the call or put choice, so the
    // expected record is a new one with just those two set.
    request.initWAOpt();
    WarrantsAnlyOpt reset;
    reset.cWarrantType = 'N';
    reset.flagCallPut = 1;
    EXPECT_EQ(request.warrantsAnlyOpt(), reset);
}

TEST_F(WarrantSearchRequestTest, TraditionalIssuerGoesSimplifiedCutByCharacters) {
    AppSetting::defaultSetting().setLang(AppSetting::kLangTraditionalChinese);
    VEZ_WarrantSearch_Request request;
    request.setItemCode("E00700");
    request.setIssue("中國銀行");
    const Bytes frame = request.toData();
    ASSERT_EQ(frame.size(), 113u);
    // 中国银行 in GB18030 is d6d0 b9fa d2f8 d0d0: cut after its second character, never inside the third.
    EXPECT_EQ(toHex(Bytes(frame.begin() + 15, frame.begin() + 20)), "d6d0b9fa00");
    // Packing leaves the request as the caller set it.
    EXPECT_EQ(request.issue(), "中國銀行");

    // The same request is packed again after the switch, so the language has to be read in
    // toData() and not when the request is built.
    AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
    request.setIssue("匯");  // left as it is: GB18030 has the traditional form too
    const Bytes simplified = request.toData();
    EXPECT_EQ(toHex(Bytes(simplified.begin() + 15, simplified.begin() + 20)),
              "85520000"
              "00");
}

// The codes must come out in the order of the frame, so the result is compared as a sequence and
// not as a set.
TEST(WarrantSearchResponse, CodesInFrameOrder) {
    const auto reply = VEZ_WarrantSearch_Response::objectWithData(test::props::warrantReply());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 18008);
    EXPECT_EQ(reply->stockCode(), "E00700");
    EXPECT_EQ(reply->itemCodes(), (std::vector<std::string>{"E12345", "E28761"}));
}

// A code field is 9 bytes wide but gives at most 8 characters, even when the last byte holds
// something other than zero.
TEST(WarrantSearchResponse, NinthByteOfACodeIsNotText) {
    const auto reply = VEZ_WarrantSearch_Response::objectWithData(test::props::warrantFullFieldsReply());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->stockCode(), "E0070012");
    EXPECT_EQ(reply->itemCodes(), (std::vector<std::string>{"E1234567"}));
}

TEST(WarrantSearchResponse, ShortFramesAndCounts) {
    const Bytes frame = test::props::warrantReply();
    // The count ends at offset 116 and two 9-byte codes follow, so the whole frame needs 117 + 18
    // = 135 bytes. 134 cuts the last code by one byte, and 116 cuts the count itself.
    EXPECT_FALSE(VEZ_WarrantSearch_Response::objectWithData(ByteView(frame).first(134)));
    EXPECT_FALSE(VEZ_WarrantSearch_Response::objectWithData(ByteView(frame).first(116)));
    Bytes huge = frame;
    // Makes the count 0x7fffffff. Multiplied by 9 this overflows 32 bits, so the size check must
    // not wrap round and accept the frame.
    huge[113] = 0xff;
    huge[114] = 0xff;
    huge[115] = 0xff;
    huge[116] = 0x7f;
    EXPECT_FALSE(VEZ_WarrantSearch_Response::objectWithData(huge));

    const auto empty = VEZ_WarrantSearch_Response::objectWithData(test::props::warrantEmptyReply());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->itemCodes().empty());
    Bytes negative = test::props::warrantEmptyReply();
    // Sets the sign bit of the count. A negative count is treated as an empty list, not as a
    // broken frame.
    negative[116] = 0x80;
    const auto none = VEZ_WarrantSearch_Response::objectWithData(negative);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->itemCodes().empty());
}

TEST(WarrantSearchResponse, IssuerEchoOfInvalidTextIsNotRead) {
    Bytes frame = test::props::warrantReply();
    for (size_t i = 15; i < 20; ++i) {
        // Offsets 15 to 19 hold the issuer. Invalid bytes there must not fail the reply, as the
        // codes do not depend on them.
        frame[i] = i % 2 == 0 ? 0xff : 0x81;  // no GB18030 text
    }
    const auto reply = VEZ_WarrantSearch_Response::objectWithData(frame);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->itemCodes(), (std::vector<std::string>{"E12345", "E28761"}));
}

TEST(WarrantSearchResponse, DamagedCodeIsLeftOut) {
    Bytes frame = test::props::warrantReply();
    // This is the first letter of the first code. Dropping that code must not shift the next one,
    // which starts a fixed 9 bytes later.
    frame[117] = 0xc3;  // a UTF-8 lead byte followed by '1': not UTF-8
    const auto reply = VEZ_WarrantSearch_Response::objectWithData(frame);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->itemCodes(), (std::vector<std::string>{"E28761"}));
}

}  // namespace
}  // namespace kq
