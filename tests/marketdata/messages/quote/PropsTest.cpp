/*
 * Covers the messages for item properties, after-hours trading and night-trade status, calling
 * toData() and objectWithData() directly without a parser. Requests are compared byte for byte
 * with hand-written hex; replies come from fixtures and are read back through getters, then cut or
 * altered to see them refused. The session id in a properties request comes from a default shared
 * by the process, so the tests that depend on it use a fixture class that puts it back.
 */
#include "marketdata/messages/quote/PropsObject.h"
#include "marketdata/messages/quote/SnapshotAfterHourTradeInfo.h"
#include "marketdata/messages/quote/VEZ_ITEM_PROPS_Request.h"
#include "marketdata/messages/quote/VEZ_ITEM_PROPS_Response.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Request.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Response.h"
#include "marketdata/messages/quote/VEZ_SnapshotAfterHourTradeInfoResponse.h"

#include "fixtures/PropsFixtures.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq {
namespace {

using test::fromHex;
using test::toHex;
using test::props::join;

// The request-form block listing 600 to 608, 29 bytes.
const char* const kPropsBlock =
    "1d 00 00 00  00  00  09 00 00 00"
    "58 02 59 02 5a 02 5b 02 5c 02 5d 02 5e 02 5f 02 60 02"
    "00";

// The member takes the default id when the fixture object is built, before the test body runs, and
// the destructor restores it. This also happens when an ASSERT ends the test early, so a changed
// id cannot leak into later tests.
class PropsRequestTest : public ::testing::Test {
protected:
    ~PropsRequestTest() override { VEZBaseRequest::setDefaultSessionID(m_defaultSessionID); }

    const std::string m_defaultSessionID = VEZBaseRequest::defaultSessionID();
};

TEST_F(PropsRequestTest, PacksHeadAndPropertyBlock) {
    // The expected bytes 8c 1b 00 00 are 0x1b8c, 7052, so the rest of the test means nothing under
    // another default.
    ASSERT_EQ(VEZBaseRequest::defaultSessionID(), "7052");
    VEZ_ITEM_PROPS_Request request;
    EXPECT_EQ(request.type(), 11032);
    EXPECT_EQ(request.responseType(), 11033);
    request.setItemCode("E00700");
    request.setSessionID("123456");  // the frame carries the pre-log-in id, never the request's own
    // The length 0x34 is 52: a head of 23 bytes (length 4, type 2, session id 4, language 2, code
    // 11) and the 29-byte property block.
    const Bytes expected = join({fromHex("34 00 00 00  18 2b  8c 1b 00 00  01 00"
                                         "45 30 30 37 30 30 00 00 00 00 00"),
                                 fromHex(kPropsBlock)});
    EXPECT_EQ(toHex(request.toData()), toHex(expected));
}

TEST_F(PropsRequestTest, TaiwanCodeGoesInTheEnvelopeOfFixedLength) {
    auto request = VEZ_ITEM_PROPS_Request::requestWithItemCode("W2330");
    request->setLang(2);
    // The outer length stays 0x1f, 31, which is the 8 bytes of the envelope and the 23 of the
    // head. The property block is not counted in it, although it follows in the frame; the inner
    // length is still the full 52.
    const Bytes expected = join({fromHex("1f 00 00 00  78 00  01 00"),
                                 fromHex("34 00 00 00  18 2b  8c 1b 00 00  02 00"
                                         "57 32 33 33 30 00 00 00 00 00 00"),
                                 fromHex(kPropsBlock)});
    EXPECT_EQ(toHex(request->toData()), toHex(expected));
}

TEST_F(PropsRequestTest, SessionIdAndCodeField) {
    VEZBaseRequest::setDefaultSessionID("1234");
    VEZ_ITEM_PROPS_Request request;
    request.setSessionID("5678");
    request.setItemCode("E0070012345678");  // cut to 11 bytes
    const Bytes frame = request.toData();
    ASSERT_EQ(frame.size(), 52u);
    // Bytes 6 to 22 are the session id, the language and the code. The id is the default "1234",
    // 0x04d2, and not the request's own "5678". The 14-character code keeps its first 11, which
    // fill the field without a terminator, so the frame size does not change.
    EXPECT_EQ(toHex(Bytes(frame.begin() + 6, frame.begin() + 23)),
              toHex(fromHex("d2 04 00 00  01 00  45 30 30 37 30 30 31 32 33 34 35")));
}

// Ids and values are parallel lists, matched by position. The third value is empty and must still
// take its place, or later values would move to the wrong id.
TEST(PropsResponse, NumberedBlock) {
    const auto reply = VEZ_ITEM_PROPS_Response::objectWithData(test::props::propsReply());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 11033);
    EXPECT_EQ(reply->itemCode(), "E00700");
    EXPECT_EQ(reply->responseState(), 0);
    EXPECT_EQ(reply->propsID(), (std::vector<int32_t>{600, 601, 602}));
    EXPECT_EQ(reply->propsVal(), (std::vector<std::string>{"12.50", "7", ""}));
    EXPECT_TRUE(reply->propsName().empty());
}

