/*
 * Builds raw quote frames, runs them through the protocol parser and hands the typed records to
 * the stock handlers, then compares the report and the market's day and clock with expected
 * values. Small builders lay out the bytes, parse turns them into a record, and stateOf flattens a
 * report into text so that an unwanted write shows as a difference. The fixture supplies a stock
 * and a market whose code, day and clock match the builders' defaults, so a default frame is
 * accepted and moves neither day nor clock. Loops over cases restore the state they depend on
 * between passes.
 */
#include <gtest/gtest.h>

#include "fixtures/QuoteFrames.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/RDSEXTDATA_IN_TELETEXTResponse.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_5_EXTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_CASResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_POSResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_VCMResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/messages/quote/RESPONSEIndexDataExt.h"
#include "marketdata/messages/quote/VEZRequestItemsDataResponse.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_DOUBLE_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_INT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/messages/quote/VEZ_VAZFrame_PushItemData.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CStockHandlers.h"
#include "marketdata/model/ItemReportUpdates.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/transport/KQProtocolParser.h"

#include <spdlog/fmt/fmt.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::QuoteFrame;

constexpr int32_t kDay = 20240315;
// Clocks are plain HHMMSS integers: 93000 is 09:30:00, and kClock - 100 is 92900, one minute
// earlier.
constexpr int32_t kClock = 93000;
constexpr const char* kCode = "E00700";
// A code the fixture's stock does not have; frames built with it must be refused.
constexpr const char* kOtherCode = "E00005";

// ---- frames, from the byte tables ----

// Best bid and ask: 11009 carries prices only, 11012 quantities too, 11021 broker counts as well.
Bytes bidAsk1(int16_t type, std::string_view code, float bid, float bidQty, float ask, float askQty,
              int16_t bidBrokers = 0, int16_t askBrokers = 0, int32_t date = kDay, int32_t time = kClock) {
    QuoteFrame frame(type);
    frame.i32(date).i32(time).text(code, 11);
    // The type number decides the body. Quantities and broker counts given for a type that does
    // not carry them are dropped, so a caller can pass the same arguments for the three types and
    // see which values reach the report.
    if (type == RDSTTFRAME_DATA_BID_ASK_1Response::kTypePrices) {
        frame.f32(bid).f32(ask);
    } else {
        frame.f32(bid).f32(bidQty).f32(ask).f32(askQty);
        if (type == RDSTTFRAME_DATA_BID_ASK_1Response::kTypeBrokers) {
            frame.i16(bidBrokers).i16(askBrokers);
        }
    }
    return frame.bytes();
}

// A ladder of `levels` a side: bid 100 − level, ask 101 + level, quantities and broker counts from `base`.
void ladderBody(QuoteFrame& frame, size_t levels, float base) {
    // The ladder goes out column by column, not level by level: bid prices, bid quantities, ask
    // prices, ask quantities, bid brokers, ask brokers. With base 50 the first level is bid 100
    // for 50 with 51 brokers and ask 101 for 100 with 52 brokers. Bid and ask columns differ on
    // purpose, so mixing them up shows.
    for (size_t level = 0; level < levels; ++level) frame.f32(100 - static_cast<float>(level));
    for (size_t level = 0; level < levels; ++level) frame.f32(base + static_cast<float>(level));
    for (size_t level = 0; level < levels; ++level) frame.f32(101 + static_cast<float>(level));
    for (size_t level = 0; level < levels; ++level) frame.f32(2 * base + static_cast<float>(level));
    // Broker counts are the same on every level of a side. The base is cut to 16 bits, so it has
    // to stay within that range; the largest used here is 1000.
    for (size_t level = 0; level < levels; ++level) frame.i16(static_cast<int16_t>(base) + 1);
    for (size_t level = 0; level < levels; ++level) frame.i16(static_cast<int16_t>(base) + 2);
}

// The ladder takes forty floats and twenty 16-bit counts, 200 bytes. The base tells ladders apart,
// since prices do not depend on it.
Bytes bidAsk10(std::string_view code, float base, int32_t date = kDay, int32_t time = kClock) {
    QuoteFrame frame(RDSTTFRAME_DATA_BID_ASK_10Response::kType);
    frame.i32(date).i32(time).text(code, 11);
    ladderBody(frame, 10, base);
    return frame.bytes();
}

// Same lead and column order as the ten-level frame, but each column holds five entries, so the
// ladder takes 100 bytes.
Bytes bidAsk5(std::string_view code, float base, int32_t date = kDay, int32_t time = kClock) {
    QuoteFrame frame(RDSTTFRAME_DATA_BID_ASK_5_EXTResponse::kType);
    frame.i32(date).i32(time).text(code, 11);
    ladderBody(frame, 5, base);
    return frame.bytes();
}

Bytes shareTurnover(std::string_view code, float share, float turnover, int32_t date = kDay,
                    int32_t time = kClock) {
    return QuoteFrame(VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::kType)
        .i32(date)
        .i32(time)
        .text(code, 11)
        .f32(share)
        .f32(turnover)
        .bytes();
}

// Differs from the volume frame above by the last price, which comes before the two totals.
Bytes lastSnapshot(std::string_view code, float nominal, float share, float turnover, int32_t date = kDay,
                   int32_t time = kClock) {
    return QuoteFrame(VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType)
        .i32(date)
        .i32(time)
        .text(code, 11)
        .f32(nominal)
        .f32(share)
        .f32(turnover)
        .bytes();
}

// The value type says which field the number is for. The handler stores type 9, the trade count;
// the tests use other types to show that they are passed over.
Bytes intValue(std::string_view code, int16_t valType, int32_t val, int32_t date = kDay,
               int32_t time = kClock) {
    return QuoteFrame(VEZ_TTFRAME_DATA_INT_Response::kType)
        .i32(date)
        .i32(time)
        .text(code, 11)
        .i16(valType)
        .i32(val)
        .bytes();
}

// Value types 0 to 6 are previous close, open, high, low, last, shares and turnover; 7 and 8 are
// best bid and ask, and 10 is the volume ratio.
Bytes floatValue(std::string_view code, int16_t valType, float val, int32_t date = kDay,
                 int32_t time = kClock) {
    return QuoteFrame(VEZ_TTFRAME_DATA_FLOAT_Response::kType)
        .i32(date)
        .i32(time)
        .text(code, 11)
        .i16(valType)
        .f32(val)
        .bytes();
}

// The value type is fixed at 6, which in a float frame would be the turnover. The handler does not
// store a double, as the volume test below shows.
Bytes doubleValue(std::string_view code, double val, int32_t date = kDay, int32_t time = kClock) {
    return QuoteFrame(VEZ_TTFRAME_DATA_DOUBLE_Response::kType)
        .i32(date)
        .i32(time)
        .text(code, 11)
        .i16(6)
        .f64(val)
        .bytes();
}

