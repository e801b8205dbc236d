/*
 * Feeds hex fixtures of pushed frames to the static objectWithData readers and compares the
 * decoded fields with known values. Frames start with a 4-byte length and a 2-byte type, and many
 * tests patch one of these, or a single text byte, to see whether the reader refuses the frame,
 * ignores the change or drops one field. The readers differ here: some insist on their own type,
 * while the snapshot readers take what they are given. The last part builds a type-to-class table
 * and checks that KQProtocolParser picks the right class from the type in the frame.
 */
#include <gtest/gtest.h>

#include "fixtures/PushFixtures.h"
#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/base/VEZResponseClass.h"
#include "marketdata/messages/quote/RDSEXTDATA_IN_TELETEXTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_5_EXTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BROKERSLISTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_DOUBLE_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_INT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "support/TestSupport.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using kq::Bytes;
using kq::test::fromHex;
namespace push = kq::test::push;

// Copies rather than casting a pointer, so the offset need not be aligned. Nothing checks the
// range: offset + 4 must lie within the frame. The tests use it at offset 0, the length field.
void setInt32At(Bytes& frame, size_t offset, int32_t value) {
    std::memcpy(frame.data() + offset, &value, sizeof value);  // little-endian host, as the CI machines are
}

// Used at offset 4, the type field, to pass the same body off as another kind of push. The caller
// must leave room for two bytes.
void setInt16At(Bytes& frame, size_t offset, int16_t value) {
    std::memcpy(frame.data() + offset, &value, sizeof value);
}

// Reduces a reader to accepted or refused. Its one signature for all T lets the tables below hold
// different readers as plain function pointers.
template <class T>
bool gives(const Bytes& frame) {
    return T::objectWithData(frame) != nullptr;
}

// ---- order book ----

TEST(OrderBookPushTest, OneLevelFormsFollowTheFrameType) {
    // The type alone tells which fields the body has: 11009 carries prices, 11012 adds quantities,
    // 11021 adds broker counts. What a form does not carry is expected to read as 0, so the reader
    // must give those fields a value in every form.
    const struct {
        const char* hex;
        int16_t type;
        float bid, bidQunlity, ask, askQunlity;
        int16_t bidBrokers, askBrokers;
    } cases[] = {
        {push::kBidAsk1PricesHex, 11009, 350.5f, 0, 350.75f, 0, 0, 0},
        // The four bytes after offset 40 are not broker counts in this form.
        {push::kBidAsk1QuantitiesHex, 11012, 350.5f, 12000, 351, 8500, 0, 0},
        {push::kBidAsk1BrokersHex, 11021, 350.5f, 12000, 351, 8500, 3, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The decoded bytes are a temporary that is gone after this statement, while the reply is
        // read below. The reply must therefore keep its own copy of the code and numbers, not a
        // view of the frame.
        const auto reply = kq::RDSTTFRAME_DATA_BID_ASK_1Response::objectWithData(fromHex(c.hex));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->type(), c.type);
        EXPECT_EQ(reply->date(), push::kDate);
        EXPECT_EQ(reply->time(), push::kTime);
        EXPECT_EQ(reply->itemCode(), "E00700");
        // Exact comparison works because the fixture values, such as 350.5 and 350.75, have exact
        // binary forms.
        EXPECT_EQ(reply->bid(), c.bid);
        EXPECT_EQ(reply->bidQunlity(), c.bidQunlity);
        EXPECT_EQ(reply->ask(), c.ask);
        EXPECT_EQ(reply->askQunlity(), c.askQunlity);
        EXPECT_EQ(reply->bidBrokerSize(), c.bidBrokers);
        EXPECT_EQ(reply->askBrokerSize(), c.askBrokers);
    }
}

