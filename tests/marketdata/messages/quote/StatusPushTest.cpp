/*
 * Feeds fixture frames of six status pushes to their objectWithData() functions and checks the
 * fields, the size limits and the handling of the head's type. Tests that need unusual input take
 * a copy of a good frame and overwrite bytes at fixed offsets, so the offsets here must follow the
 * record layouts. The second half builds trading-status replies through setters instead and checks
 * the text chosen from status letter, item code and time. Those tests share the process-wide
 * interface language, which their fixture sets before and after each one.
 */
#include "fixtures/ItemsDataFixtures.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_CASResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_IEPVResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_POSResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_VCMResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "platform/Bundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace {

using kq::RDSTTFRAME_DATA_CASResponse;
using kq::RDSTTFRAME_DATA_IEPVResponse;
using kq::RDSTTFRAME_DATA_NIGHTTRADEResponse;
using kq::RDSTTFRAME_DATA_POSResponse;
using kq::RDSTTFRAME_DATA_VCMResponse;
using kq::RDSTTFRAME_DATA_ZQXXResponse;
namespace items = kq::test::itemsdata;

// Writes the type into the head at offsets 4 and 5, low byte first: 11048 is 0x2b28, so the bytes
// become 28 2b.
void setType(items::Frame& frame, int16_t type) {
    frame[4] = static_cast<uint8_t>(type & 0xff);
    frame[5] = static_cast<uint8_t>((type >> 8) & 0xff);
}

// Limits such as 110 and 90 are exact in binary floating point, so plain equality is enough here
// and in the tests below.
TEST(StatusPushTest, ReadsTheTradingStatus) {
    const auto reply = RDSTTFRAME_DATA_ZQXXResponse::objectWithData(items::zqxxFrame());
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->type(), 11047);
    EXPECT_EQ(reply->date(), 20240315);
    EXPECT_EQ(reply->ItemCode(), "E00700");
    EXPECT_EQ(reply->cStatus(), 'T');
    EXPECT_EQ(reply->fZtjg(), 110.0f);
    EXPECT_EQ(reply->fDtjg(), 90.0f);
    EXPECT_EQ(reply->reserved(), "HALT REASON");
}

TEST(StatusPushTest, TradingStatusTestsItsType) {
    items::Frame frame = items::zqxxFrame();
    // 11048 is the type the auction push carries further down, so the frame is refused although
    // its size and contents would still fit this class.
    setType(frame, 11048);
    EXPECT_EQ(RDSTTFRAME_DATA_ZQXXResponse::objectWithData(frame), nullptr);
}

TEST(StatusPushTest, FullFieldsKeepAllTheirBytes) {
    items::Frame frame = items::zqxxFrame();
    // Fills the whole code field, offsets 10 to 20, and the whole text field, 30 to 61, leaving no
    // zero terminator in either. The reader must stop at the field width: 11 and 32 characters.
    // The bytes in between stay untouched, so a status still reading 'T' shows that the code did
    // not run over.
    std::fill(frame.begin() + 10, frame.begin() + 21, 'A');
    std::fill(frame.begin() + 30, frame.begin() + 62, 'r');
    const auto reply = RDSTTFRAME_DATA_ZQXXResponse::objectWithData(frame);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->ItemCode(), std::string(11, 'A'));
    EXPECT_EQ(reply->reserved(), std::string(32, 'r'));
    EXPECT_EQ(reply->cStatus(), 'T');
}

TEST(StatusPushTest, TextThatIsNotUtf8IsAbsentAndTheRestIsRead) {
    items::Frame frame = items::zqxxFrame();
    // 0xFF can never occur in UTF-8. One bad byte makes the text absent instead of failing the
    // reply, and the price in front of it is still read.
    frame[30] = 0xFF;
    const auto reply = RDSTTFRAME_DATA_ZQXXResponse::objectWithData(frame);
    ASSERT_NE(reply, nullptr);
    EXPECT_FALSE(reply->reserved().has_value());
    EXPECT_EQ(reply->fDtjg(), 90.0f);
}