// The full quote (293 bytes): date at 10, code at 18, the "LB" tag and volume ratio at 29, prices from 61,
// the ladder from 89, the trade count at 289.
struct FullQuote {
    // The defaults give round derived values: change 10.5 - 10 = 0.5 or 5 %, amplitude (10.8 -
    // 9.9) / 10 = 9 %, average 10400 / 1000 = 10.4. Changing one of them breaks the expectations
    // of several tests.
    float prvClose = 10, open = 10.2f, high = 10.8f, low = 9.9f, nominal = 10.5f;
    float share = 1000, turnover = 10400, lb = 1.25f;
    int32_t tickCount = 321;
    const char* tag = "LB";
};

Bytes itemsData(std::string_view code, const FullQuote& q = {}, int32_t date = kDay, int32_t time = kClock) {
    QuoteFrame frame(RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::kType);
    // The padding sets the offsets. Six bytes of header and four zeros put the date at 10; the
    // ratio ends at 35, so 26 zeros bring the prices to 61.
    frame.zeros(4).i32(date).i32(time).text(code, 11).text(q.tag, 2).f32(q.lb).zeros(26);
    frame.f32(q.prvClose).f32(q.open).f32(q.high).f32(q.low).f32(q.nominal).f32(q.share).f32(q.turnover);
    // Seven floats from 61 end at 89, and the 200 bytes of a ten-level ladder end at 289, where
    // the trade count must start.
    ladderBody(frame, 10, 500);
    frame.i32(q.tickCount);
    return frame.bytes();
}

// Trading status (62 bytes): date at 6, code at 10, status letter at 21, limit-up at 22, limit-down at 26.
Bytes zqxx(std::string_view code, char status, float limitUp, float limitDown) {
    // The frame has a day but no clock, and the day is fixed to the fixture's, so applying it
    // leaves the market's date where it was. Header, date, code, letter and two limits make 30
    // bytes, and 32 zeros fill it to 62.
    return QuoteFrame(RDSTTFRAME_DATA_ZQXXResponse::kType)
        .i32(kDay)
        .text(code, 11)
        .i8(static_cast<int8_t>(status))
        .f32(limitUp)
        .f32(limitDown)
        .zeros(32)
        .bytes();
}

// The status lead (date, 16-bit time, code), the flag at 23, then zeros to `size`.
Bytes statusFlag(int16_t type, std::string_view code, char flag, size_t size) {
    QuoteFrame frame(type);
    frame.i32(kDay).u16(4650).text(code, 11).i8(static_cast<int8_t>(flag));
    // The lead takes 24 bytes: header 6, date 4, time 2, code 11 and flag 1. A size of 45 thus
    // adds 21 zeros. The size must be at least 24, as the unsigned subtraction would otherwise
    // wrap to a huge count.
    return frame.zeros(size - 24).bytes();
}

// Long-term indicators (89 bytes): code at 6, eighteen floats from 17; the 52-week low and high last.
Bytes teletext(std::string_view code, float high52, float low52) {
    QuoteFrame frame(RDSEXTDATA_IN_TELETEXTResponse::kType);
    // On the wire the low comes before the high, the reverse of this function's parameters.
    // Sixteen zero floats stand in front of them.
    frame.text(code, 11).zeros(16 * 4).f32(low52).f32(high52);
    return frame.bytes();
}

// Index extension data (65 bytes): code at 6, seven floats, five int32 counts.
Bytes indexData(std::string_view code) {
    // The non-zero values differ from one another, so a field read from the wrong place shows. The
    // last three counts are 30, 5 and 15 and end up in csz, cpp and cxd, in that order; cpp sits
    // in the middle on the wire.
    return QuoteFrame(13002)
        .text(code, 11)
        .f32(15.5f)
        .f32(1.5f)
        .f32(0.75f)
        .f32(3.0e9f)
        .f32(1.25f)
        .f32(0)
        .f32(0)
        .i32(1000)
        .i32(50)
        .i32(30)
        .i32(5)
        .i32(15)
        .bytes();
}

// Combination-series snapshot (86 bytes): code char[40] at 6, the ten-field record at 46.
Bytes comboSnapshot(std::string_view code) {
    // The ask comes before the bid, in the prices (21.5, 21.25) as in the quantities (30, 40).
    // Open, high, low and previous close follow the two prices, and turnover 123456 precedes
    // shares 789. There is no date, time or last price.
    return QuoteFrame(VEZ_ComboSeries_QueryItemSnapshot_Response::kType)
        .text(code, 40)
        .f32(21.5f)
        .f32(21.25f)
        .f32(20)
        .f32(22)
        .f32(19.5f)
        .f32(20.5f)
        .i32(30)
        .i32(40)
        .i32(123456)
        .i32(789)
        .bytes();
}

// Combination-series push: code length (with its terminator) and code, five flag bytes, then the flagged
// values in wire order.
Bytes comboPushHigh(std::string_view code, float high) {
    QuoteFrame frame(VEZ_VAZFrame_PushItemData::kType);
    // The length byte counts the terminator, so E00700 gives 7 and seven bytes of code. The flags
    // therefore start at a place that depends on the code's length, unlike in the frames with a
    // fixed code field.
    frame.i8(static_cast<int8_t>(code.size() + 1)).text(code, code.size() + 1);
    frame.i8(0).i8(0x40).i8(0).u16(4);  // sHigh only (byte 1, bit 6), four bytes of data
    frame.f32(high);
    return frame.zeros(40).bytes();  // the parser wants 46 bytes whatever the code's length
}

// The frame through the protocol parser with the terminal's reply tables, as the receive queues parse it.
template <class T>
std::shared_ptr<T> parse(const Bytes& frame) {
    // Each T has its own copy of this static, so the tables are registered once per record type
    // used in the run, and repeated registration has to be harmless.
    static const bool registered = [] {
        registerQuoteMessages();
        return true;
    }();
    static_cast<void>(registered);
    KQProtocolParser parser;
    auto reply = std::dynamic_pointer_cast<T>(parser.parseData(frame));
    // ASSERT cannot be used in a function that returns a value, so a failed parse is reported here
    // and the test goes on with null. The type's name in the message tells which frame was not
    // understood.
    EXPECT_TRUE(reply) << T::kClassName;
    return reply;
}