TEST(OrderBookPushTest, OneLevelFrameShorterThanItsTypesFormGivesNothing) {
    // A 41-byte frame is a whole 11012 but three bytes short of an 11021.
    Bytes frame = fromHex(push::kBidAsk1BrokersHex);
    frame.resize(41);
    // The length field is brought into line with the cut frame, so the refusal comes from the size
    // that type 11021 needs and not from a length that promises too much.
    setInt32At(frame, 0, 41);
    EXPECT_FALSE(kq::RDSTTFRAME_DATA_BID_ASK_1Response::objectWithData(frame));
    // The same 41 bytes under the type that needs only 41: the required size follows the type, not
    // the class.
    setInt16At(frame, 4, 11012);
    EXPECT_TRUE(kq::RDSTTFRAME_DATA_BID_ASK_1Response::objectWithData(frame));
}

TEST(OrderBookPushTest, FiveLevelsKeepTheBodyAsOneRecord) {
    const Bytes frame = fromHex(push::kBidAsk5Hex);
    const auto reply = kq::RDSTTFRAME_DATA_BID_ASK_5_EXTResponse::objectWithData(frame);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 11022);
    EXPECT_EQ(reply->date(), push::kDate);
    EXPECT_EQ(reply->time(), push::kTime);
    EXPECT_EQ(reply->itemCode(), "E00700");
    const kq::BidAskLadder5& item = reply->getItem();
    EXPECT_EQ(item.date, push::kDate);
    EXPECT_EQ(item.time, push::kTime);
    // Offset 14 is 6 bytes of length and type, 4 of date and 4 of time. The whole field is
    // compared, so the bytes after the text must be kept too.
    EXPECT_EQ(0, std::memcmp(item.ItemCode.data(), frame.data() + 14, item.ItemCode.size()));
    // Each column has its own pattern, so a swapped column or a shifted level shows up. At i = 4
    // the bid is 104, its quantity 5000, the ask 204, its quantity 10000, and the broker counts
    // are 5 and 14.
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(item.bid[i], 100.0f + static_cast<float>(i));
        EXPECT_EQ(item.BidQunlity[i], 1000.0f * static_cast<float>(i + 1));
        EXPECT_EQ(item.ask[i], 200.0f + static_cast<float>(i));
        EXPECT_EQ(item.AskQunlity[i], 2000.0f * static_cast<float>(i + 1));
        EXPECT_EQ(item.BidBrokerSize[i], static_cast<int16_t>(i + 1));
        EXPECT_EQ(item.AskBrokerSize[i], static_cast<int16_t>(10 + i));
    }
    // The time is printed as a plain number, so 93000 has no leading zero.
    EXPECT_EQ(reply->description(), "日期20240315 时间93000 代码E00700");
}

TEST(OrderBookPushTest, TenLevelsKeepTheLadderRecord) {
    const Bytes frame = fromHex(push::kBidAsk10Hex);
    const auto reply = kq::RDSTTFRAME_DATA_BID_ASK_10Response::objectWithData(frame);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 11041);
    // The code fills its 11 bytes; the bid price right after it never joins the text.
    EXPECT_EQ(reply->itemCode(), "N1234567890");
    // The record begins at offset 6, right after length and type, which is why the frame is
    // skipped that far before the ladder reads it.
    const kq::BidAskLadder& item = reply->getItem();
    // The ladder's own reader of the same bytes is an independent check of the whole record.
    EXPECT_EQ(item, kq::BidAskLadder::fromBytes(kq::ByteView(frame).subspan(6)));
    for (size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(item.bid[i], 100.0f + static_cast<float>(i));
        EXPECT_EQ(item.BidQunlity[i], 1000.0f * static_cast<float>(i + 1));
        EXPECT_EQ(item.ask[i], 200.0f + static_cast<float>(i));
        EXPECT_EQ(item.AskQunlity[i], 2000.0f * static_cast<float>(i + 1));
        EXPECT_EQ(item.BidBrokerSize[i], static_cast<int16_t>(i + 1));
        // Runs from -1 to -10, so the counts must be read as signed 16 bits; read as unsigned, the
        // first would be 65535.
        EXPECT_EQ(item.AskBrokerSize[i], static_cast<int16_t>(-1 - static_cast<int>(i)));
    }
    EXPECT_EQ(reply->description(), "日期20240315 时间93000 代码N1234567890");
}