// A block with names fills propsName and leaves propsID empty, the reverse of the numbered form,
// so a caller must look at which list is filled. A non-zero response state does not stop the block
// from being read.
TEST(PropsResponse, NamedBlock) {
    const auto reply = VEZ_ITEM_PROPS_Response::objectWithData(test::props::propsNamedReply());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->itemCode(), "E00005");
    EXPECT_EQ(reply->responseState(), 5);
    EXPECT_TRUE(reply->propsID().empty());
    EXPECT_EQ(reply->propsName(), (std::vector<std::string>{"PE", "EPS"}));
    EXPECT_EQ(reply->propsVal(), (std::vector<std::string>{"8.1", "0.5"}));
}

TEST(PropsResponse, NothingWithoutAWholeBlock) {
    const Bytes frame = test::props::propsReply();
    EXPECT_FALSE(VEZ_ITEM_PROPS_Response::objectWithData(ByteView(frame).first(frame.size() - 1)));
    EXPECT_FALSE(VEZ_ITEM_PROPS_Response::objectWithData(ByteView(frame).first(27)));
    EXPECT_FALSE(VEZ_ITEM_PROPS_Response::objectWithData(ByteView(frame).first(26)));
    // This frame is passed whole, so here the refusal comes from the block itself and not from a
    // cut.
    EXPECT_FALSE(VEZ_ITEM_PROPS_Response::objectWithData(test::props::propsBadBlockReply()));
}

TEST(PropsObjectTest, HoldsNameAndValue) {
    PropsObject props("市盈率", "12.5");
    EXPECT_EQ(props.propsName(), "市盈率");
    props.setPropsVal("13");
    EXPECT_EQ(props, PropsObject("市盈率", "13"));
}

// The two records differ in every field compared, so a reader that repeated the first or mixed up
// their order would fail. A time of 0 is handed on as it is and does not make the record invalid.
TEST(PropsAfterHours, ReplyListsRecordsInFrameOrder) {
    const auto reply = VEZ_SnapshotAfterHourTradeInfoResponse::objectWithData(test::props::afterHoursReply());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 10095);
    ASSERT_EQ(reply->snapShots().size(), 2u);

    const auto& first = reply->snapShots()[0]->getItem();
    EXPECT_EQ(first.date, 20240315);
    EXPECT_EQ(first.time, 161000);
    EXPECT_EQ(reply->snapShots()[0]->stockCode(), "E00700");
    EXPECT_EQ(first.status, 'H');
    EXPECT_FLOAT_EQ(first.price, 300.0f);
    EXPECT_FLOAT_EQ(first.share, 1000.0f);
    EXPECT_FLOAT_EQ(first.turnover, 300000.0f);
    EXPECT_FLOAT_EQ(first.buyVolume, 600.0f);
    EXPECT_FLOAT_EQ(first.sellVolume, 400.0f);

    const auto& second = reply->snapShots()[1]->getItem();
    EXPECT_EQ(reply->snapShots()[1]->stockCode(), "E00005");
    EXPECT_EQ(second.time, 0);
    EXPECT_EQ(second.status, 'D');
    EXPECT_FLOAT_EQ(second.price, 60.5f);
    EXPECT_FLOAT_EQ(second.sellVolume, 0.0f);
}

TEST(PropsAfterHours, PushCarriesOneRecord) {
    const auto push = VEZ_SnapshotAfterHourTradeInfoResponse::objectWithData(test::props::afterHoursPush());
    ASSERT_TRUE(push);
    EXPECT_EQ(push->type(), 11073);
    ASSERT_EQ(push->snapShots().size(), 1u);
    EXPECT_EQ(push->snapShots()[0]->stockCode(), "E00700");
    EXPECT_FLOAT_EQ(push->snapShots()[0]->getItem().price, 300.0f);
}