// Everything a handler could have written, as one text.
std::string stateOf(ItemReport& report) {
    // Copies the ladder out first, then formats it with the other fields. fmt prints a float with
    // enough digits to tell any two values apart, so equal texts mean equal numbers.
    BidAskLadder ladder;
    report.copyBid_Ask(&ladder);
    std::string bids;
    for (size_t level = 0; level < BidAskLadder::kLevels; ++level) {
        bids += fmt::format("{}/{}/{} {}/{}/{};", ladder.bid[level], ladder.BidQunlity[level],
                            ladder.BidBrokerSize[level], ladder.ask[level], ladder.AskQunlity[level],
                            ladder.AskBrokerSize[level]);
    }
    // The tests for unchanged reports see only what is written here. A field that a handler newly
    // writes has to be added, unless the report's description already contains it, or a stray
    // write to it would go unnoticed.
    return fmt::format(
        "{}\n{} {} {} tick{} avg{} states[{}]{} zt{} dt{} vcm{} cas{} pos{} "
        "52w{}/{} csz{}/{}/{} hk{}/{}/{} "
        "ssl{} hsl{} tv{} pb{} zb{} mem{} code[{}]\n{}",
        report.description(), report.date(), report.time(), report.chgPer(), report.tickCount(),
        report.avgPrice(), report.marketStates(), static_cast<int>(report.cMarketStates()), report.fZtjg(),
        report.fDtjg(), report.isVCM(), report.isCAS(), report.isPOS(), report.h52(), report.l52(),
        report.csz(), report.cxd(), report.cpp(), report.hk_csz(), report.hk_cxd(), report.hk_cpp(),
        report.ssl(), report.hsl(), report.totalValue(), report.fshijinglv(), report.nzongbi(),
        report.nmembernum(), report.stockCode(), bids);
}

// GoogleTest builds a new fixture object for each test, so no report or market state passes from
// one test to the next.
class CStockHandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The code has to be set before any frame is applied: a stock without one refuses every
        // record.
        m_stock->baseInfo()->setItemcode(std::string(kCode));
        m_market->setDate(kDay);
        m_market->setTime(kClock);
    }

    // The same report the handlers write to, so tests can both prepare and inspect it through this
    // reference.
    ItemReport& report() { return *m_stock->reportData(); }

    // Declared before the stock on purpose: members are initialised in order of declaration, and
    // creating the stock needs the market.
    std::shared_ptr<CMarket> m_market = CMarket::initWithMarketType('E', "/bin", "HK");
    std::shared_ptr<CStock> m_stock = CStock::create(m_market);
};

// ---- the code test ----

// Every handler, fed a frame of another code and then nothing: no change anywhere, and false where it
// answers.
TEST_F(CStockHandlersTest, ARecordOfAnotherCodeOrNoneChangesNothing) {
    // A day and clock the frames below would move.
    constexpr int32_t kLater = kDay + 1;
    // Each row builds a frame of the other code and passes either it or null. Handlers that return
    // nothing are wrapped to answer false, so one check fits the whole table; for them only the
    // comparison of state says anything.
    const struct {
        const char* name;
        std::function<bool(CStock&, bool)> apply;  // (stock, give no record) → the handler's answer
    } handlers[] = {
        {"L1",
         [](CStock& s, bool none) {
             // The type with broker counts is taken because it can write the most: prices,
             // quantities and brokers of both sides.
             const auto r = parse<RDSTTFRAME_DATA_BID_ASK_1Response>(
                 bidAsk1(11021, kOtherCode, 9, 1, 11, 1, 1, 1, kLater));
             return CStockHandlers::onReceiveL1(s, none ? nullptr : r.get());
         }},
        {"L5",
         [](CStock& s, bool none) {
             const auto r = parse<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse>(bidAsk5(kOtherCode, 7, kLater));
             return CStockHandlers::onReceiveL5(s, none ? nullptr : r.get());
         }},
        {"L10",
         [](CStock& s, bool none) {
             const auto r = parse<RDSTTFRAME_DATA_BID_ASK_10Response>(bidAsk10(kOtherCode, 7, kLater));
             return CStockHandlers::onReceiveL10(s, none ? nullptr : r.get());
         }},
        {"share/turnover",
         [](CStock& s, bool none) {
             const auto r =
                 parse<VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response>(shareTurnover(kOtherCode, 5, 50, kLater));
             return CStockHandlers::onReceiveShare_TurnoverData(s, none ? nullptr : r.get());
         }},
        {"last snapshot",
         [](CStock& s, bool none) {
             const auto r = parse<VEZ_TTFRAME_DATA_LASTSNAPSHOT>(lastSnapshot(kOtherCode, 5, 5, 50, kLater));
             return CStockHandlers::onReceiveVEZ_TTFRAME_DATA_LASTSNAPSHOT(s, none ? nullptr : r.get());
         }},
        {"int",
         [](CStock& s, bool none) {
             // Type 9 is the one the handler would store, so the refusal can only come from the
             // code.
             const auto r = parse<VEZ_TTFRAME_DATA_INT_Response>(intValue(kOtherCode, 9, 77, kLater));
             return CStockHandlers::onReceiveVEZ_TTFRAME_DATA_INT_Response(s, none ? nullptr : r.get());
         }},
        {"float",
         [](CStock& s, bool none) {
             // Type 4 is the last price, and 12 differs from the 10.5 already in the report, so a
             // write would be visible.
             const auto r = parse<VEZ_TTFRAME_DATA_FLOAT_Response>(floatValue(kOtherCode, 4, 12, kLater));
             return CStockHandlers::onReceiveVEZ_TTFRAME_DATA_FLOAT_Response(s, none ? nullptr : r.get());
         }},
        {"double",
         [](CStock& s, bool none) {
             const auto r = parse<VEZ_TTFRAME_DATA_DOUBLE_Response>(doubleValue(kOtherCode, 12, kLater));
             return CStockHandlers::onReceiveVEZ_TTFRAME_DATA_BOUBLE_Response(s, none ? nullptr : r.get());
         }},
        {"combo push",
         [](CStock& s, bool none) {
             const auto r = parse<VEZ_VAZFrame_PushItemData>(comboPushHigh(kOtherCode, 99));
             return CStockHandlers::onReceiveComboSeries_PushItemData(s, none ? nullptr : r.get());
         }},
        {"items data",
         [](CStock& s, bool none) {
             // The prices equal those already in the report. A quote taken by mistake would show
             // through its later day, which is why kLater matters here.
             const auto r =
                 parse<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>(itemsData(kOtherCode, {}, kLater));
             CStockHandlers::setReportDataWithVEZRequestItemsDataResponse(s, none ? nullptr : r.get());
             return false;
         }},
        {"index data",
         [](CStock& s, bool none) {
             const auto r = parse<RESPONSEIndexDataExt>(indexData(kOtherCode));
             CStockHandlers::setReportDataWithResponseIndexDataEx(s, none ? nullptr : r.get(), false);
             return false;
         }},
        {"status",
         [](CStock& s, bool none) {
             const auto r = parse<RDSTTFRAME_DATA_ZQXXResponse>(zqxx(kOtherCode, 'P', 12, 8));
             CStockHandlers::onReceiveTTFRAME_DATA_ZQXX(s, none ? nullptr : r.get());
             return false;
         }},
        {"VCM",
         [](CStock& s, bool none) {
             // The flag is set, not 0. A zero would clear the mark, and on a report whose mark is
             // already clear that would look like no change.
             const auto r = parse<RDSTTFRAME_DATA_VCMResponse>(statusFlag(11049, kOtherCode, 1, 45));
             CStockHandlers::onReceiveTTFRAME_DATA_VCM(s, none ? nullptr : r.get());
             return false;
         }},
        {"CAS",
         [](CStock& s, bool none) {
             const auto r = parse<RDSTTFRAME_DATA_CASResponse>(statusFlag(11048, kOtherCode, 1, 46));
             CStockHandlers::onReceiveTTFRAME_DATA_CAS(s, none ? nullptr : r.get());
             return false;
         }},
        {"POS",
         [](CStock& s, bool none) {
             const auto r = parse<RDSTTFRAME_DATA_POSResponse>(statusFlag(11074, kOtherCode, 1, 46));
             CStockHandlers::onReceiveTTFRAME_DATA_POS(s, none ? nullptr : r.get());
             return false;
         }},
        {"indicators",
         [](CStock& s, bool none) {
             const auto r = parse<RDSEXTDATA_IN_TELETEXTResponse>(teletext(kOtherCode, 500, 300));
             CStockHandlers::onReceiveRDSEXTDATA_IN_TELETEXTResponse(s, none ? nullptr : r.get());
             return false;
         }},
    };
    // A report with something in every field a handler writes, so a write of any value shows.
    const auto start = parse<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>(itemsData(kCode));
    CStockHandlers::setReportDataWithVEZRequestItemsDataResponse(*m_stock, start.get());
    // Taken once, outside the loops, and the report is not restored between rows. If one handler
    // writes something, the rows after it fail as well, so the first failing trace names the
    // culprit.
    const std::string before = stateOf(report());
    for (const auto& handler : handlers) {
        for (const bool none : {false, true}) {
            SCOPED_TRACE(fmt::format("{} {}", handler.name, none ? "(no record)" : "(other code)"));
            EXPECT_FALSE(handler.apply(*m_stock, none));
            EXPECT_EQ(stateOf(report()), before);
            EXPECT_EQ(m_market->date(), kDay);
            EXPECT_EQ(m_market->time(), kClock);
        }
    }
}