TEST(OrderBookPushTest, BrokerListHasFortyEntries) {
    const Bytes frame = fromHex(push::kBrokersListHex);
    const auto reply = kq::RDSTTFRAME_DATA_BROKERSLISTResponse::objectWithData(frame);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 11018);
    EXPECT_EQ(reply->date(), push::kDate);
    // Read as a signed 16-bit number this would be 42162 - 65536 = -23374.
    EXPECT_EQ(reply->time(), 42162);  // unsigned 16 bits, widened
    EXPECT_EQ(reply->itemCode(), "E00005");
    EXPECT_EQ(reply->brokerType(), kq::RDSTTFRAME_DATA_BROKERSLISTResponse::kBrokerTypeBid);
    // Value-initialised, so the comparison also requires 0 in every entry not set here. The -2
    // shows that broker numbers keep their sign.
    kq::RDSTTFRAME_DATA_BROKERSLISTResponse::BrokerNumbers expected{};
    expected[0] = 4321;
    expected[1] = -2;
    expected[2] = 1234;
    EXPECT_EQ(reply->brokersNo(), expected);
}

// ---- snapshot and value pushes ----

TEST(SnapshotPushTest, LastSnapshotAndShareTurnoverReadTheirFields) {
    const auto last = kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT::objectWithData(fromHex(push::kLastSnapshotHex));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->type(), 11011);
    EXPECT_EQ(last->date(), push::kDate);
    EXPECT_EQ(last->time(), push::kTime);
    EXPECT_EQ(last->itemCode(), "E00700");
    EXPECT_EQ(last->nominal(), 350.5f);
    EXPECT_EQ(last->share(), 12500000.0f);
    // Four billion is beyond int32 but exact in a float, so a detour through a 32-bit signed
    // integer would show.
    EXPECT_EQ(last->turnover(), 4000000000.0f);

    const Bytes frame = fromHex(push::kShareTurnoverHex);
    const auto volume = kq::VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::objectWithData(frame);
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->type(), 11010);
    EXPECT_EQ(volume->date(), push::kDate);
    EXPECT_EQ(volume->time(), push::kTime);
    EXPECT_EQ(volume->itemCode(), "E00700");
    EXPECT_EQ(volume->share(), 12500000.0f);
    EXPECT_EQ(volume->turnover(), 4000000000.0f);
}

TEST(SnapshotPushTest, LengthFieldMustNotPromiseMoreThanArrived) {
    const struct {
        const char* hex;
        bool (*parses)(const Bytes&);
    } readers[] = {
        {push::kLastSnapshotHex, gives<kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT>},
        {push::kShareTurnoverHex, gives<kq::VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response>},
    };
    // The rule for the length field: negative or larger than the bytes received is refused,
    // anything else is accepted. For a 37-byte snapshot 40 fails, while 6 and even 0 pass, because
    // the size test uses what arrived and not the smaller number.
    for (const auto& reader : readers) {
        Bytes frame = fromHex(reader.hex);
        const auto size = static_cast<int32_t>(frame.size());
        const struct {
            int32_t length;
            bool parses;
        } lengths[] = {
            {size, true}, {size + 3, false}, {-1, false}, {INT32_MIN, false}, {6, true}, {0, true},
        };
        for (const auto& l : lengths) {
            SCOPED_TRACE(l.length);
            // Only the length changes from case to case; the body stays whole, so the outcome
            // depends on this field alone.
            setInt32At(frame, 0, l.length);
            EXPECT_EQ(reader.parses(frame), l.parses);
        }
    }
}

TEST(SnapshotPushTest, SnapshotReadersDoNotTestTheType) {
    // A 37-byte frame of type 11010 reads as a last snapshot.
    Bytes frame = fromHex(push::kLastSnapshotHex);
    // These readers leave the choice of class to the type table of the parser. A caller that skips
    // the table can get an object of the wrong kind, and type() then reports what the frame said.
    setInt16At(frame, 4, 11010);
    const auto reply = kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT::objectWithData(frame);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 11010);
    EXPECT_EQ(reply->nominal(), 350.5f);
}