TEST(StatusPushTest, ReadsTheVolatilityControl) {
    const auto reply = RDSTTFRAME_DATA_VCMResponse::objectWithData(items::vcmFrame());
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->type(), 11049);
    EXPECT_EQ(reply->date(), 20240315);
    // The two bytes of 0x1234 differ, so reading them in the wrong order would give 0x3412 and
    // fail.
    EXPECT_EQ(reply->time(), 0x1234);
    EXPECT_EQ(reply->ItemCode(), "E00700");
    EXPECT_EQ(reply->cFlag(), 1);
    EXPECT_EQ(reply->cTrigger(), 1);
    // Start and end count seconds since midnight: 10 * 3600 = 36000, and five minutes more make
    // 36300.
    EXPECT_EQ(reply->lStartTime(), 36000);  // 10:00:00
    EXPECT_EQ(reply->lEndTime(), 36300);    // 10:05:00
    EXPECT_EQ(reply->fRefPrice(), 100.0f);
    EXPECT_EQ(reply->fLowerPrice(), 90.0f);
    EXPECT_EQ(reply->fUpperPrice(), 110.0f);
}

TEST(StatusPushTest, NegativePeriodStaysNegative) {
    items::Frame frame = items::vcmFrame();
    // -5 as a little-endian two's complement int32. Read as unsigned it would come out as
    // 4294967291.
    const uint8_t minusFive[] = {0xfb, 0xff, 0xff, 0xff};
    // Start and end are adjacent four-byte fields at offsets 25 and 29, so both are overwritten
    // and a wrong sign in either one shows.
    std::copy(std::begin(minusFive), std::end(minusFive), frame.begin() + 25);
    std::copy(std::begin(minusFive), std::end(minusFive), frame.begin() + 29);
    const auto reply = RDSTTFRAME_DATA_VCMResponse::objectWithData(frame);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->lStartTime(), -5);
    EXPECT_EQ(reply->lEndTime(), -5);
}

// The two auction records carry the same kinds of fields but go through separate classes, so both
// are read in full here. Each fixture has limits 5 percent around its reference price, for example
// 50 with 47.5 and 52.5.
TEST(StatusPushTest, ReadsBothAuctionSessions) {
    const auto cas = RDSTTFRAME_DATA_CASResponse::objectWithData(items::casFrame());
    ASSERT_NE(cas, nullptr);
    EXPECT_EQ(cas->type(), 11048);
    EXPECT_EQ(cas->date(), 20240315);
    EXPECT_EQ(cas->time(), 3600);
    EXPECT_EQ(cas->ItemCode(), "E00005");
    EXPECT_EQ(cas->cFlag(), 1);
    EXPECT_EQ(cas->cTrigger(), 0);
    EXPECT_EQ(cas->fRefPrice(), 50.0f);
    EXPECT_EQ(cas->fLowerPrice(), 47.5f);
    EXPECT_EQ(cas->fUpperPrice(), 52.5f);
    EXPECT_EQ(cas->cOIDirection(), 'B');
    EXPECT_EQ(cas->dOIQuantity(), 12345.0);

    const auto pos = RDSTTFRAME_DATA_POSResponse::objectWithData(items::posFrame());
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->type(), 11074);
    EXPECT_EQ(pos->time(), 1800);
    EXPECT_EQ(pos->ItemCode(), "E00388");
    EXPECT_EQ(pos->cTrigger(), 1);
    EXPECT_EQ(pos->fRefPrice(), 300.0f);
    EXPECT_EQ(pos->fLowerPrice(), 285.0f);
    EXPECT_EQ(pos->fUpperPrice(), 315.0f);
    EXPECT_EQ(pos->cOIDirection(), 'S');
    // A negative fraction shows that the quantity is read as a signed floating-point number, not
    // as a count.
    EXPECT_EQ(pos->dOIQuantity(), -0.5);
}