// A stock whose base information has no code yet takes nothing, not even a record without a code.
TEST_F(CStockHandlersTest, AStockWithoutCodeTakesNothing) {
    const auto stock = CStock::create(m_market);
    const auto frame = parse<VEZ_TTFRAME_DATA_LASTSNAPSHOT>(lastSnapshot(kCode, 5, 5, 50));
    EXPECT_FALSE(CStockHandlers::onReceiveVEZ_TTFRAME_DATA_LASTSNAPSHOT(*stock, frame.get()));
    // The frame would have brought a last price of 5.
    EXPECT_EQ(stock->reportData()->nominal(), 0);
}

// ---- the market's day and clock ----

TEST_F(CStockHandlersTest, DatedFramesMoveTheMarketForwardOnly) {
    // Two rules are covered. A later day is taken with its clock, even a smaller one: 91500
    // replaces 93000. For the same or an earlier day the date stays and the clock becomes the
    // larger of the two.
    const struct {
        int32_t date, time;
        int32_t marketDate, marketTime;
    } cases[] = {
        {kDay, kClock + 100, kDay, kClock + 100},  // later on the same day
        {kDay, kClock - 100, kDay, kClock},        // an earlier clock never moves it back
        {kDay + 1, 91500, kDay + 1, 91500},        // a later day starts its own clock
        {kDay - 1, 91000, kDay, kClock},           // a frame of an earlier day changes neither…
        {kDay - 1, 150000, kDay, 150000},  // …unless its clock is later: the clock only moves forward
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", c.date, c.time));
        // Each case needs the same start. The setters can put day and clock back, which a frame
        // cannot do, so a pass that moved them does not affect the next.
        m_market->setDate(kDay);
        m_market->setTime(kClock);
        const auto frame =
            parse<VEZ_TTFRAME_DATA_LASTSNAPSHOT>(lastSnapshot(kCode, 10.5f, 100, 1050, c.date, c.time));
        // The handler answers true for an earlier day as well: the answer says that the record was
        // for this stock, not that the market moved.
        EXPECT_TRUE(CStockHandlers::onReceiveVEZ_TTFRAME_DATA_LASTSNAPSHOT(*m_stock, frame.get()));
        EXPECT_EQ(m_market->date(), c.marketDate);
        EXPECT_EQ(m_market->time(), c.marketTime);
        // The report takes the frame's own date and time whatever the market did.
        EXPECT_EQ(report().date(), c.date);
        EXPECT_EQ(report().time(), c.time);
    }
}

// The status frame has a day but no clock, and the combination-series push has neither, so there
// is no time to hand on to the market.
TEST_F(CStockHandlersTest, UndatedRecordsLeaveTheMarketClockAlone) {
    const auto status = parse<RDSTTFRAME_DATA_ZQXXResponse>(zqxx(kCode, 'T', 12, 8));
    m_market->setTime(kClock);
    CStockHandlers::onReceiveTTFRAME_DATA_ZQXX(*m_stock, status.get());
    const auto push = parse<VEZ_VAZFrame_PushItemData>(comboPushHigh(kCode, 11));
    EXPECT_TRUE(CStockHandlers::onReceiveComboSeries_PushItemData(*m_stock, push.get()));
    EXPECT_EQ(m_market->date(), kDay);
    EXPECT_EQ(m_market->time(), kClock);
}

// ---- full quote ----

// A full quote whose tag names no volume ratio carries none: the record keeps the ratio it knew, or none,
// so that the screens show "--" rather than a ratio of 0.00 until one comes.
TEST_F(CStockHandlersTest, AFullQuoteWithoutTheRatiosTagLeavesTheRatioAsItWas) {
    FullQuote untagged;
    untagged.tag = "LA";
    // The ratio is still in the frame, so a handler that ignored the tag would store 3 and fail
    // the checks for 0 and 0.75.
    untagged.lb = 3;
    // Applies quotes to the same stock in turn; the state carried over is the point. The ratio
    // goes from unknown, through 0.75 set by hand, to 1.25 from a tagged quote.
    const auto apply = [&](const FullQuote& q) {
        const auto reply = parse<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>(itemsData(kCode, q));
        CStockHandlers::setReportDataWithVEZRequestItemsDataResponse(*m_stock, reply.get());
    };
    apply(untagged);
    // Shows that the quote itself was accepted, so the missing ratio comes from the tag and not
    // from a refused record.
    EXPECT_EQ(report().nominal(), 10.5f);
    // The value 0 alone cannot tell an unknown ratio from a real one of zero, so the report keeps
    // this separate mark.
    EXPECT_FALSE(report().lbKnown());
    EXPECT_EQ(report().lb(), 0);
    ASSERT_TRUE(report().FixBy_TTFRAME_DATA_FLOAT(ItemReport::kValueVolumeRatio, 0.75f));
    apply(untagged);
    EXPECT_TRUE(report().lbKnown());
    EXPECT_EQ(report().lb(), 0.75f);
    apply(FullQuote{});
    EXPECT_EQ(report().lb(), 1.25f);
}