TEST(SnapshotPushTest, FrameLongerThanItsFormIsReadAsFarAsTheFormGoes) {
    Bytes frame = fromHex(push::kLastSnapshotHex);
    // Four spare bytes make the frame 41 long, and the length field is raised to match. Fields
    // must be found from the front: four 0xff bytes read as a float are a NaN, which equals
    // nothing.
    frame.insert(frame.end(), {0xff, 0xff, 0xff, 0xff});
    setInt32At(frame, 0, static_cast<int32_t>(frame.size()));
    const auto reply = kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT::objectWithData(frame);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->turnover(), 4000000000.0f);
}

TEST(ValuePushTest, EachKindReadsItsValue) {
    const auto f = kq::VEZ_TTFRAME_DATA_FLOAT_Response::objectWithData(fromHex(push::kFloatValueHex));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->type(), 11007);
    EXPECT_EQ(f->date(), push::kDate);
    EXPECT_EQ(f->time(), push::kTime);
    EXPECT_EQ(f->itemCode(), "E00700");
    EXPECT_EQ(f->valType(), 4);
    // The three kinds have separate classes so that val() keeps its own C++ type; valType() is
    // passed through as sent.
    EXPECT_EQ(f->val(), 350.5f);

    const auto i = kq::VEZ_TTFRAME_DATA_INT_Response::objectWithData(fromHex(push::kIntValueHex));
    ASSERT_TRUE(i);
    EXPECT_EQ(i->type(), 11023);
    EXPECT_EQ(i->itemCode(), "E00700");
    EXPECT_EQ(i->valType(), 9);
    EXPECT_EQ(i->val(), 1234);

    const auto d = kq::VEZ_TTFRAME_DATA_DOUBLE_Response::objectWithData(fromHex(push::kDoubleValueHex));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->type(), 11008);
    EXPECT_EQ(d->itemCode(), "E00700");
    EXPECT_EQ(d->valType(), 6);
    // Needs a real 8-byte read: near 4.3 billion neighbouring floats lie 512 apart, so a value
    // that went through a float would lose the .25 and more.
    EXPECT_EQ(d->val(), 4375123456.25);
}

TEST(ValuePushTest, ValueReadersTakeOnlyTheirOwnType) {
    const std::vector<std::pair<std::string, bool (*)(const Bytes&)>> readers = {
        {"float", gives<kq::VEZ_TTFRAME_DATA_FLOAT_Response>},
        {"int", gives<kq::VEZ_TTFRAME_DATA_INT_Response>},
        {"double", gives<kq::VEZ_TTFRAME_DATA_DOUBLE_Response>},
    };
    const std::vector<std::pair<std::string, Bytes>> frames = {
        {"float", fromHex(push::kFloatValueHex)},
        {"int", fromHex(push::kIntValueHex)},
        // Long enough for every reader, so only the type decides.
        {"double", fromHex(push::kDoubleValueHex)},
    };
    // All nine pairs are tried and only the three with matching names may give an object. Unlike
    // the snapshot readers, these must compare the type before they read a value.
    for (const auto& [readerKind, parses] : readers) {
        for (const auto& [frameKind, frame] : frames) {
            SCOPED_TRACE(readerKind + " reader, " + frameKind + " frame");
            EXPECT_EQ(parses(frame), readerKind == frameKind);
        }
    }
}

TEST(ValuePushTest, CodeThatIsNotUtf8IsAbsentWhileTheValueIsRead) {
    Bytes frame = fromHex(push::kFloatValueHex);
    // Byte 15 is the second character of the code, which starts at 14. 0xff occurs in no valid
    // UTF-8 text, so the code cannot be decoded.
    frame[15] = 0xff;
    const auto reply = kq::VEZ_TTFRAME_DATA_FLOAT_Response::objectWithData(frame);
    ASSERT_TRUE(reply);
    // The code is optional: one bad text does not cost the whole push, so users must test it
    // before reading it.
    EXPECT_FALSE(reply->itemCode());
    EXPECT_EQ(reply->val(), 350.5f);
}

// ---- teletext ----

