/*
 * Drives a VEZDataManager from the outside and checks what it sends, whom it answers and what it
 * keeps in its model. The fixture joins the manager to a scripted peer and to a clock that moves
 * when a test advances it, so time limits are met to the millisecond. Requests go down to the peer
 * as frames, replies and pushes come back through the manager, and completions are seen by pumping
 * the main queue. Tests that skip connect() run off line or call the handlers directly. Most tests
 * that need a stock load the model first with holdModel, and the file sweep and the sector reader
 * are tested as static functions without the fixture.
 */
#include "OlderTestSupport.h"
#include "foundation/MarketLinkNotifications.h"

#include "marketdata/login/VEZChangePasswordRequest.h"
#include "marketdata/login/VEZ_RelationSetting_Request.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsRequest.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsResponse.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerRequest.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "marketdata/messages/history/RDSUAP_DownloadCustomBlkRequest.h"
#include "marketdata/messages/history/RDSUAP_DownloadCustomBlkResponse.h"
#include "marketdata/messages/history/TickVerify.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayRequest.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayResponse.h"
#include "marketdata/messages/history/VEZDownloadCustomBlkRequest.h"
#include "marketdata/messages/history/VEZDownloadCustomBlkResponse.h"
#include "marketdata/messages/history/VEZItemBrokersListRequest.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "marketdata/messages/history/VEZItemHisDataDayRequest.h"
#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteRequest.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/history/VEZ_QueryIndexContribution_Ext_Request.h"
#include "marketdata/messages/history/VEZ_QueryIndexContribution_Ext_Response.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/messages/quote/REQUESTIndexDataEx.h"
#include "marketdata/messages/quote/RESPONSEIndexDataExt.h"
#include "marketdata/messages/quote/VEZQueryPageMarketStateRequest.h"
#include "marketdata/messages/quote/VEZQueryPageMarketStateResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotAHNewRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotAHNewResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Request.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Response.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItems_Request.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItems_Response.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Request.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Response.h"
#include "marketdata/messages/quote/VEZ_WarrantSearch_Request.h"
#include "marketdata/messages/quote/VEZ_WarrantSearch_Response.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/VEZ_FinanceDY.h"
#include "marketdata/reference/BlockLayer.h"
#include "marketdata/service/KQCacheManager.h"
#include "peers/Hex.h"
#include "platform/ByteReader.h"

#include <cstring>

#include <filesystem>
#include <fstream>

namespace kq::test {
namespace {

// Gives each test its own manager, built on the proxy and clock of the base fixture. Tests call
// connect() and holdModel() themselves, since several of them check behaviour without a link or
// without a model.
class VEZDataManagerTest : public VEZProxyFixture {
protected:
    // The base set-up runs before the manager is created because the manager takes m_proxy and
    // m_clock from it. The notification centre made here is reachable by nobody else, so a test
    // that watches notifications replaces m_manager with one built on its own centre.
    void SetUp() override {
        // The joined replies (history bars, today's ticks) are assembled by the classes registered at start-
        // up.
        registerQuoteMessages();
        registerHistoryMessages();
        VEZProxyFixture::SetUp();
        m_manager = VEZDataManager::create(m_proxy, m_clock, NotificationCenter::create());
    }
    // The reverse of SetUp: the manager is cleaned while the base fixture's objects are still up,
    // and only then are those taken down.
    void TearDown() override {
        m_manager->clean();
        VEZProxyFixture::TearDown();
    }
    // Replaces the manager's model with a fresh Hong Kong market of empty stocks. The codes need
    // the market letter in front, as in "E00700".
    void holdModel(const std::vector<std::string>& codes) {
        m_manager->setMarketGroup(modelWith(codes, m_data));
    }
    // Hex of the whole frames, length and type included, so a test can compare the exact bytes
    // sent. Frames of other types are left out, which keeps anything else on the link from
    // disturbing the comparison.
    std::vector<std::string> wiresOf(int16_t type) const {
        std::vector<std::string> wires;
        for (const auto& frame : m_peer.frames(type))
            wires.push_back(peers::toHex(frame.wire));
        return wires;
    }