TEST_F(CStockHandlersTest, FullQuoteWritesEveryFieldAndTheWholeLadder) {
    const auto reply = parse<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>(itemsData(kCode));
    CStockHandlers::setReportDataWithVEZRequestItemsDataResponse(*m_stock, reply.get());
    ItemReport& r = report();
    EXPECT_EQ(r.date(), kDay);
    EXPECT_EQ(r.time(), kClock);
    EXPECT_EQ(r.stockCode(), kCode);
    EXPECT_EQ(r.prevclose(), 10.0f);
    // Stored values are compared exactly, because a float crosses the wire bit for bit. The
    // derived ones further down go through arithmetic and get a tolerance.
    EXPECT_EQ(r.open(), 10.2f);
    EXPECT_EQ(r.high(), 10.8f);
    EXPECT_EQ(r.low(), 9.9f);
    EXPECT_EQ(r.nominal(), 10.5f);
    EXPECT_EQ(r.shares(), 1000);
    EXPECT_EQ(r.turnover(), 10400);
    EXPECT_EQ(r.tickCount(), 321);
    EXPECT_EQ(r.lb(), 1.25f);
    // Recomputed: change 0.5, 5 %, amplitude 9 %, average 10.4 inside the day's range.
    EXPECT_FLOAT_EQ(r.chg(), 0.5f);
    EXPECT_FLOAT_EQ(r.chgPer(), 5.0f);
    // The amplitude starts from 10.8 - 9.9, two close numbers whose rounding errors weigh more
    // after the subtraction, hence a wider margin than for the other derived values.
    EXPECT_NEAR(r.shakePer(), 9.0f, 1e-4);
    EXPECT_FLOAT_EQ(r.avgPrice(), 10.4f);
    BidAskLadder ladder;
    r.copyBid_Ask(&ladder);
    // The record's own ladder serves as the expected value, so this checks the copy into the
    // report and not the parser's reading of the columns.
    EXPECT_EQ(ladder, reply->getItem());
    // An Hong Kong code keeps its market-state text.
    EXPECT_EQ(r.marketStates(), "");
}

TEST_F(CStockHandlersTest, FullQuoteOfAUSCodeTakesMarketStateFromTheMarketClock) {
    const auto us = CMarket::initWithMarketType('N', "/bin", "US");
    const auto stock = CStock::create(us);
    stock->baseInfo()->setItemcode(std::string("NAAPL"));
    us->setDate(kDay);
    us->setTime(100000);
    // The frame's own clock (09:00) is earlier than the market's: the state follows the market's 10:00.
    const auto reply =
        parse<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>(itemsData("NAAPL", {}, kDay, 90000));
    // The handler also accepts the quote inside this general reply, while the other tests pass the
    // ten-level record directly. This is the test that takes that route.
    VEZRequestItemsDataResponse holder;
    holder.setMRDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response(reply);
    CStockHandlers::setReportDataWithVEZRequestItemsDataResponse(*stock, &holder);
    EXPECT_EQ(stock->reportData()->marketStates(),
              RDSTTFRAME_DATA_ZQXXResponse::getUSMarketStateWithTime(100000));
    // Without this check the comparison above would also hold if both texts were empty.
    EXPECT_NE(stock->reportData()->marketStates(), "");
    EXPECT_EQ(stock->reportData()->nominal(), 10.5f);
}

// ---- best bid and ask ----