TEST(TeletextPushTest, MessageFillingItsFieldStopsAtTheFieldsEnd) {
    // The text runs right up to the end of its field, with no zero byte to stop at. The reader has
    // to be bound by the field width, since a search for a terminator would run on past it.
    const auto reply =
        kq::RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse::objectWithData(fromHex(push::kTeletextMessageHex));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 11024);
    EXPECT_EQ(reply->itemCode(), "E00700");
    EXPECT_EQ(reply->message(), "OFFER PRICE: HK$12.50 PER SHARE, ALLOT.");
}

TEST(TeletextPushTest, MessageTextsInUtf8) {
    const auto chinese =
        kq::RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse::objectWithData(fromHex(push::kTeletextChineseHex));
    ASSERT_TRUE(chinese);
    EXPECT_EQ(chinese->message(), "暂停买卖");

    Bytes empty = fromHex(push::kTeletextChineseHex);
    // The message starts at 17, after 6 bytes of length and type and 11 of code; this form has no
    // date or time. An all-zero field is a present but empty text, which is not the same as an
    // absent one.
    std::fill(empty.begin() + 17, empty.end(), uint8_t{0});
    const auto blank = kq::RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse::objectWithData(empty);
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->message(), "");

    // A character cut by the server leaves the text absent, and the code is still read.
    Bytes cut = fromHex(push::kTeletextChineseHex);
    // Four characters of three bytes each fill offsets 17 to 28. Clearing byte 28 leaves the last
    // character with two of its three bytes, which is not valid UTF-8.
    cut[17 + 11] = 0;
    const auto broken = kq::RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse::objectWithData(cut);
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->message());
    EXPECT_EQ(broken->itemCode(), "E00700");
}

TEST(TeletextPushTest, IndicatorBlockReadsEveryValue) {
    const auto reply = kq::RDSEXTDATA_IN_TELETEXTResponse::objectWithData(fromHex(push::kExtDataHex));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 11025);
    EXPECT_EQ(reply->itemCode(), "E00700");
    // All the values differ, so two fields read in the wrong order cannot pass unnoticed; the lows
    // and highs of a month, for instance, are 301 and 311.
    EXPECT_EQ(reply->avg_10(), 10.5f);
    EXPECT_EQ(reply->avg_20(), 20.5f);
    EXPECT_EQ(reply->avg_50(), 50.5f);
    EXPECT_EQ(reply->avg_100(), 100.5f);
    EXPECT_EQ(reply->avg_250(), 250.5f);
    EXPECT_EQ(reply->rsi_10(), 61.25f);
    EXPECT_EQ(reply->rsi_14(), 62.25f);
    EXPECT_EQ(reply->rsi_20(), 63.25f);
    EXPECT_EQ(reply->macd_8_17(), -0.5f);
    EXPECT_EQ(reply->macd_12_25(), -0.75f);
    EXPECT_EQ(reply->month1_Low(), 301.0f);
    EXPECT_EQ(reply->month1_High(), 311.0f);
    EXPECT_EQ(reply->month2_Low(), 302.0f);
    EXPECT_EQ(reply->month2_High(), 312.0f);
    EXPECT_EQ(reply->month3_Low(), 303.0f);
    EXPECT_EQ(reply->month3_High(), 313.0f);
    EXPECT_EQ(reply->week52_Low(), 252.0f);
    EXPECT_EQ(reply->week52_High(), 452.0f);
}

TEST(TeletextPushTest, IndicatorReaderTakesOnlyItsType) {
    Bytes frame = fromHex(push::kExtDataHex);
    setInt16At(frame, 4, 11024);
    EXPECT_FALSE(kq::RDSEXTDATA_IN_TELETEXTResponse::objectWithData(frame));
    // An empty frame must be refused before the type at offset 4 is looked at.
    EXPECT_FALSE(kq::RDSEXTDATA_IN_TELETEXTResponse::objectWithData({}));
}

// ---- routing ----