TEST(StatusPushTest, ReadsTheNightTradingQuote) {
    const auto reply = RDSTTFRAME_DATA_NIGHTTRADEResponse::objectWithData(items::nightTradeFrame());
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->type(), 11042);
    EXPECT_EQ(reply->date(), 20240315);
    // The field is two bytes wide and both are 0xff here, so a signed read would give -1.
    EXPECT_EQ(reply->time(), 65535);  // widened unsigned
    EXPECT_EQ(reply->itemCode(), "FHSI2403");
    EXPECT_EQ(reply->fPreClose(), 16500.0f);
    EXPECT_EQ(reply->fOpen(), 16520.0f);
    EXPECT_EQ(reply->fHigh(), 16600.0f);
    EXPECT_EQ(reply->fLow(), 16480.0f);
    EXPECT_EQ(reply->fOI(), 12000.0f);
    EXPECT_EQ(reply->fTurnover(), 1.5e9f);
    EXPECT_EQ(reply->nTickCount(), 321);
}

TEST(StatusPushTest, ReadsTheIndicativeEquilibrium) {
    const auto reply = RDSTTFRAME_DATA_IEPVResponse::objectWithData(items::iepvFrame());
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->type(), 11060);
    EXPECT_EQ(reply->date(), 20240315);
    EXPECT_EQ(reply->time(), 2000);
    EXPECT_EQ(reply->ItemCode(), "E00700");
    EXPECT_EQ(reply->cTrigger(), 1);
    EXPECT_EQ(reply->fIEP(), 320.5f);
    // This value is also the probe in LongerFrameIsReadOnlyUpToItsRecord, which must find it
    // unchanged.
    EXPECT_EQ(reply->dIEV(), 1500000.0);
}