TEST_F(CStockHandlersTest, BestBidAndAskTakeASideOnlyWhenItBettersLevelTwo) {
    // The sides are decided separately. With quantities, a bid must be above level two's and an
    // ask below it, or level two must be empty: bid 10.00 against 10.00 is refused and 9.5 for 500
    // stays. The prices-only type skips that test, so 10.00 is taken although level two has 10.10,
    // and the old quantity 500 remains. A zero bid is ignored.
    const struct {
        const char* name;
        int16_t type;
        float level2Bid,
            level2Ask;   // before the frame; level 1 holds 9.5/500/7 and 10.5/600/8
        float bid, ask;  // in the frame, with quantities 1000/2000 and brokers 3/4
        float bid1, bidQty1, ask1, askQty1;
        int16_t bidBrokers1, askBrokers1;
    } cases[] = {
        {"11012 bid equal to level 2", 11012, 10.00f, 10.60f, 10.00f, 10.55f, 9.5f, 500, 10.55f, 2000, 7, 8},
        {"11012 bid above level 2", 11012, 9.99f, 10.60f, 10.00f, 10.55f, 10.00f, 1000, 10.55f, 2000, 7, 8},
        {"11012 level 2 empty", 11012, 0, 0, 10.00f, 10.70f, 10.00f, 1000, 10.70f, 2000, 7, 8},
        {"11012 ask not below level 2", 11012, 9.99f, 10.60f, 10.00f, 10.60f, 10.00f, 1000, 10.5f, 600, 7, 8},
        {"11021 takes broker counts", 11021, 9.99f, 10.60f, 10.00f, 10.55f, 10.00f, 1000, 10.55f, 2000, 3, 4},
        {"11021 refused side keeps its brokers", 11021, 10.10f, 10.60f, 10.00f, 10.55f, 9.5f, 500, 10.55f,
         2000, 7, 4},
        {"11009 prices only", 11009, 10.10f, 10.60f, 10.00f, 10.55f, 10.00f, 500, 10.55f, 600, 7, 8},
        {"11009 zero bid", 11009, 10.10f, 10.60f, 0, 10.55f, 9.5f, 500, 10.55f, 600, 7, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BidAskLadder ladder;
        // Level one starts from values found in no frame, so whatever is left of them afterwards
        // shows that the side was refused or the field not carried.
        ladder.bid[0] = 9.5f;
        ladder.BidQunlity[0] = 500;
        ladder.BidBrokerSize[0] = 7;
        ladder.ask[0] = 10.5f;
        ladder.AskQunlity[0] = 600;
        ladder.AskBrokerSize[0] = 8;
        ladder.bid[1] = c.level2Bid;
        ladder.ask[1] = c.level2Ask;
        report().setBid_Ask(ladder);
        report().setChg(42);  // no recomputation follows a best bid and ask

        // Quantities and brokers are the same in each case; the builder leaves out what the type
        // lacks. That is why 11012 keeps 7 and 8 brokers while 11021 brings 3 and 4.
        const auto frame =
            parse<RDSTTFRAME_DATA_BID_ASK_1Response>(bidAsk1(c.type, kCode, c.bid, 1000, c.ask, 2000, 3, 4));
        // True even when a side is refused, since the record did belong to this stock.
        EXPECT_TRUE(CStockHandlers::onReceiveL1(*m_stock, frame.get()));
        BidAskLadder after;
        report().copyBid_Ask(&after);
        EXPECT_EQ(after.bid[0], c.bid1);
        EXPECT_EQ(after.BidQunlity[0], c.bidQty1);
        EXPECT_EQ(after.ask[0], c.ask1);
        EXPECT_EQ(after.AskQunlity[0], c.askQty1);
        EXPECT_EQ(after.BidBrokerSize[0], c.bidBrokers1);
        EXPECT_EQ(after.AskBrokerSize[0], c.askBrokers1);
        // Level two is only compared with, never overwritten by a best bid and ask.
        EXPECT_EQ(after.bid[1], c.level2Bid);
        EXPECT_EQ(report().chg(), 42);
        EXPECT_EQ(report().date(), kDay);
    }
}

// ---- ladders ----

TEST_F(CStockHandlersTest, FiveLevelsKeepLevelsSixToTenOfAnEarlierTenLevelFrame) {
    // The ten-level frame must come first: the values it leaves on levels six to ten are what the
    // shorter frame has to spare.
    const auto ten = parse<RDSTTFRAME_DATA_BID_ASK_10Response>(bidAsk10(kCode, 1000));
    EXPECT_TRUE(CStockHandlers::onReceiveL10(*m_stock, ten.get()));
    BidAskLadder before;
    report().copyBid_Ask(&before);
    EXPECT_EQ(before, ten->getItem());
    EXPECT_EQ(before.itemCode(), kCode);

    const auto five = parse<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse>(bidAsk5(kCode, 50));
    EXPECT_TRUE(CStockHandlers::onReceiveL5(*m_stock, five.get()));
    BidAskLadder after;
    report().copyBid_Ask(&after);
    for (size_t level = 0; level < BidAskLadder::kLevels; ++level) {
        SCOPED_TRACE(level);
        const bool fromFive = level < BidAskLadder5::kLevels;
        // Both frames have the same prices, so quantities and brokers tell them apart. Index 4
        // expects a bid quantity of 50 + 4 = 54, index 5 expects 1000 + 5 = 1005.
        const float base = fromFive ? 50 : 1000;
        EXPECT_EQ(after.bid[level], 100 - static_cast<float>(level));
        EXPECT_EQ(after.BidQunlity[level], base + static_cast<float>(level));
        EXPECT_EQ(after.AskQunlity[level], 2 * base + static_cast<float>(level));
        EXPECT_EQ(after.BidBrokerSize[level], static_cast<int16_t>(base) + 1);
        EXPECT_EQ(after.AskBrokerSize[level], static_cast<int16_t>(base) + 2);
    }
}

// ---- single values ----

TEST_F(CStockHandlersTest, FloatFramesWriteTheirFieldAndAlwaysRecompute) {
    // The getter in each row reads the field its value type should reach and widens it to double,
    // which is exact for a float, so one comparison serves all rows.
    const struct {
        int16_t valType;
        float val;
        bool changes;
        std::function<double(const ItemReport&)> field;
    } cases[] = {
        {0, 9.5f, true, [](const ItemReport& r) { return r.prevclose(); }},
        {1, 10.1f, true, [](const ItemReport& r) { return r.open(); }},
        {2, 11.0f, true, [](const ItemReport& r) { return r.high(); }},
        {3, 9.0f, true, [](const ItemReport& r) { return r.low(); }},
        {4, 10.25f, true, [](const ItemReport& r) { return r.nominal(); }},
        {4, 10.5f, false, [](const ItemReport& r) { return r.nominal(); }},  // a repeat changes nothing
        {5, 2000, true, [](const ItemReport& r) { return r.shares(); }},
        {6, 20000, true, [](const ItemReport& r) { return r.turnover(); }},
        {10, 2.5f, true, [](const ItemReport& r) { return r.lb(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("type {} value {}", c.valType, c.val));
        const auto start = parse<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>(itemsData(kCode));
        // Applying the full quote again undoes the case before. The repeat of 10.5 needs this,
        // since the previous row left the last price at 10.25.
        CStockHandlers::setReportDataWithVEZRequestItemsDataResponse(*m_stock, start.get());
        // No prices here can give a change of 42, so its disappearance proves the recomputation,
        // even for the repeated value and for the volume ratio, which has no part in the change.
        report().setChg(42);
        const double before = c.field(report());

        const auto frame = parse<VEZ_TTFRAME_DATA_FLOAT_Response>(floatValue(kCode, c.valType, c.val));
        EXPECT_TRUE(CStockHandlers::onReceiveVEZ_TTFRAME_DATA_FLOAT_Response(*m_stock, frame.get()));
        EXPECT_EQ(c.field(report()), c.changes ? static_cast<double>(c.val) : before);
        // The recomputation ran: the change is last − previous close again.
        EXPECT_FLOAT_EQ(report().chg(), report().nominal() - report().prevclose());
    }
}

TEST(ItemReportFixTest, FixByValueTypeAnswersWhetherItChanged) {
    // A bid is stored only when strictly below the ask, an ask only when strictly above the bid.
    // With no ask the stored 0 still counts as the limit, so a bid of 9.95 is refused. A repeated
    // value answers false, and so do the trade count's type and numbers outside the known range,
    // including negative ones.
    const struct {
        const char* name;
        float bid1, ask1;
        int16_t valType;
        float val;
        bool answer;
        float bid1After, ask1After;
    } cases[] = {
        {"bid below the ask", 9.9f, 10.1f, 7, 10.0f, true, 10.0f, 10.1f},
        {"bid at the ask", 9.9f, 10.1f, 7, 10.1f, false, 9.9f, 10.1f},
        {"bid above the ask", 9.9f, 10.1f, 7, 10.2f, false, 9.9f, 10.1f},
        {"bid while no ask", 9.9f, 0, 7, 9.95f, false, 9.9f, 0},
        {"bid repeated", 9.9f, 10.1f, 7, 9.9f, false, 9.9f, 10.1f},
        {"ask above the bid", 9.9f, 10.1f, 8, 10.0f, true, 9.9f, 10.0f},
        {"ask at the bid", 9.9f, 10.1f, 8, 9.9f, false, 9.9f, 10.1f},
        {"trade count type", 9.9f, 10.1f, 9, 5, false, 9.9f, 10.1f},
        {"unknown type", 9.9f, 10.1f, 11, 5, false, 9.9f, 10.1f},
        {"negative type", 9.9f, 10.1f, -1, 5, false, 9.9f, 10.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new report for each case, tested directly: no stock, code or market takes part in this
        // rule.
        ItemReport report;
        BidAskLadder ladder;
        ladder.bid[0] = c.bid1;
        ladder.ask[0] = c.ask1;
        ladder.BidQunlity[0] = 100;
        ladder.AskQunlity[0] = 200;
        report.setBid_Ask(ladder);
        EXPECT_EQ(report.FixBy_TTFRAME_DATA_FLOAT(c.valType, c.val), c.answer);
        BidAskLadder after;
        report.copyBid_Ask(&after);
        EXPECT_EQ(after.bid[0], c.bid1After);
        EXPECT_EQ(after.ask[0], c.ask1After);
        // Prices only: quantities never move.
        EXPECT_EQ(after.BidQunlity[0], 100);
        EXPECT_EQ(after.AskQunlity[0], 200);
    }
}

TEST_F(CStockHandlersTest, IntFramesTakeOnlyTheTradeCount) {
    // A count other than 0 and 77, so both a wrong write and a reset would show.
    report().setTickCount(5);
    for (const int16_t valType : {0, 4, 8, 10, 11}) {
        SCOPED_TRACE(valType);
        const std::string before = stateOf(report());
        const auto frame =
            parse<VEZ_TTFRAME_DATA_INT_Response>(intValue(kCode, valType, 77, kDay, kClock + 1));
        // The handler accepts the frame although it stores no value from it; the answer must not
        // be read as a sign of change.
        EXPECT_TRUE(CStockHandlers::onReceiveVEZ_TTFRAME_DATA_INT_Response(*m_stock, frame.get()));
        EXPECT_EQ(report().tickCount(), 5);
        // The frame's clock, one second later, was written to the report. Setting it back starts
        // each pass at the same time.
        report().setTime(kClock);
    }
    const auto count = parse<VEZ_TTFRAME_DATA_INT_Response>(intValue(kCode, 9, 77));
    EXPECT_TRUE(CStockHandlers::onReceiveVEZ_TTFRAME_DATA_INT_Response(*m_stock, count.get()));
    EXPECT_EQ(report().tickCount(), 77);
}

TEST_F(CStockHandlersTest, VolumeFramesAndTheDoubleFrame) {
    const auto start = parse<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>(itemsData(kCode));
    CStockHandlers::setReportDataWithVEZRequestItemsDataResponse(*m_stock, start.get());

    const auto volume = parse<VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response>(shareTurnover(kCode, 2000, 21000));
    EXPECT_TRUE(CStockHandlers::onReceiveShare_TurnoverData(*m_stock, volume.get()));
    EXPECT_EQ(report().shares(), 2000);
    EXPECT_EQ(report().turnover(), 21000);
    // 21000 / 2000 = 10.5: the average follows from the new totals, so a volume frame triggers the
    // recomputation too.
    EXPECT_FLOAT_EQ(report().avgPrice(), 10.5f);

    const auto last = parse<VEZ_TTFRAME_DATA_LASTSNAPSHOT>(lastSnapshot(kCode, 10.75f, 3000, 32000));
    EXPECT_TRUE(CStockHandlers::onReceiveVEZ_TTFRAME_DATA_LASTSNAPSHOT(*m_stock, last.get()));
    EXPECT_EQ(report().nominal(), 10.75f);
    EXPECT_EQ(report().shares(), 3000);
    // 10.75 less the previous close of 10 from the full quote. The last snapshot brings no
    // previous close of its own.
    EXPECT_FLOAT_EQ(report().chg(), 0.75f);

    const std::string before = stateOf(report());
    const auto dbl = parse<VEZ_TTFRAME_DATA_DOUBLE_Response>(doubleValue(kCode, 1.0e12, kDay, kClock + 5));
    EXPECT_TRUE(CStockHandlers::onReceiveVEZ_TTFRAME_DATA_BOUBLE_Response(*m_stock, dbl.get()));
    // The double frame still passes on its time although its value is dropped.
    EXPECT_EQ(report().time(), kClock + 5);
    // Puts back the one field the frame may change, so the comparison below covers the rest of the
    // report.
    report().setTime(kClock);
    EXPECT_EQ(stateOf(report()), before);
}

// ---- index data, status and marks ----

TEST_F(CStockHandlersTest, IndexDataOfTheMainIndexKeepsItsCountsApart) {
    // The wire counts are 30, 5 and 15. For EHSI itself they go to the hk_ fields and the common
    // ones stay 0; with the element flag, or for EHSCEI, they go to the common fields. With the
    // flag only the counts are taken, so ssl stays 0.
    const struct {
        const char* code;
        bool element;
        int32_t csz, cxd, cpp, hkCsz, hkCxd, hkCpp;
        float ssl;
    } cases[] = {
        {"EHSI", false, 0, 0, 0, 30, 15, 5, 15.5f},
        {"EHSI", true, 30, 15, 5, 0, 0, 0, 0},
        {"EHSCEI", false, 30, 15, 5, 0, 0, 0, 15.5f},
        {"EHSCEI", true, 30, 15, 5, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} element {}", c.code, c.element));
        // A new stock for each case, because the expected zeros hold only in fields that no
        // earlier record has filled.
        const auto stock = CStock::create(m_market);
        stock->baseInfo()->setItemcode(std::string(c.code));
        // The record has no date, so a made-up 7 shows whether the handler leaves it alone.
        stock->reportData()->setDate(7);
        const auto record = parse<RESPONSEIndexDataExt>(indexData(c.code));
        CStockHandlers::setReportDataWithResponseIndexDataEx(*stock, record.get(), c.element);
        const ItemReport& r = *stock->reportData();
        EXPECT_EQ(r.csz(), c.csz);
        EXPECT_EQ(r.cxd(), c.cxd);
        EXPECT_EQ(r.cpp(), c.cpp);
        EXPECT_EQ(r.hk_csz(), c.hkCsz);
        EXPECT_EQ(r.hk_cxd(), c.hkCxd);
        EXPECT_EQ(r.hk_cpp(), c.hkCpp);
        EXPECT_EQ(r.ssl(), c.ssl);
        if (!c.element) {
            EXPECT_EQ(r.lb(), 1.5f);
            EXPECT_EQ(r.hsl(), 0.75f);
            EXPECT_EQ(r.totalValue(), 3.0e9);
            EXPECT_EQ(r.fshijinglv(), 1.25f);
            EXPECT_EQ(r.nzongbi(), 1000);
            EXPECT_EQ(r.nmembernum(), 50);
        }
        EXPECT_EQ(r.date(), 7);  // date and time stay
        EXPECT_EQ(r.chg(), 0);   // nothing is recomputed
    }
}

TEST_F(CStockHandlersTest, StatusFlagsAndIndicators) {
    const auto status = parse<RDSTTFRAME_DATA_ZQXXResponse>(zqxx(kCode, 'P', 12.5f, 7.5f));
    CStockHandlers::onReceiveTTFRAME_DATA_ZQXX(*m_stock, status.get());
    // The expected text comes from the record's own conversion at the market's clock, so the test
    // does not repeat the wording. The next check rules out that both are empty.
    EXPECT_EQ(report().marketStates(), status->stringOfStateWithTime(kClock));
    EXPECT_NE(report().marketStates(), "");
    EXPECT_EQ(report().cMarketStates(), 'P');
    EXPECT_EQ(report().fZtjg(), 12.5f);
    EXPECT_EQ(report().fDtjg(), 7.5f);

    // Three marks share one frame layout but differ in type, size, handler and getter. Each row
    // parses with its own record class, as the cast in parse would fail for another.
    const struct {
        int16_t type;
        size_t size;
        std::function<void(CStock&, const Bytes&)> apply;
        std::function<bool(const ItemReport&)> mark;
    } marks[] = {
        {11049, 45,
         [](CStock& s, const Bytes& f) {
             CStockHandlers::onReceiveTTFRAME_DATA_VCM(s, parse<RDSTTFRAME_DATA_VCMResponse>(f).get());
         },
         [](const ItemReport& r) { return r.isVCM(); }},
        {11048, 46,
         [](CStock& s, const Bytes& f) {
             CStockHandlers::onReceiveTTFRAME_DATA_CAS(s, parse<RDSTTFRAME_DATA_CASResponse>(f).get());
         },
         [](const ItemReport& r) { return r.isCAS(); }},
        {11074, 46,
         [](CStock& s, const Bytes& f) {
             CStockHandlers::onReceiveTTFRAME_DATA_POS(s, parse<RDSTTFRAME_DATA_POSResponse>(f).get());
         },
         [](const ItemReport& r) { return r.isPOS(); }},
    };
    for (const auto& m : marks) {
        SCOPED_TRACE(m.type);
        // The mark is set first, so the zero flag that follows has something to clear. Any
        // non-zero flag would not be proven by this; only Y is tried here.
        m.apply(*m_stock, statusFlag(m.type, kCode, 'Y', m.size));
        EXPECT_TRUE(m.mark(report()));
        m.apply(*m_stock, statusFlag(m.type, kCode, 0, m.size));
        EXPECT_FALSE(m.mark(report()));
    }

    const auto indicators = parse<RDSEXTDATA_IN_TELETEXTResponse>(teletext(kCode, 520, 310));
    CStockHandlers::onReceiveRDSEXTDATA_IN_TELETEXTResponse(*m_stock, indicators.get());
    // The two values differ, so swapping high and low, which lie next to each other on the wire,
    // would be caught.
    EXPECT_EQ(report().h52(), 520);
    EXPECT_EQ(report().l52(), 310);
}

// ---- combination series ----

TEST_F(CStockHandlersTest, ComboPushWritesOnlyItsFlaggedFields) {
    // The report is filled first, so a push that wrote its unflagged fields as zeros would change
    // the text.
    const auto start = parse<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>(itemsData(kCode));
    CStockHandlers::setReportDataWithVEZRequestItemsDataResponse(*m_stock, start.get());
    const std::string before = stateOf(report());
    const auto push = parse<VEZ_VAZFrame_PushItemData>(comboPushHigh(kCode, 11.0f));
    EXPECT_TRUE(CStockHandlers::onReceiveComboSeries_PushItemData(*m_stock, push.get()));
    EXPECT_EQ(report().high(), 11.0f);
    // Only the high and what the recomputation draws from it (the amplitude) moved.
    report().setHigh(10.8f);
    // The pushed high raised the amplitude from 9 % to (11 - 9.9) / 10 = 11 %. Putting the high
    // back is not enough for the comparison; this call brings the derived value back as well.
    report().caculateValue();
    EXPECT_EQ(stateOf(report()), before);
}

TEST_F(CStockHandlersTest, ComboSnapshotOfTheReportsOwnCodeOnly) {
    // Last price and date are set by hand because the snapshot carries neither. The price also
    // serves for the change checked at the end.
    report().setNominal(20.25f);
    report().setDate(11);
    const auto other = parse<VEZ_ComboSeries_QueryItemSnapshot_Response>(comboSnapshot(kOtherCode));
    const std::string before = stateOf(report());
    // The function takes the report alone, so the code comparison must work without a stock. The
    // foreign record and the null one share a single check, as neither may write.
    ItemReportUpdates::setReportDataWithVEZ_ComboSeries_QueryItemSnapshot_Response(report(), other.get());
    ItemReportUpdates::setReportDataWithVEZ_ComboSeries_QueryItemSnapshot_Response(report(), nullptr);
    EXPECT_EQ(stateOf(report()), before);

    const auto own = parse<VEZ_ComboSeries_QueryItemSnapshot_Response>(comboSnapshot(kCode));
    ItemReportUpdates::setReportDataWithVEZ_ComboSeries_QueryItemSnapshot_Response(report(), own.get());
    BidAskLadder ladder;
    report().copyBid_Ask(&ladder);
    // The first price on the wire is the ask. Taken as the bid, it would give 21.5 where 21.25 is
    // expected.
    EXPECT_EQ(ladder.ask[0], 21.5f);
    EXPECT_EQ(ladder.bid[0], 21.25f);
    EXPECT_EQ(ladder.AskQunlity[0], 30);
    EXPECT_EQ(ladder.BidQunlity[0], 40);
    EXPECT_EQ(report().open(), 20);
    EXPECT_EQ(report().high(), 22);
    EXPECT_EQ(report().low(), 19.5f);
    EXPECT_EQ(report().prevclose(), 20.5f);
    // The frame has the turnover before the shares, so 789, its last value, belongs here.
    EXPECT_EQ(report().shares(), 789);
    EXPECT_EQ(report().turnover(), 123456);
    // Date and last price stay; the change is measured from the series' last price.
    EXPECT_EQ(report().date(), 11);
    EXPECT_EQ(report().nominal(), 20.25f);
    // 20.25 - 20.5 = -0.25: the price set by hand less the previous close just received, so the
    // snapshot does recompute the change.
    EXPECT_FLOAT_EQ(report().chg(), -0.25f);
}

}  // namespace
}  // namespace kq