    // Declared before m_manager so that it is destroyed after it: members go in reverse order, and
    // the model held by the manager was given this folder's path.
    TempDir m_data;
    std::shared_ptr<VEZDataManager> m_manager;
};

// The market-state record (11047, 62 bytes): date, code[11], status letter, limit-up and limit-down prices,
// 32
// reserved bytes.
Bytes marketState(const std::string& code) {
    // The 62 bytes count the 6 of length and type that the builder puts in front. The body written
    // here is 4 + 11 + 1 + 4 + 4 + 32 = 56.
    return peers::FrameBuilder(11047)
        .i32(kToday)
        .fixedText(code, 11)
        .u8('O')
        .f32(385.0f)
        .f32(315.0f)
        .bytes(Bytes(32, 0))
        .build();
}

// Today's broker ranking (12111): a count of one, then one 20-byte record.
Bytes brokerRanking() {
    // The 16-bit count must agree with the records that follow: 1 stands before exactly 20 bytes,
    // a body of 22.
    return peers::FrameBuilder(12111).i16(1).bytes(Bytes(20, 0)).build();
}

// One packet of minute bars (11001) that is also the last: code, the rest of the 42-byte header, 4 bytes not
// read, the last-packet flag, no day groups.
Bytes minuteBars(const std::string& code) {
    // The 42-byte header includes the frame's own 6 bytes, so 36 of it lie in the body. With the 4
    // unread bytes that makes 40, written as 11 for the code and 29 zeros; the flag must come
    // right after them.
    return peers::FrameBuilder(11001).fixedText(code, 11).bytes(Bytes(29, 0)).u8(1).i32(0).build();
}

// The same for day bars (11003): a 34-byte header.
Bytes dayBars(const std::string& code) {
    // Counted as for the minute bars: 34 - 6 = 28 header bytes in the body, plus 4 unread, make
    // 32, which is 11 for the code and 21 zeros.
    return peers::FrameBuilder(11003).fixedText(code, 11).bytes(Bytes(21, 0)).u8(1).i32(0).build();
}

// Binary mode keeps the "\r\n" of the test texts as written on every platform. The stream is a
// temporary, so the file is flushed and closed before the function returns and can be read at
// once.
void writeFile(const std::filesystem::path& path, std::string_view text) {
    // An ofstream does not create missing folders, so a path such as sub/deeper/c.txt would
    // otherwise write nothing and report no error.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// `body` leaves out the 6 bytes of length and type. A layout given by its full length needs them
// taken off first, as in 89 - 6 = 83 for type 11025.
Bytes zeroFrame(int16_t type, size_t body) {
    return peers::FrameBuilder(type).bytes(Bytes(body, 0)).build();
}

// One packet of today's ticks (11036): code, the verify record of today, 4 bytes not read, the last-packet
// flag, the count, then 20-byte ticks whose ids count from 1.
Bytes todayTicksPacket(const std::string& code, bool last, uint16_t ticks) {
    // The packets of a reply are built one at a time, with `last` set on the closing one. Passing
    // false leaves a reply that is still waiting for more.
    peers::FrameBuilder packet(11036);
    // The date fills the first 4 bytes of the verify record, so only kSize - 4 zeros follow it.
    // Writing kSize zeros would shift the flag, the count and the ticks behind it.
    packet.fixedText(code, 11).i32(kToday).bytes(Bytes(TickVerify::kSize - 4, 0)).bytes(Bytes(4, 0));
    packet.u8(last ? 1 : 0).i32(ticks);
    for (uint16_t id = 1; id <= ticks; ++id) {
        // One tick is 2 + 1 + 4 + 4 + 4 + 2 + 1 + 2 = 20 bytes. The ids differ within a packet, so
        // ticks are not taken for repeats of one another.
        packet.u16(0).u8('B').f32(350.0f).i32(100).f32(35000.0f).u16(id).u8(0).u16(0);
    }
    return packet.build();
}

// --- Time-outs and merging on the manager's clock, with the legacy link down

TEST_F(VEZDataManagerTest, TodayTicksThatNeverComeGetNothingOnceAfterThreeSeconds) {
    // There is no connect() here, so no reply can arrive and the time-out is the one way to an
    // answer.
    std::vector<std::string> answers;
    const auto a = std::make_shared<OlderSubscriber>();
    const auto b = std::make_shared<OlderSubscriber>();
    // `name` is copied into the completion, which runs long after this call has returned;
    // `answers` is taken by reference and outlives the pumping below.
    const auto ask = [&](const std::shared_ptr<OlderSubscriber>& sender, const std::string& name) {
        m_manager->requestItemTodayTradeTicksWithStockCode(
            "E00700", sender, [&answers, name](std::shared_ptr<VEZItemTodayTradeTicksExtResponse> reply) {
                answers.push_back(name + (reply ? ":reply" : ":null"));
            });
    };
    ask(a, "a");
    ask(b, "b");
    EXPECT_EQ(m_clock->pendingCount(), 1u) << "the second request only adds its handle";
    // One millisecond short of the limit: 2999 must give nothing and the next step, to 3000, must
    // answer. The drain in between would bring out an answer queued too early.
    m_clock->advance(std::chrono::milliseconds(2999));
    MainQueue::shared().drain();
    EXPECT_TRUE(answers.empty());
    m_clock->advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(pumpMainUntil([&] { return answers.size() == 2; }));
    // Both senders hear null in the order they asked, although a single timer served them.
    EXPECT_EQ(answers, (std::vector<std::string>{"a:null", "b:null"}));
    // The handles must be gone once the time-out has answered. If one stayed, the request below
    // would merge into a finished one and start no timer of its own.
    EXPECT_EQ(m_manager->dispatchManager()->handleCount(), 0u);

    ask(a, "again");
    EXPECT_EQ(m_clock->pendingCount(), 1u) << "the next request sends, and times out, again";
}

// Checks that packets are joined per security: a reply left unfinished for one code must not leak
// its ticks into the reply for another.
TEST_F(VEZDataManagerTest, TodayTicksOfAnotherSecurityStartItsOwnReply) {
    connect();
    holdModel({"E00700", "E00005"});
    std::shared_ptr<VEZItemTodayTradeTicksExtResponse> answer;
    bool answered = false;
    // The test keeps no hold on the sender, which is a temporary of this statement; the completion
    // is expected all the same.
    m_manager->requestItemTodayTradeTicksWithStockCode(
        "E00700", std::make_shared<OlderSubscriber>(),
        [&](std::shared_ptr<VEZItemTodayTradeTicksExtResponse> reply) {
            answer = std::move(reply);
            answered = true;
        });
    // A reply broken off after its first packet, then the whole reply of the security asked for.
    m_peer.pushToAll(todayTicksPacket("E00005", false, 3));
    // This packet is complete in itself. If the three ticks of E00005 were still waiting in the
    // same buffer, the answer would hold 5 ticks instead of 2.
    m_peer.pushToAll(todayTicksPacket("E00700", true, 2));
    ASSERT_TRUE(pumpMainUntil([&] { return answered; }));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->stockCode(), "E00700");
    ASSERT_EQ(answer->tradeTicks().size(), 2u) << "nothing of the reply broken off";
    for (const auto& tick : answer->tradeTicks()) {
        EXPECT_EQ(tick->itemCode(), "E00700");
    }
    // The reply also fills the stock in the model, so the ticks are there for later callers and
    // not just in the object handed to the completion.
    EXPECT_EQ(m_manager->getStockWithStockCode("E00700")->getTickData().size(), 2u);
}

// Off line there are two ways to an answer, the failed send and the time-out. The first must win
// at once and leave nothing for the second.
TEST_F(VEZDataManagerTest, ItemReportFailsAtOnceOffLineTimeOutFindsNothing) {
    holdModel({"E00700"});
    int answered = 0;
    // Starts out non-null so that the null checked below can only have come from the completion.
    std::shared_ptr<ItemReport> got = std::make_shared<ItemReport>();
    const auto cached = m_manager->requestItemReportDataWithStockCode(
        "E00700", std::make_shared<OlderSubscriber>(), [&](std::shared_ptr<ItemReport> report) {
            ++answered;
            got = report;
        });
    // The call returns the live report from the model straight away, whatever becomes of the
    // refresh: a screen has something to show while the completion reports failure.
    EXPECT_EQ(cached, m_manager->itemReportOfStockCode("E00700"));
    ASSERT_NE(cached, nullptr);
    EXPECT_TRUE(pumpMainUntil([&] { return answered == 1; }));
    EXPECT_EQ(got, nullptr);
    // Moves past the whole time-out. A timer that still held the completion would raise the count
    // to 2.
    m_clock->advance(VEZDataManager::kResponseTimeOut);
    MainQueue::shared().drain();
    EXPECT_EQ(answered, 1);
}

// The full quote of data type 11 (11037, 293 bytes): 4 bytes, date at 10, time at 14, code at 18, then the
// report's fields, all zero here.
Bytes fullQuote(const std::string& code, int32_t date) {
    // The offsets count from the start of the frame: 6 + 4 = 10 for the date, 14 for the time, 18
    // for the code, which ends at 29. The remaining 293 - 29 = 264 bytes are the report's fields.
    return peers::FrameBuilder(11037)
        .bytes(Bytes(4, 0))
        .i32(date)
        .i32(93000)
        .fixedText(code, 11)
        .bytes(Bytes(293 - 29, 0))
        .build();
}

// Answers the items-data requests of the report refresh by their data type (int32 first in the body).
std::vector<Bytes> refreshReplies(const peers::MarketDataPeer::Frame& frame, int32_t quoteDate) {
    // The body starts behind length and type, so its first int32 is the data type. It has to be
    // read because the requests of a refresh share type 10006 and can't be told apart by that.
    ByteReader reader(frame.body);
    switch (reader.readInt32()) {
    // The same 56-byte body as marketState, with the two prices left at zero: 4 + 11 + 1 + 40.
    case 17:
        return {peers::FrameBuilder(11047)
                    .i32(kToday)
                    .fixedText("E00700", 11)
                    .u8('O')
                    .bytes(Bytes(40, 0))
                    .build()};
    case 9:
        return {zeroFrame(11025, 89 - 6)};
    case 11:
        // quoteDate is used here alone. The market state stays on kToday, so a test can move the
        // day in the full quote and nowhere else.
        return {fullQuote("E00700", quoteDate)};
    // No frames means the peer stays silent on an unexpected data type, so a refresh that depended
    // on it would not complete.
    default:
        return {};
    }
}

// Two screens ask for the same report within 3 s: one refresh, both completions get the stock's live report.
TEST_F(VEZDataManagerTest, TwoScreensAskingOneReportShareOneRefreshAndAnswer) {
    connect();
    holdModel({"E00700"});
    // A stock with finance data asks for no item properties.
    m_manager->getStockWithStockCode("E00700")->setFinanceData(std::make_shared<VEZ_FinanceDY>());
    // A scripted function is needed instead of one fixed reply, since three different requests
    // arrive under the same type.
    m_peer.respond(10006, [](const auto& frame) { return refreshReplies(frame, kToday); });
    std::vector<std::shared_ptr<ItemReport>> answers;
    // Both calls are made before the main queue is pumped, so the second comes in before the first
    // has been answered there.
    for (int i = 0; i < 2; ++i) {
        m_manager->requestItemReportDataWithStockCode(
            "E00700", std::make_shared<OlderSubscriber>(),
            [&](std::shared_ptr<ItemReport> report) { answers.push_back(report); });
    }
    EXPECT_TRUE(pumpMainUntil([&] { return answers.size() == 2; }));
    const auto live = m_manager->itemReportOfStockCode("E00700");
    // The pointers are compared, not the contents: both completions must hand over the very object
    // the model holds, not a copy of it.
    EXPECT_EQ(answers, (std::vector<std::shared_ptr<ItemReport>>{live, live}));
    // The zero quote carries no status, so this letter shows that the market-state reply was
    // applied to the live report.
    EXPECT_EQ(live->cMarketStates(), 'O');
    EXPECT_EQ(m_peer.frames(10006).size(), 3u) << "market state, long-term figures and full quote, once each";
    // The stock already has finance data, so no request of type 11032 goes out. Without that data
    // the refresh would have a further request to make, which the script does not answer.
    EXPECT_TRUE(m_peer.frames(11032).empty());
    m_clock->advance(VEZDataManager::kResponseTimeOut);
    MainQueue::shared().drain();
    EXPECT_EQ(answers.size(), 2u) << "the time-out finds nothing left";
}

// A full quote of a later day is not applied: the refresh answers with failure and the day change begins.
TEST_F(VEZDataManagerTest, AReportRefreshThatRevealsANewDayFails) {
    // Unlike the tests above, this one needs the stock to know its day: setToday gives 20261217,
    // and the full quote then comes dated 20261218.
    connect();
    holdModel({"E00700"});
    const auto stock = m_manager->getStockWithStockCode("E00700");
    stock->setFinanceData(std::make_shared<VEZ_FinanceDY>());
    stock->setToday(kToday);
    m_peer.respond(10006, [](const auto& frame) { return refreshReplies(frame, kToday + 1); });
    // Kept optional so that "not answered yet" differs from "answered false"; a plain bool
    // starting at false would pass without any callback.
    std::optional<bool> success;
    m_manager->m_synRequestItemReportWithStockCode("E00700", [&](bool ok) { success = ok; });
    EXPECT_TRUE(pumpMainUntil([&] { return success.has_value(); }));
    EXPECT_EQ(success, false);
    // The day change has already emptied the model by the time the failure is reported, so a
    // caller must look its stock up again instead of keeping the old pointer.
    EXPECT_EQ(m_manager->getStockWithStockCode("E00700"), nullptr);
}

// Callers may ask before any model is loaded and must be ready for null. Once loaded, repeated
// lookups give the same object, so a screen can hold on to the report and see it change.
TEST_F(VEZDataManagerTest, LookupsAnswerNullBeforeALoadAndTheLiveReportAfter) {
    EXPECT_EQ(m_manager->itemReportOfStockCode("E00700"), nullptr);
    holdModel({"E00700"});
    const auto report = m_manager->itemReportOfStockCode("E00700");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(m_manager->itemReportOfStockCode("E00700"), report);
    EXPECT_EQ(m_manager->itemReportOfStockCode(""), nullptr);
    EXPECT_EQ(m_manager->itemBaseInfoOfStockCode(""), nullptr);
}

TEST_F(VEZDataManagerTest, PreviousAndNextStocksFollowTheMarketsCodeOrder) {
    // The codes go in out of order, 941, 5, 700, so that neighbours taken from the order of
    // insertion would give wrong answers.
    holdModel({"E00941", "E00005", "E00700"});
    struct Case {
        const char* code;
        std::optional<std::string> previous;
        std::optional<std::string> next;
    };
    // The ends have one neighbour and do not wrap round: nothing precedes E00005 and nothing
    // follows E00941. An unknown code and an empty one have neither, rather than the nearest code.
    const Case cases[] = {
        {"E00700", "E00005", "E00941"},     {"E00005", std::nullopt, "E00700"},
        {"E00941", "E00700", std::nullopt}, {"E09999", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(m_manager->getPrevStockWithStockCode(c.code), c.previous);
        EXPECT_EQ(m_manager->getNextStockWithStockCode(c.code), c.next);
    }
}

// Only the type matters in this test; the second argument is null throughout.
TEST_F(VEZDataManagerTest, TickThrottleLetsOneTradeTickThroughPerThreeTenths) {
    struct Step {
        int advanceMs;
        int16_t type;
        bool through;
    };
    // On a running clock the ticks fall at 0, 200, 300, 301 and 602 ms. The gap must be more than
    // 300: 300 is held and 301 passes, and 602 is again 301 after the last one let through. The
    // refusals at 200 and 300 do not restart the interval. Types 11018 and 11012 pass between
    // ticks, while the unlisted 12345 is refused whatever the time.
    const Step steps[] = {
        {0, 11040, true}, {200, 11040, false}, {0, 11018, true},  {100, 11040, false},
        {1, 11040, true}, {0, 11012, true},    {0, 12345, false}, {301, 11040, true},
    };
    for (const auto& step : steps) {
        m_clock->advance(std::chrono::milliseconds(step.advanceMs));
        EXPECT_EQ(m_manager->isPushToUI(step.type, nullptr), step.through)
            << step.type << " +" << step.advanceMs;
    }
}

// --- Against the market-data peer over the legacy link

TEST_F(VEZDataManagerTest, EachRequestFamilySendsItsTypeAndHandsOverTheReply) {
    connect();
    struct Family {
        const char* name;
        int16_t requestType;
        // Not always the request type plus one: 30011 is answered by 30006, and 10006 by 11047 or
        // 11042 according to the data asked for.
        int16_t replyType;
        // Bytes of zeros behind the 6-byte header. 0 means that zeros will not do and a record
        // built for the reply type is sent instead.
        size_t replyBody;
        std::function<bool(VEZDataManager&)> call;
    };
    // An empty handle: these calls name no sender. The lambdas refer to it by reference, so it has
    // to live as long as the table.
    const std::weak_ptr<void> none;
    // Each row makes one synchronous call and reduces its result to "not null". To add a family,
    // give its two types and a body long enough for its parser, or a built record where zeros are
    // not enough.
    const Family families[] = {
        {"broker queue", 15049, 15050, 256,
         [&](VEZDataManager& m) {
             auto request = std::make_shared<VEZItemBrokersListRequest>();
             request->setItemCode("E00700");
             return m.synRequestItemBrokersList(request, none) != nullptr;
         }},
        {"page market state", 19007, 19008, 64,
         [&](VEZDataManager& m) {
             return m.requestQueryPageMarketInfo(std::make_shared<VEZQueryPageMarketStateRequest>(), none) !=
                    nullptr;
         }},
        {"warrant search", 18007, 18008, 256,
         [&](VEZDataManager& m) {
             return m.requestWarrantsSearch(std::make_shared<VEZ_WarrantSearch_Request>(), none) != nullptr;
         }},
        {"old custom blocks", 30062, 30063, 64,
         [&](VEZDataManager& m) {
             return m.requestUAP_DownloadCustomBlk(std::make_shared<RDSUAP_DownloadCustomBlkRequest>(),
                                                   none) != nullptr;
         }},
        {"index data", 13001, 13002, 64,
         [&](VEZDataManager& m) {
             return m.requestIndexDataEx(std::make_shared<REQUESTIndexDataEx>(), none) != nullptr;
         }},
        {"night-trade status", 10048, 10049, 64,
         [&](VEZDataManager& m) {
             return m.requestNightTradeStatus(std::make_shared<VEZ_NightTrade_Status_Request>(), none) !=
                    nullptr;
         }},
        {"combination series", 19030, 19031, 64,
         [&](VEZDataManager& m) {
             return m.requestComboSeries_QueryItems(std::make_shared<VEZ_ComboSeries_QueryItems_Request>(),
                                                    none) != nullptr;
         }},
        {"broker query", 12102, 12103, 64,
         [&](VEZDataManager& m) {
             return m.requestQueryBroker(std::make_shared<RDSSD_QueryBrokerRequest>(0), none) != nullptr;
         }},
        {"broker trade today", 12108, 12109, 64,
         [&](VEZDataManager& m) {
             return m.requestQueryBrokerTradeToday(std::make_shared<VEZBrokerTradeTodayRequest>(), none) !=
                    nullptr;
         }},
        {"broker all items", 12110, 12111, 0,
         [&](VEZDataManager& m) {
             return m.requestQueryBrokerAllItems(std::make_shared<RDSSD_QueryBrokerAllItemsRequest>(),
                                                 none) != nullptr;
         }},
        {"page snapshot", 18001, 18002, 80,
         [&](VEZDataManager& m) {
             return m.requestQueryPageSnapShot(std::make_shared<VEZQueryPageSnapShotRequest>(), none) !=
                    nullptr;
         }},
        {"index contribution", 12122, 12123, 64,
         [&](VEZDataManager& m) {
             auto request = std::make_shared<VEZ_QueryIndexContribution_Ext_Request>();
             request->setStockCode("EHSI");
             return m.requestQueryIndexContributionExt(request, none) != nullptr;
         }},
        {"A+H page", 19035, 19036, 64,
         [&](VEZDataManager& m) {
             return m.requestPageSnapShotAH(std::make_shared<VEZQueryPageSnapShotAHNewRequest>(), none) !=
                    nullptr;
         }},
        {"combination snapshot", 19032, 19033, 256,
         [&](VEZDataManager& m) {
             return m.requestComboSeries_QueryItemSnapshot(
                        std::make_shared<VEZ_ComboSeries_QueryItemSnapshot_Request>(), none) != nullptr;
         }},
        {"market state", 10006, 11047, 0,
         [&](VEZDataManager& m) { return m.requestMarketStateWithStockCode("E00700", none) != nullptr; }},
        {"night-trade record", 10006, 11042, 64,
         [&](VEZDataManager& m) { return m.requestNightTradeDataWithStockCode("E00700", none) != nullptr; }},
        {"password change", 30011, 30006, 64,
         [&](VEZDataManager& m) {
             return m.requestChangePassword(std::make_shared<VEZChangePasswordRequest>()) != nullptr;
         }},
        {"relation setting", 30084, 30085, 64,
         [&](VEZDataManager& m) {
             return m.request_RelationSetting(VEZ_RelationSetting_Request::requestWithOperate(1, "B01", "u1"),
                                              none) != nullptr;
         }},
    };
    // The families share one link, so the log and the script are emptied each round. Two rows use
    // type 10006, and a script left from the first would answer the second with a market state.
    for (const auto& family : families) {
        SCOPED_TRACE(family.name);
        m_peer.clearLog();
        m_peer.clearScript();
        // A body length of 0 leads to the second choice: reply type 11047 gets a market state for
        // E00700, and the one other such row, 12111, gets the broker ranking. A new row with 0
        // needs its own branch here.
        m_peer.reply(family.requestType, family.replyBody ? zeroFrame(family.replyType, family.replyBody)
                                         : family.replyType == 11047 ? marketState("E00700")
                                                                     : brokerRanking());
        EXPECT_TRUE(blocking<bool>([&] { return family.call(*m_manager); })) << "parsed reply handed over";
        // Counted by type because other traffic may share the link; a repeated send would show as
        // 2.
        EXPECT_EQ(m_peer.frames(family.requestType).size(), 1u) << "one request of the family's type";
    }
}

// The asynchronous members answer on the main queue, once each.
TEST_F(VEZDataManagerTest, EachAsynchronousFamilyAnswersItsCompletionOnce) {
    connect();
    holdModel({"E00700"});
    struct Family {
        const char* name;
        int16_t requestType;
        // The finished frame, unlike the table of the synchronous calls, which holds a type and a
        // length.
        Bytes reply;
        // The completions take different reply types, so each row turns its own into one bool,
        // true for a reply that is not null. That lets one loop check them all.
        std::function<void(VEZDataManager&, std::function<void(bool)>)> call;
    };
    const std::weak_ptr<void> none;
    const Family families[] = {
        {"broker queue", 15049, zeroFrame(15050, 256),
         [&](VEZDataManager& m, std::function<void(bool)> done) {
             // `done` is captured by value: the completion runs after this lambda has returned,
             // when its parameter no longer exists.
             m.asynRequestItemBrokersList(std::make_shared<VEZItemBrokersListRequest>(), none,
                                          [done](auto reply) { done(reply != nullptr); });
         }},
        {"password change", 30011, zeroFrame(30006, 64),
         [&](VEZDataManager& m, std::function<void(bool)> done) {
             m.requestChangePassword(std::make_shared<VEZChangePasswordRequest>(),
                                     [done](auto reply) { done(reply != nullptr); });
         }},
        {"relation setting", 30084, zeroFrame(30085, 64),
         [&](VEZDataManager& m, std::function<void(bool)> done) {
             m.request_RelationSetting(VEZ_RelationSetting_Request::requestWithOperate(1, "B01", "u1"), none,
                                       [done](auto reply) { done(reply != nullptr); });
         }},
        {"night-trade status", 10048, zeroFrame(10049, 64),
         [&](VEZDataManager& m, std::function<void(bool)> done) {
             m.requestNightTradeStatus(std::make_shared<VEZ_NightTrade_Status_Request>(), none,
                                       [done](auto reply) { done(reply != nullptr); });
         }},
        {"page snapshot", 18001, zeroFrame(18002, 80),
         [&](VEZDataManager& m, std::function<void(bool)> done) {
             m.requestQueryPageSnapShot(std::make_shared<VEZQueryPageSnapShotRequest>(), none,
                                        [done](auto reply) { done(reply != nullptr); });
         }},
        {"light item report", 18001, zeroFrame(18002, 80),
         [&](VEZDataManager& m, std::function<void(bool)> done) {
             // Travels as a page snapshot, with the same types 18001 and 18002 as the row above.
             // The completion gets an item report made from that reply, not the reply itself.
             m.requestLightItemReportWithStockCode("E00700", none,
                                                   [done](auto report) { done(report != nullptr); });
         }},
        {"market state", 10006, marketState("E00700"),
         [&](VEZDataManager& m, std::function<void(bool)> done) {
             m.requestMarketStateWithStockCode("E00700", none,
                                               [done](auto reply) { done(reply != nullptr); });
         }},
        {"minute bars", 11000, minuteBars("E00700"),
         [&](VEZDataManager& m, std::function<void(bool)> done) {
             auto request = std::make_shared<VEZItemHisDataMinuteRequest>();
             request->setItemCode("E00700");
             // The bar requests are given an object as sender where the other rows pass the empty
             // handle. What the object is makes no difference here, so an int serves.
             m.requestItemHisDataMinute(request, std::make_shared<int>(1),
                                        [done](auto reply) { done(reply != nullptr); });
         }},
        {"day bars", 11002, dayBars("E00700"),
         [&](VEZDataManager& m, std::function<void(bool)> done) {
             auto request = std::make_shared<VEZItemHisDataDayRequest>();
             request->setItemCode("E00700");
             m.requestItemHisDataDay(request, std::make_shared<int>(1),
                                     [done](auto reply) { done(reply != nullptr); });
         }},
    };
    for (const auto& family : families) {
        SCOPED_TRACE(family.name);
        m_peer.clearLog();
        m_peer.clearScript();
        m_peer.reply(family.requestType, family.reply);
        // Made afresh for each family, since the expected list is compared whole.
        std::vector<bool> answers;
        family.call(*m_manager, [&answers](bool parsed) { answers.push_back(parsed); });
        EXPECT_TRUE(pumpMainUntil([&] { return !answers.empty(); }));
        // The pump stops at the first answer. Draining afterwards brings out a second one already
        // queued, which would make the list longer than {true}.
        MainQueue::shared().drain();
        EXPECT_EQ(answers, (std::vector<bool>{true}));
        EXPECT_EQ(m_peer.frames(family.requestType).size(), 1u);
    }
}

// The older charting calls answer nothing and send nothing, with or without the stock in the model.
TEST_F(VEZDataManagerTest, TheOlderChartingCallsSendNothingAndNeverComplete) {
    connect();
    holdModel({"E00700"});
    // Drops whatever connecting sent, so that the total over all types checked at the end counts
    // from here.
    m_peer.clearLog();
    int completions = 0;
    const auto count = [&completions](const std::optional<CHistoryFile::Bars>&) { ++completions; };
    const auto sender = std::make_shared<int>(1);
    // A code in the model, one that is not, and an empty one: the outcome must not depend on
    // finding the stock.
    for (const std::string code : {"E00700", "E99999", ""}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(m_manager->getItemChartingWithStockCode(code, 1, 0, sender, count));
        EXPECT_FALSE(m_manager->getItemChartingMinutesWithStockCode(code, 5, 0, sender, count));
        EXPECT_FALSE(m_manager->getMultipleFSDataWithStockCode(code, 5, sender, count));
        EXPECT_FALSE(m_manager->getHistoryOpenTimeWithStockCode(code, 20261218));
    }
    // A later request's answer: whatever the calls had sent reached the peer before it, and a completion
    // they queued ran before its own.
    m_peer.reply(10006, marketState("E00700"));
    bool answered = false;
    m_manager->requestMarketStateWithStockCode("E00700", std::weak_ptr<void>(),
                                               [&answered](auto reply) { answered = reply != nullptr; });
    ASSERT_TRUE(pumpMainUntil([&] { return answered; }));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(m_peer.frames().size(), 1u) << "nothing but the later request went out";
    EXPECT_EQ(m_peer.frames(10006).size(), 1u);
}

// The service is created on demand, so callers may ask for it freely: they share one instance and
// any state it holds.
TEST_F(VEZDataManagerTest, TheClickQuoteServiceIsMadeOnceAndKept) {
    const auto first = m_manager->brokerRelated();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_manager->brokerRelated(), first);
}

// Two senders ask for the same minute bars while the first request waits: one request goes out and both are
// answered by its reply; day bars of the same code are asked for apart.
TEST_F(VEZDataManagerTest, HistoryBarRequestsMergeBySenderOperationAndCode) {
    connect();
    // The peer still records what it receives but holds back its answers. The first request is
    // therefore still open when the later ones are made, which merging requires.
    m_peer.setStalled(true);
    std::vector<std::string> answers;
    const auto ask = [&](std::shared_ptr<void> sender, const std::string& name) {
        auto request = std::make_shared<VEZItemHisDataMinuteRequest>();
        request->setItemCode("E00700");
        m_manager->requestItemHisDataMinute(request, std::move(sender), [&answers, name](auto reply) {
            answers.push_back(name + (reply ? ":reply" : ":null"));
        });
    };
    const auto a = std::make_shared<int>(1);
    const auto b = std::make_shared<int>(2);
    ask(a, "a");
    ask(b, "b");
    // Same sender, operation and code as the first call, so it adds nothing. The completion given
    // first is the one kept: "a again" never appears among the answers.
    ask(a, "a again");
    auto day = std::make_shared<VEZItemHisDataDayRequest>();
    day->setItemCode("E00700");
    // Shares the sender and the code but not the operation, so it gets its own handle and its own
    // request. It has a handle even though the completion is null.
    m_manager->requestItemHisDataDay(day, a, nullptr);
    EXPECT_TRUE(m_peer.waitForFrames(11000, 1, kEventWait));
    EXPECT_TRUE(m_peer.waitForFrames(11002, 1, kEventWait));
    // Three handles from four calls: minute bars for a, minute bars for b, day bars for a.
    EXPECT_EQ(m_manager->dispatchManager()->handleCount(), 3u);
    m_peer.setStalled(false);
    // One reply pushed by hand answers both waiting senders. The day request stays open, as minute
    // bars must not complete it.
    m_peer.pushToAll(minuteBars("E00700"));
    EXPECT_TRUE(pumpMainUntil([&] { return answers.size() == 2; }));
    MainQueue::shared().drain();
    EXPECT_EQ(answers, (std::vector<std::string>{"a:reply", "b:reply"}));
    EXPECT_EQ(m_peer.frames(11000).size(), 1u);
}

// The items-data requests the manager builds itself go out as the layout says: length 25, type 10006, the
// data type, one code, the code in an 11-byte field.
TEST_F(VEZDataManagerTest, TheItemsDataRequestsCarryTheirDataTypeAndTheOneCode) {
    connect();
    m_peer.reply(10006, marketState("E00700"));
    // The result is not checked here; the call is made for the bytes it sends, which are compared
    // below.
    blocking<bool>([&] { return m_manager->requestMarketStateWithStockCode("E00700", {}) != nullptr; });
    // Both requests go out as type 10006, so the market-state reply must be withdrawn before the
    // night-trade one is scripted.
    m_peer.clearScript();
    m_peer.reply(10006, zeroFrame(11042, 64));
    blocking<bool>([&] { return m_manager->requestNightTradeDataWithStockCode("E00700", {}) != nullptr; });
    // Numbers are written low byte first: 19000000 is 25, which is 4 + 2 + 4 + 4 + 11, and 1627 is
    // 10006. The two frames differ in the data type alone, 17 (11) for the market state and 15
    // (0f) for the night-trade record.
    EXPECT_EQ(wiresOf(10006), (std::vector<std::string>{
                                  "19000000162711000000010000004530303730300000000000",
                                  "1900000016270f000000010000004530303730300000000000",
                              }));
}

// The manager counts subscribers per code. Four calls give two frames: b's arrival and a's
// departure leave the count above zero and send nothing.
TEST_F(VEZDataManagerTest, GenericChannelPairOpensForFirstAndClosesAfterLast) {
    connect();
    holdModel({"E00700"});
    const auto a = std::make_shared<OlderSubscriber>();
    const auto b = std::make_shared<OlderSubscriber>();
    // After the code come the action, 1 to open and 0 to close, and the channel number. The caller
    // supplies both messages, and the manager decides whether they are sent.
    const auto open = std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>("E00700", 1, 8);
    const auto close = std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>("E00700", 0, 8);
    m_manager->subscribeWithStockCode("E00700", a, open);
    m_manager->subscribeWithStockCode("E00700", b, open);
    m_manager->unSubscribeWithStockCode("E00700", a, close);
    // Waiting here makes sure the open has arrived before the close is asked for, which fixes the
    // order in the peer's log.
    EXPECT_TRUE(m_peer.waitForFrames(11005, 1, kEventWait));
    m_manager->unSubscribeWithStockCode("E00700", b, close);
    EXPECT_TRUE(m_peer.waitForFrames(11005, 2, kEventWait));
    // Length 22, type 11005, the code in 11 bytes, the action, the channel.
    EXPECT_EQ(wiresOf(11005), (std::vector<std::string>{
                                  "16000000fd2a45303037303000000000000108000000",
                                  "16000000fd2a45303037303000000000000008000000",
                              }));
}

// "<open|close>:<channel>:<code>" of each channel request the peer received, in order.
std::vector<std::string> channelsOf(const peers::MarketDataPeer& peer) {
    // Turns the 16-byte body, code, action and channel, into text such as "open:8:E00700", so that
    // a failed comparison can be read without decoding bytes.
    std::vector<std::string> seen;
    for (const auto& frame : peer.frames(11005)) {
        ByteReader reader(frame.body);
        // The code's field is 11 bytes wide and padded with zeros. The bounded length stops at the
        // first zero, or at 11 if the code fills the field and no zero follows.
        const std::string code(reinterpret_cast<const char*>(frame.body.data()),
                               strnlen(reinterpret_cast<const char*>(frame.body.data()), 11));
        reader.skip(11);
        const int8_t action = reader.readInt8();
        const int32_t channel = reader.readInt32();
        seen.push_back(std::string(action ? "open:" : "close:") + std::to_string(channel) + ":" + code);
    }
    return seen;
}

// Runs one scenario step by step on a single manager. The steps build on each other, so reordering
// or removing one changes what the later ones must expect.
TEST_F(VEZDataManagerTest, SubscriptionsOpenFirstCloseAfterLastIfRightsAllow) {
    connect();
    holdModel({"E00700", "E00005"});
    // Denies E00005 alone. The second argument plays no part in this rule.
    m_manager->setChannelPermission(
        [](const std::string& code, const std::string&) { return code != "E00005"; });
    const auto a = std::make_shared<OlderSubscriber>();
    const auto b = std::make_shared<OlderSubscriber>();
    // One stock is watched through all the steps, also those that act on another code.
    const auto stock = m_manager->getStockWithStockCode("E00700");
    enum class Op { reg, unreg, brokers, unbrokers };
    struct Step {
        const char* what;
        Op op;
        std::shared_ptr<OlderSubscriber> sender;
        const char* code;
        std::vector<std::string> channels;  // all channel requests sent so far
        // The state of E00700, not of the step's own code. It is false in the E00005 step because
        // E00700 has lost its last registration by then, and the broker queue does not set it
        // either.
        bool registered;
    };
    // Full registration uses channel 8 and the broker queue channel 2. Each is counted apart, so
    // the queue opens and closes while nobody is fully registered.
    const Step steps[] = {
        {"first full registration", Op::reg, a, "E00700", {"open:8:E00700"}, true},
        {"second full registration", Op::reg, b, "E00700", {"open:8:E00700"}, true},
        {"first leaves", Op::unreg, a, "E00700", {"open:8:E00700"}, true},
        {"last leaves", Op::unreg, b, "E00700", {"open:8:E00700", "close:8:E00700"}, false},
        {"no rights: counted, not sent", Op::reg, a, "E00005", {"open:8:E00700", "close:8:E00700"}, false},
        {"broker queue of a Hong Kong code",
         Op::brokers,
         a,
         "E00700",
         {"open:8:E00700", "close:8:E00700", "open:2:E00700"},
         false},
        {"a US code has no broker queue",
         Op::brokers,
         a,
         "NAAPL",
         {"open:8:E00700", "close:8:E00700", "open:2:E00700"},
         false},
        {"broker queue left",
         Op::unbrokers,
         a,
         "E00700",
         {"open:8:E00700", "close:8:E00700", "open:2:E00700", "close:2:E00700"},
         false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        switch (step.op) {
        case Op::reg:
            m_manager->registerObjectsWithStockCode(step.code, step.sender);
            break;
        case Op::unreg:
            m_manager->unRegisterObjectsWithStockCode(step.code, step.sender);
            break;
        case Op::brokers:
            m_manager->subscribeBrokerListWithStockCode(step.code, step.sender);
            break;
        case Op::unbrokers:
            m_manager->unsubscribeBrokerListWithStockCode(step.code, step.sender);
            break;
        }
        // For a step that sends nothing the wait ends at once. A stray request that arrives a
        // little later is still caught, because the lists are cumulative and the next step
        // compares the whole log.
        EXPECT_TRUE(waitUntil([&] { return channelsOf(m_peer).size() >= step.channels.size(); }));
        EXPECT_EQ(channelsOf(m_peer), step.channels);
        EXPECT_EQ(stock->isRegisted(), step.registered);
    }
    // Subscriber a registered for E00700 once. Its other registration was for E00005, which is
    // noted under its own code.
    EXPECT_EQ(a->count("L10:E00700"), 1u) << "the cached report at registration";
    EXPECT_TRUE(m_peer.waitForFrames(15049, 1, kEventWait));
    EXPECT_EQ(m_peer.frames(15049).size(), 1u) << "the broker queue asked for once, for the Hong Kong code";
}

// Follows pushes from the peer to the subscribers' callbacks, with two listeners on one code and a
// third on another.
TEST_F(VEZDataManagerTest, PushReachesEachSubscriberOnceTickThrottleHoldsRest) {
    connect();
    holdModel({"E00700", "E00005"});
    const auto a = std::make_shared<OlderSubscriber>();
    const auto b = std::make_shared<OlderSubscriber>();
    const auto other = std::make_shared<OlderSubscriber>();
    // Both subscribers of E00700 pass the same open request; the code in it matches the one they
    // subscribe to.
    const auto channel = std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>("E00700", 1, 8);
    m_manager->subscribeWithStockCode("E00700", a, channel);
    m_manager->subscribeWithStockCode("E00700", b, channel);
    m_manager->subscribeWithStockCode("E00005", other,
                                      std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>("E00005", 1, 8));

    m_peer.pushToAll(bidAsk1("E00700", 350.2f));
    EXPECT_TRUE(pumpMainUntil([&] { return a->count("L1:E00700") == 1 && b->count("L1:E00700") == 1; }));
    // The exact list also shows that subscribing alone told the screen nothing: both entries were
    // caused by the one quote.
    EXPECT_EQ(a->heard(), (std::vector<std::string>{"L10:E00700", "L1:E00700"}))
        << "report first, then the frame";

    const auto stock = m_manager->getStockWithStockCode("E00700");
    // The throttle reads the clock once the tick is applied: the clock moves only after a frame pushed behind
    // the tick has reached the screens, since pushes are handled in arrival order.
    const auto pushTick = [&](uint16_t id) {
        // Taken before the push, so the follow-up quote is recognised by the count going up by
        // one. The bid is derived from the count too, which makes each follow-up differ from the
        // one before.
        const size_t quotes = a->count("L1:E00700");
        m_peer.pushToAll(tickPush("E00700", id));
        m_peer.pushToAll(bidAsk1("E00700", 351.0f + static_cast<float>(quotes)));
        EXPECT_TRUE(pumpMainUntil([&] { return a->count("L1:E00700") == quotes + 1; }));
        // Works because the ids run from 1 without gaps, so the number of stored ticks equals the
        // last id. The second push of 3 must leave the size at 3.
        EXPECT_EQ(stock->getTickData().size(), id) << "tick " << id << " applied";
    };
    // Tick 1 passes at 0 ms, tick 2 is held at 200, and tick 3 passes at 400, which is more than
    // 300 after tick 1. The model gets all three; the throttle only limits what the screens hear.
    pushTick(1);
    m_clock->advance(std::chrono::milliseconds(200));
    pushTick(2);  // applied, held back from the screens
    m_clock->advance(std::chrono::milliseconds(200));
    pushTick(3);
    pushTick(3);  // a repeated id changes nothing and tells nobody
    EXPECT_TRUE(
        pumpMainUntil([&] { return a->count("tick3:E00700") == 1 && b->count("tick3:E00700") == 1; }));
    // The wait above ends with the expected callbacks. The drain lets any surplus ones run too, so
    // that the exact counts mean something.
    MainQueue::shared().drain();
    for (const auto& subscriber : {a, b}) {
        EXPECT_EQ(subscriber->count("tick1:E00700"), 1u);
        EXPECT_EQ(subscriber->count("tick2:E00700"), 0u);
        EXPECT_EQ(subscriber->count("tick3:E00700"), 1u);
        // The tick list follows each tick let through, ticks 1 and 3, so it is held back together
        // with tick 2.
        EXPECT_EQ(subscriber->count("ticks:E00700"), 2u);
    }
    EXPECT_TRUE(other->heard().empty()) << "nothing of another code";
}

// Seen through the link, a push dated after the day already known empties both the model and the
// subscriptions, so screens have to subscribe again after a day change.
TEST_F(VEZDataManagerTest, AFrameOfALaterDayIsDroppedAndEmptiesTheModel) {
    connect();
    holdModel({"E00700"});
    const auto a = std::make_shared<OlderSubscriber>();
    m_manager->subscribeWithStockCode("E00700", a,
                                      std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>("E00700", 1, 8));
    m_peer.pushToAll(bidAsk1("E00700", 350.2f));
    // Shows that the subscription works and that a quote of kToday has been handled before the
    // later date arrives.
    EXPECT_TRUE(pumpMainUntil([&] { return a->count("L1:E00700") == 1; }));
    m_peer.pushToAll(bidAsk1("E00700", 351.0f, kToday + 1));
    // The model is swapped before the dispatchers are cleared: wait for the whole clean, not its first step.
    EXPECT_TRUE(waitUntil([&] {
        return m_manager->getStockWithStockCode("E00700") == nullptr &&
               m_manager->dispatchManager()->dispatchObjectCount() == 0u;
    }));
}

// A later day's frame posts the warning on the main queue and opens the reset window half a second after.
TEST_F(VEZDataManagerTest, ADayChangeWarnsThenOpensTheResetWindowHalfASecondLater) {
    // The test keeps the centre and builds a new manager on it, because the one made in SetUp
    // posts to a centre that can't be observed from here.
    const auto center = NotificationCenter::create();
    m_manager = VEZDataManager::create(m_proxy, m_clock, center);
    holdModel({"E00700"});
    std::vector<std::string> events;
    auto token = center->addObserver(std::string(kNotificationWillResetSystem),
                                     [&](const Notification&) { events.push_back("will reset"); });
    m_manager->setShowResetWindow([&] { events.push_back("reset window"); });
    // The handler is called directly, so no link is needed. The checks that follow then meet a
    // stock that has already had a frame of kToday.
    m_manager->onReceiveTTFRAME_DATA_BID_ASK_1(bidAsk1("E00700", 350.0f));
    EXPECT_FALSE(m_manager->checkOtherDayWithTime(0, 0, "E00700")) << "a frame dated 0 is no day change";
    EXPECT_FALSE(m_manager->checkOtherDayWithTime(0, kToday, "E00700")) << "the same day";
    // One day on, 20261218, is enough. The true result tells the handler to drop its frame instead
    // of applying it.
    EXPECT_TRUE(m_manager->checkOtherDayWithTime(0, kToday + 1, "E00700"));
    EXPECT_EQ(m_manager->getStockWithStockCode("E00700"), nullptr) << "emptied at once";
    // Waiting for exactly one event shows that the warning comes alone, with the window still to
    // follow. The test does not advance m_clock for that; pumping the main queue brings the second
    // event.
    EXPECT_TRUE(pumpMainUntil([&] { return events.size() == 1; }));
    EXPECT_EQ(events, (std::vector<std::string>{"will reset"}));
    EXPECT_TRUE(pumpMainUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events.back(), "reset window");
}

// The developer console's switch makes the next float frame start a day change instead of being applied.
TEST_F(VEZDataManagerTest, TheSimulateSwitchTurnsTheNextFloatFrameIntoADayChange) {
    holdModel({"E00700"});
    // Takes the pause out of the simulated change so that the test does not have to sit through
    // it.
    m_manager->setSimulatedDayPause(std::chrono::milliseconds(0));
    std::vector<std::string> events;
    m_manager->setShowResetWindow([&] { events.push_back("reset window"); });
    // The switch is set through a static function, so it belongs to no one manager. It has to be
    // used up here, or it could still be set when a later test handles a float frame.
    KQCacheManager::setSimulateOtherDayPending(true);
    // Dated kToday, so the day change that follows can only come from the switch and not from the
    // date.
    const auto floatFrame =
        peers::FrameBuilder(11007).i32(kToday).i32(93000).fixedText("E00700", 11).i16(1).f32(351.0f).build();
    m_manager->onReceiveTTFRAME_DATA_FLOAT(floatFrame);
    // Taking the switch reads it and resets it. False here means the handler has already consumed
    // it, so the next float frame is handled normally.
    EXPECT_FALSE(KQCacheManager::takeSimulateOtherDayPending()) << "the switch is cleared";
    EXPECT_TRUE(pumpMainUntil([&] { return !events.empty(); }));
    EXPECT_EQ(m_manager->getStockWithStockCode("E00700"), nullptr);
}

// Before a model is loaded the notice is dropped, not saved up: a single name arrives at the end,
// although the file was reported twice.
TEST_F(VEZDataManagerTest, AReplacedFileIsAnnouncedOnlyOnceMarketsAreBuilt) {
    const auto center = NotificationCenter::create();
    m_manager = VEZDataManager::create(m_proxy, m_clock, center);
    std::vector<std::string> names;
    auto token = center->addObserver(std::string(kNotificationFileHasChanged), [&](const Notification& n) {
        // A missing key gives an empty string, which would fail the comparison below rather than
        // throw inside the observer.
        names.push_back(n.userInfo.value("fileName", std::string()));
    });
    m_manager->onReceiveFileChanged("Darkpool.ini");
    // Anything posted by the first call would run now, so the empty list shows that nothing was
    // queued.
    MainQueue::shared().drain();
    EXPECT_TRUE(names.empty());
    holdModel({"E00700"});
    m_manager->onReceiveFileChanged("Darkpool.ini");
    EXPECT_TRUE(pumpMainUntil([&] { return !names.empty(); }));
    EXPECT_EQ(names, (std::vector<std::string>{"Darkpool.ini"}));
}

// Each case sweeps the same tree, a.txt, sub/b.txt and sub/deeper/c.txt, and compares the files
// that remain. The folder is built anew each time because the sweep deletes for good.
TEST(VEZDataManagerSweepTest, FilesOffTheKeepListGoAndEmptiedFoldersWithThem) {
    struct Case {
        const char* name;
        std::vector<std::string> keep;  // relative to the swept folder
        std::vector<std::string> left;
    };
    // The keep list is matched as text: "a.txt/" does not equal the path of a.txt, so that file
    // goes. Callers must give paths exactly as the sweep forms them, without a separator at the
    // end.
    const Case cases[] = {
        {"only file kept", {"a.txt"}, {"a.txt"}},
        {"nothing kept", {}, {}},
        {"a kept file keeps its folder", {"sub/b.txt"}, {"sub/b.txt"}},
        {"a trailing separator protects nothing", {"a.txt/"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        const auto swept = root.path() / "swept";
        writeFile(swept / "a.txt", "a");
        writeFile(swept / "sub" / "b.txt", "b");
        writeFile(swept / "sub" / "deeper" / "c.txt", "c");
        // The list takes full paths, so the swept folder is put in front of each relative name.
        std::vector<std::string> keep;
        for (const auto& path : c.keep)
            keep.push_back(swept.string() + "/" + path);
        VEZDataManager::removeRedundantFileWithPath(swept.string(), keep);
        std::vector<std::string> left;
        // When everything is swept the folder itself is gone. With an error code the iterator
        // reports that and the loop does not run, where the plain constructor would throw.
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(swept, error);
             !error && it != std::filesystem::recursive_directory_iterator(); ++it) {
            if (it->is_regular_file())
                left.push_back(std::filesystem::relative(it->path(), swept).string());
        }
        // Compared without sorting: directory order is unspecified, but no case leaves more than
        // one file.
        EXPECT_EQ(left, c.left);
        // The sweep removes the starting folder too once it is empty, so callers can't count on it
        // being there afterwards.
        EXPECT_EQ(std::filesystem::exists(swept), !c.left.empty());
    }
}

// Each call registers its listener for a single record and writes its own request. The peer has no
// reply scripted, so the records come from the two pushes alone.
TEST_F(VEZDataManagerTest, ANightTradeRecordReachesItsOneShotListenersOnce) {
    connect();
    holdModel({"E00700"});
    const auto a = std::make_shared<OlderSubscriber>();
    const auto b = std::make_shared<OlderSubscriber>();
    m_manager->asynRequestNightTradeDataWithStockCode("E00700", a);
    m_manager->asynRequestNightTradeDataWithStockCode("E00700", b);
    EXPECT_TRUE(m_peer.waitForFrames(10006, 2, kEventWait)) << "no channel holds 11042: both write";
    // Date, 16-bit time, code[11], then six prices and a tick count: 51 bytes.
    const auto record =
        peers::FrameBuilder(11042).i32(kToday).u16(0).fixedText("E00700", 11).bytes(Bytes(28, 0)).build();
    // The second, identical record finds the listeners already gone. If they had stayed, the
    // counts would reach 2.
    m_peer.pushToAll(record);
    m_peer.pushToAll(record);
    EXPECT_TRUE(pumpMainUntil([&] { return a->count("response") == 1 && b->count("response") == 1; }));
    MainQueue::shared().drain();
    EXPECT_EQ(a->count("response"), 1u);
    // The record is also kept on the stock, where it can be read after the listeners are gone.
    EXPECT_NE(m_manager->getStockWithStockCode("E00700")->nightTradeData(), nullptr);
}

}  // namespace
}  // namespace kq::test

namespace kq::test {
namespace {

// Makes the reader's callback into a return value by pumping the main queue until it has been
// called.
std::optional<VEZDataManager::BlockTree> readSectors(const std::filesystem::path& folder) {
    // Two layers keep two answers apart: the outer one is empty until the callback runs, the inner
    // one is the callback's own result. Storing a null tree still fills the outer layer, so the
    // wait ends.
    std::optional<std::optional<VEZDataManager::BlockTree>> answer;
    VEZDataManager::readBlockFileAtPath(
        folder.string(), [&](std::optional<VEZDataManager::BlockTree> tree) { answer = tree; });
    EXPECT_TRUE(pumpMainUntil([&] { return answer.has_value(); }));
    // Null is returned for a missing answer as well as for a null tree, but the first has already
    // failed the expectation above.
    return answer ? *answer : std::nullopt;
}

TEST(VEZDataManagerSectorsTest, ReadableFolderIsANodeNamedByUpperCasedClassFile) {
    TempDir root;
    // The section name is the folder's name and its gb value the title: hsind becomes "HANG SENG".
    // UsGroup has no section here and still gets its name, 美股.
    writeFile(root.path() / "class.ini", "[hsind]\r\ngb=Hang Seng\r\n");
    writeFile(root.path() / "UsGroup" / "block.ini", "[BLOCK]\r\n");
    writeFile(root.path() / "hsind" / "block.ini", "[BLOCK]\r\n");
    // A plain file beside the folders must not become a node.
    writeFile(root.path() / "blocks.dir", "");
    // A folder without a block.ini. It is left out of the result and does not make the whole read
    // fail.
    std::filesystem::create_directories(root.path() / "unreadable");
    const auto tree = readSectors(root.path());
    ASSERT_TRUE(tree.has_value());
    std::vector<std::string> names;
    for (const auto& node : *tree)
        names.push_back(node->name());
    // Folders are listed in no fixed order. After sorting, the Latin name comes first because its
    // bytes are lower than those of the Chinese one.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"HANG SENG", "美股"}));
}

// Keeps apart "there is nothing to read", which is null, and "read, but no sectors", which is an
// empty list. Callers have to test for the first before using the second.
TEST(VEZDataManagerSectorsTest, NoClassFileGivesNullClassFileAloneEmptyList) {
    TempDir root;
    // Starts out holding an empty tree, so finding it null shows that the callback ran and passed
    // null. The main queue is not pumped before the check.
    std::optional<VEZDataManager::BlockTree> missing{VEZDataManager::BlockTree{}};
    VEZDataManager::readBlockFileAtPath(
        root.path().string(), [&](std::optional<VEZDataManager::BlockTree> tree) { missing = tree; });
    EXPECT_FALSE(missing.has_value()) << "answered at once, on the calling thread";
    // An empty class file is enough to make the folder count as readable; with no subfolders the
    // tree has no nodes.
    writeFile(root.path() / "class.ini", "");
    const auto tree = readSectors(root.path());
    ASSERT_TRUE(tree.has_value());
    EXPECT_TRUE(tree->empty());
}

}  // namespace
}  // namespace kq::test