// Each class needs its whole record; only the trading-status class looks at the head's type; bytes past the
// record are not read.
TEST(StatusPushTest, FrameSizesAndTypes) {
    // One row per push class. The lambda reduces objectWithData() to whether a reply came back,
    // which lets classes with unrelated return types share the loop. testsType says whether a
    // foreign type in the head must be refused.
    struct Case {
        const char* name;
        items::Frame frame;
        std::function<bool(kq::ByteView)> parses;
        bool testsType;
    };
    const Case cases[] = {
        {"ZQXX", items::zqxxFrame(),
         [](kq::ByteView f) { return RDSTTFRAME_DATA_ZQXXResponse::objectWithData(f) != nullptr; }, true},
        {"VCM", items::vcmFrame(),
         [](kq::ByteView f) { return RDSTTFRAME_DATA_VCMResponse::objectWithData(f) != nullptr; }, false},
        {"CAS", items::casFrame(),
         [](kq::ByteView f) { return RDSTTFRAME_DATA_CASResponse::objectWithData(f) != nullptr; }, false},
        {"POS", items::posFrame(),
         [](kq::ByteView f) { return RDSTTFRAME_DATA_POSResponse::objectWithData(f) != nullptr; }, false},
        {"NIGHTTRADE", items::nightTradeFrame(),
         [](kq::ByteView f) { return RDSTTFRAME_DATA_NIGHTTRADEResponse::objectWithData(f) != nullptr; },
         false},
        {"IEPV", items::iepvFrame(),
         [](kq::ByteView f) { return RDSTTFRAME_DATA_IEPVResponse::objectWithData(f) != nullptr; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const kq::ByteView whole(c.frame);
        EXPECT_TRUE(c.parses(whole));
        // One byte less than the fixture is already too short, so the fixture frames must be
        // exactly as long as their records.
        EXPECT_FALSE(c.parses(whole.first(whole.size() - 1)));
        EXPECT_FALSE(c.parses({}));

        // Eight extra bytes must not matter: the size check is a minimum, not an exact match.
        items::Frame longer = c.frame;
        longer.insert(longer.end(), 8, 0xAB);
        EXPECT_TRUE(c.parses(longer));

        items::Frame foreign = c.frame;
        setType(foreign, 11099);
        // 11099 is the type of none of the six pushes. The trading-status class must return null
        // for it, while the other five still parse, hence the negation.
        EXPECT_EQ(c.parses(foreign), !c.testsType);
    }
}

// Goes further than the size check above by looking at a value: the 0xAB bytes behind the record
// must not leak into it, as they would if a field were located from the end of the frame.
TEST(StatusPushTest, LongerFrameIsReadOnlyUpToItsRecord) {
    items::Frame frame = items::iepvFrame();
    frame.insert(frame.end(), 8, 0xAB);
    const auto reply = RDSTTFRAME_DATA_IEPVResponse::objectWithData(frame);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->dIEV(), 1500000.0);
}

// --- State texts --------------------------------------------------------------------------------------

class StatusTextTest : public ::testing::Test {
protected:
    // The texts asserted below are Simplified Chinese, so the language is fixed before each test.
    // It is static state that outlives the test, which is why TearDown() sets it again.
    void SetUp() override { kq::Bundle::setPreferredLanguage("zh-Hans"); }
    void TearDown() override { kq::Bundle::setPreferredLanguage(""); }

    // Builds a reply without a frame, from just the two fields the text depends on. The time is an
    // argument of the call and not the reply's own.
    static std::string stateOf(char status, const std::string& code, int32_t time) {
        RDSTTFRAME_DATA_ZQXXResponse reply;
        reply.setCStatus(status);
        reply.setItemCode(code);
        return reply.stringOfStateWithTime(time);
    }
};

TEST_F(StatusTextTest, StatusLettersHaveTheirTexts) {
    // These nine letters decide the text alone. Each is tried with a Hong Kong code and no valid
    // time, then with a US code and a time the US clock rule could otherwise act on.
    const std::pair<char, const char*> cases[] = {
        {'B', "休市"},           {'C', "集合竞价"}, {'D', "竟价时段"}, {'E', "已收市"}, {'M', "盘中集合竞价"},
        {'N', "暂停交易至收市"}, {'P', "停牌"},     {'S', "开市前"},   {'T', "交易中"},
    };
    for (const auto& [status, text] : cases) {
        SCOPED_TRACE(status);
        // The letter wins over market and time.
        EXPECT_EQ(stateOf(status, "E00700", -1), text);
        EXPECT_EQ(stateOf(status, "NAAPL", 10000), text);
    }
}

TEST_F(StatusTextTest, OtherLettersFollowTheUsClockForUsCodesOnly) {
    // Times are HHMMSS numbers. The session runs from 93000 up to but not including 160000: 92959
    // is still before the opening, 155959 is trading and 160000 is closed. Zero and negative times
    // give no text.
    const std::pair<int32_t, const char*> usCases[] = {
        {100000, "交易中"}, {92959, "开盘前"}, {92900, "开盘前"}, {93000, "交易中"}, {155959, "交易中"},
        {160000, "已收市"}, {0, ""},           {-1, ""},          {80000, "开盘前"},
    };
    for (const auto& [time, text] : usCases) {
        SCOPED_TRACE(time);
        EXPECT_EQ(stateOf('X', "NAAPL", time), text);
        // The static function must agree with the reply's text, as both express the same clock
        // rule. The Hong Kong code below gets no text at the same times.
        EXPECT_EQ(RDSTTFRAME_DATA_ZQXXResponse::getUSMarketStateWithTime(time), text);
        EXPECT_EQ(stateOf('X', "E00700", time), "");
    }
    EXPECT_EQ(stateOf('X', "", 100000), "");
    // Here the code was never set at all, unlike the empty code above. Both count as not being a
    // US code, even at a time when the US market trades.
    RDSTTFRAME_DATA_ZQXXResponse noCode;
    noCode.setCStatus('X');
    EXPECT_EQ(noCode.stringOfStateWithTime(100000), "");
}

TEST_F(StatusTextTest, TextsFollowTheInterfaceLanguage) {
    // Overrides what SetUp() chose. The text is looked up at the time of the call, so a change of
    // language takes effect without building anything anew.
    kq::Bundle::setPreferredLanguage("en");
    EXPECT_EQ(stateOf('T', "E00700", -1), "Trading");
    kq::Bundle::setPreferredLanguage("zh-Hant");
    EXPECT_EQ(stateOf('M', "E00700", -1), "盤中集合競價");
}

}  // namespace