// The type is checked as well as the length: changing one byte turns 11073 into 11074, and the
// otherwise intact push is refused.
TEST(PropsAfterHours, ShortForeignAndEmptyFrames) {
    const Bytes reply = test::props::afterHoursReply();
    EXPECT_FALSE(VEZ_SnapshotAfterHourTradeInfoResponse::objectWithData(ByteView(reply).first(89)));
    const Bytes push = test::props::afterHoursPush();
    EXPECT_FALSE(VEZ_SnapshotAfterHourTradeInfoResponse::objectWithData(ByteView(push).first(45)));
    Bytes foreign = push;
    foreign[4] = 0x42;  // 11074
    EXPECT_FALSE(VEZ_SnapshotAfterHourTradeInfoResponse::objectWithData(foreign));
    // A count far beyond the frame.
    Bytes huge = reply;
    // Bytes 6 to 9 hold the count, here 0x7fffffff. Multiplied by a record size in 32 bits it
    // would overflow, so this also guards how the reader computes the length it needs.
    huge[6] = 0xff;
    huge[7] = 0xff;
    huge[8] = 0xff;
    huge[9] = 0x7f;
    EXPECT_FALSE(VEZ_SnapshotAfterHourTradeInfoResponse::objectWithData(huge));

    const auto empty =
        VEZ_SnapshotAfterHourTradeInfoResponse::objectWithData(test::props::afterHoursEmptyReply());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->snapShots().empty());
    Bytes negative = test::props::afterHoursEmptyReply();
    // With its top byte at 0xff the count is 0xff0000ff, negative as a signed number. It is taken
    // as no records and gives an empty reply, whereas a count that is too large gives null.
    negative[9] = 0xff;
    negative[6] = 0xff;
    const auto none = VEZ_SnapshotAfterHourTradeInfoResponse::objectWithData(negative);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->snapShots().empty());
}

// Codes without a text, the zero byte included, give "--". The preferred language is shared by the
// process; the checks are EXPECTs, so a mismatch still lets the test reach its last call, which
// replaces "en".
TEST(PropsAfterHours, StatusTexts) {
    Bundle::setPreferredLanguage("zh-Hans");
    EXPECT_EQ(SnapshotAfterHourTradeInfo::statusText('A'), "集合竞价");
    EXPECT_EQ(SnapshotAfterHourTradeInfo::statusText('I'), "开市前");
    EXPECT_EQ(SnapshotAfterHourTradeInfo::statusText('Z'), "--");
    EXPECT_EQ(SnapshotAfterHourTradeInfo::statusText('\0'), "--");
    Bundle::setPreferredLanguage("en");
    EXPECT_EQ(SnapshotAfterHourTradeInfo::statusText('F'), "Suspended");
    Bundle::setPreferredLanguage("");
}

TEST(PropsNightTrade, RequestFrame) {
    VEZ_NightTrade_Status_Request request;
    EXPECT_EQ(request.type(), 10048);
    EXPECT_EQ(request.responseType(), 10049);
    // Ten bytes in all: the length 0x0a, the type 0x2740, which is 10048, and a 4-byte value of 1.
    EXPECT_EQ(toHex(request.toData()), toHex(fromHex("0a 00 00 00  40 27  01 00 00 00")));
}

TEST(PropsNightTrade, ReplyStatus) {
    // Both 1 and 2 mean open, while 0 and ff ff ff ff, which is -1 when signed, mean closed. A
    // plain test for non-zero would therefore get the last case wrong.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"02 00 00 00", true}, {"01 00 00 00", true}, {"00 00 00 00", false}, {"ff ff ff ff", false}};
    for (const auto& [value, open] : cases) {
        const Bytes frame = test::props::nightTradeReply(value);
        const auto reply = VEZ_NightTrade_Status_Response::objectWithData(frame);
        ASSERT_TRUE(reply) << value;
        EXPECT_EQ(reply->type(), 10049);
        EXPECT_EQ(reply->isNightTrade(), open) << value;
    }
    const Bytes frame = test::props::nightTradeReply();
    EXPECT_FALSE(VEZ_NightTrade_Status_Response::objectWithData(ByteView(frame).first(9)));
}

}  // namespace
}  // namespace kq