// The direct-table entries these pushes need in the standard parser tables.
kq::KQProtocolParser::Tables pushTables() {
    using kq::VEZResponseClass;
    // Only the direct table is filled. Type 11018, the broker list, has no entry here and no case
    // in the routing test.
    kq::KQProtocolParser::Tables tables;
    tables.direct[11007] = VEZResponseClass::of<kq::VEZ_TTFRAME_DATA_FLOAT_Response>();
    tables.direct[11008] = VEZResponseClass::of<kq::VEZ_TTFRAME_DATA_DOUBLE_Response>();
    // Three types share one class, which looks at the type again to choose the form. An entry for
    // a new one-level type would need that class to know the type as well.
    tables.direct[11009] = VEZResponseClass::of<kq::RDSTTFRAME_DATA_BID_ASK_1Response>();
    tables.direct[11012] = VEZResponseClass::of<kq::RDSTTFRAME_DATA_BID_ASK_1Response>();
    tables.direct[11021] = VEZResponseClass::of<kq::RDSTTFRAME_DATA_BID_ASK_1Response>();
    tables.direct[11010] = VEZResponseClass::of<kq::VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response>();
    tables.direct[11011] = VEZResponseClass::of<kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT>();
    tables.direct[11022] = VEZResponseClass::of<kq::RDSTTFRAME_DATA_BID_ASK_5_EXTResponse>();
    tables.direct[11023] = VEZResponseClass::of<kq::VEZ_TTFRAME_DATA_INT_Response>();
    tables.direct[11024] = VEZResponseClass::of<kq::RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse>();
    tables.direct[11025] = VEZResponseClass::of<kq::RDSEXTDATA_IN_TELETEXTResponse>();
    tables.direct[11041] = VEZResponseClass::of<kq::RDSTTFRAME_DATA_BID_ASK_10Response>();
    return tables;
}

// A null reply gives false, and a class derived from T would pass too. The cast needs
// VEZBaseResponse to be polymorphic.
template <class T>
bool isA(const std::shared_ptr<kq::VEZBaseResponse>& reply) {
    return std::dynamic_pointer_cast<T>(reply) != nullptr;
}

TEST(PushRoutingTest, ParserHandsEachPushToItsClass) {
    // One parser handles all the cases in turn, so a push must not leave anything behind that
    // changes how the next one is read.
    kq::KQProtocolParser parser(pushTables());
    const struct {
        const char* hex;
        std::function<bool(const std::shared_ptr<kq::VEZBaseResponse>&)> isExpected;
    } cases[] = {
        {push::kBidAsk1PricesHex, isA<kq::RDSTTFRAME_DATA_BID_ASK_1Response>},
        {push::kBidAsk1QuantitiesHex, isA<kq::RDSTTFRAME_DATA_BID_ASK_1Response>},
        {push::kBidAsk1BrokersHex, isA<kq::RDSTTFRAME_DATA_BID_ASK_1Response>},
        {push::kBidAsk5Hex, isA<kq::RDSTTFRAME_DATA_BID_ASK_5_EXTResponse>},
        {push::kBidAsk10Hex, isA<kq::RDSTTFRAME_DATA_BID_ASK_10Response>},
        {push::kLastSnapshotHex, isA<kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT>},
        {push::kShareTurnoverHex, isA<kq::VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response>},
        {push::kFloatValueHex, isA<kq::VEZ_TTFRAME_DATA_FLOAT_Response>},
        {push::kIntValueHex, isA<kq::VEZ_TTFRAME_DATA_INT_Response>},
        {push::kDoubleValueHex, isA<kq::VEZ_TTFRAME_DATA_DOUBLE_Response>},
        {push::kTeletextMessageHex, isA<kq::RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse>},
        {push::kExtDataHex, isA<kq::RDSEXTDATA_IN_TELETEXTResponse>},
    };
    for (const auto& c : cases) {
        const Bytes frame = fromHex(c.hex);
        // Shows length and type when a case fails; type 11009, for example, appears as the bytes
        // 01 2b.
        SCOPED_TRACE(kq::test::toHex(Bytes(frame.begin(), frame.begin() + 6)));
        Bytes raw;
        const auto reply = parser.parseData(frame, &raw);
        ASSERT_TRUE(reply);
        EXPECT_TRUE(c.isExpected(reply));
        // For a push that became an object the raw output stays empty. The buffer is new in each
        // case, so nothing older can hide a write.
        EXPECT_TRUE(raw.empty());
    }
}

}  // namespace
