#include <gtest/gtest.h>

#include "fixtures/MoneyFlowFixtures.h"
#include "marketdata/messages/history/RDSMF_QueryMarketOLResponse.h"
#include "marketdata/messages/history/RDSMF_QueryMarketOL_EXTResponse.h"
#include "marketdata/messages/history/RDSMF_QueryMarketResponse.h"
#include "marketdata/messages/history/RDSMONEYFLOW_ITEM_HISTORYResponse.h"
#include "marketdata/messages/history/RDSUAP_DownloadCustomBlkResponse.h"
#include "marketdata/messages/history/VEZDownloadCustomBlkResponse.h"
#include "marketdata/messages/history/VEZMarketMF_OL.h"
#include "marketdata/messages/history/VEZMarketMF_OL_EXT.h"
#include "marketdata/messages/history/VEZUploadCustomBlkResponse.h"
#include "marketdata/messages/history/VEZ_MF_QueryMarketOL_Ext_Response.h"
#include "marketdata/messages/history/VEZ_QueryIndexContribution_Ext_Response.h"
#include "marketdata/messages/history/VEZ_QueryMarketMF_SUMResponse.h"
#include "support/TestSupport.h"
#include "support/TruncationSweep.h"

#include <string>
#include <vector>

namespace {

using kq::ByteView;
using kq::test::moneyflow::Frame;
namespace flow = kq::test::moneyflow;

using Parse = kq::test::ReplyParse;

bool uploadReply(ByteView data) {
    return kq::VEZUploadCustomBlkResponse::objectWithData(data) != nullptr;
}

bool accountReply(ByteView data) {
    const auto reply = kq::RDSUAP_DownloadCustomBlkResponse::objectWithData(data);
    if (reply && reply->portfoliosArr()) {
        // Every code but the last is followed by a separator within the text.
        EXPECT_LE(42 + reply->portfoliosArr()->size() - 1, data.size());
    }
    return reply != nullptr;
}

bool indexContribution(ByteView data) {
    const auto reply = kq::VEZ_QueryIndexContribution_Ext_Response::objectWithData(data);
    if (reply) {
        EXPECT_LE(19 + 19 * reply->contributions().size(), data.size());
    }
    return reply != nullptr;
}

bool intradayMoneyFlow(ByteView data) {
    const auto reply = kq::VEZ_MF_QueryMarketOL_Ext_Response::objectWithData(data);
    if (reply) {
        EXPECT_LE(19 + 34 * reply->moneyflows().size(), data.size());
    }
    return reply != nullptr;
}

bool moneyFlowSummary(ByteView data) {
    const auto reply = kq::VEZ_QueryMarketMF_SUMResponse::objectWithData(data);
    if (reply) {
        EXPECT_GE(data.size(), 51u);
    }
    return reply != nullptr;
}

bool itemMoneyFlowHistory(ByteView data) {
    const auto reply = kq::RDSMONEYFLOW_ITEM_HISTORYResponse::objectWithData(data);
    if (reply) {
        EXPECT_GE(data.size(), 119u);
        EXPECT_EQ(reply->moneyflows().size(), 3u);
    }
    return reply != nullptr;
}

bool consoleMarket(ByteView data) {
    const auto reply = kq::RDSMF_QueryMarketResponse::objectWithData(data);
    if (reply) {
        EXPECT_GE(data.size(), 66u);
    }
    return reply != nullptr;
}

bool consoleMarketList(ByteView data) {
    const auto reply = kq::RDSMF_QueryMarketOLResponse::objectWithData(data);
    if (reply) {
        EXPECT_LE(14 + 10 * reply->array().size(), data.size());
    }
    return reply != nullptr;
}

bool consolePerSecurityList(ByteView data) {
    bool made = false;
    for (const int32_t num : {-1, 0, 1, 2, 3, 0x7fffffff}) {
        const auto reply = kq::RDSMF_QueryMarketOL_EXTResponse::objectWithData(data, num);
        if (reply) {
            EXPECT_LE(14 + 38 * reply->array().size(), data.size());
        }
        made = made || (reply && num == 2);
    }
    kq::RDSMF_QueryMarketOL_EXTResponse::objectWithData(data);
    return made;
}

bool consoleRows(ByteView data) {
    const bool row = kq::VEZMarketMF_OL::objectWithData(data) != nullptr;
    const bool extRow = kq::VEZMarketMF_OL_EXT::objectWithData(data) != nullptr;
    EXPECT_TRUE(!row || data.size() >= 10);
    EXPECT_TRUE(!extRow || data.size() >= 34);
    return extRow;
}

bool downloadPacket(ByteView data) {
    kq::VEZDownloadCustomBlkResponse reply;
    const bool taken = reply.appendData(data);
    EXPECT_LE(reply.zxgArray().size(), taken ? 1u : 0u);
    return taken;
}

bool downloadPacketAfterBegin(ByteView data) {
    kq::VEZDownloadCustomBlkResponse reply;
    EXPECT_TRUE(reply.appendData(flow::kDownloadBegin2));
    const bool taken = reply.appendData(data);
    EXPECT_LE(reply.zxgArray().size(), taken ? 1u : 0u);
    return taken;
}

const std::vector<Parse>& everyParse() {
    static const std::vector<Parse> all = {
        uploadReply,       accountReply,      indexContribution,
        intradayMoneyFlow, moneyFlowSummary,  itemMoneyFlowHistory,
        consoleMarket,     consoleMarketList, consolePerSecurityList,
        consoleRows,       downloadPacket,    downloadPacketAfterBegin,
    };
    return all;
}

struct FlowFixture {
    const char* name;
    const Frame* frame;
    Parse own;
    // Below this size the fixture's own parse makes nothing.
    size_t shortestAccepted;
};

const std::vector<FlowFixture>& flowFixtures() {
    static const std::vector<FlowFixture> all = {
        // A short upload reply reads as zero-filled once its head is there.
        {"upload reply", &flow::kUploadReply, uploadReply, 6},
        {"download begin 2", &flow::kDownloadBegin2, downloadPacket, flow::kDownloadBegin2.size()},
        {"download begin 1", &flow::kDownloadBegin1, downloadPacket, flow::kDownloadBegin1.size()},
        {"download group", &flow::kDownloadGroupMyStock, downloadPacketAfterBegin,
         flow::kDownloadGroupMyStock.size()},
        {"download group no codes", &flow::kDownloadGroupNoCodes, downloadPacketAfterBegin,
         flow::kDownloadGroupNoCodes.size()},
        {"download group trailing comma", &flow::kDownloadGroupTrailingComma, downloadPacketAfterBegin,
         flow::kDownloadGroupTrailingComma.size()},
        {"account reply", &flow::kUapReply, accountReply, flow::kUapReply.size()},
        {"index contribution 2", &flow::kIndexContribution2, indexContribution,
         flow::kIndexContribution2.size()},
        {"index contribution 0", &flow::kIndexContribution0, indexContribution,
         flow::kIndexContribution0.size()},
        {"intraday money flow 2", &flow::kMarketOL2, intradayMoneyFlow, flow::kMarketOL2.size()},
        {"intraday money flow 0", &flow::kMarketOL0, intradayMoneyFlow, flow::kMarketOL0.size()},
        {"money-flow summary", &flow::kMarketSum, moneyFlowSummary, flow::kMarketSum.size()},
        {"item money-flow history", &flow::kItemHistory, itemMoneyFlowHistory, flow::kItemHistory.size()},
        {"console market", &flow::kQueryMarket, consoleMarket, flow::kQueryMarket.size()},
        {"console market list", &flow::kQueryMarketOL3, consoleMarketList, flow::kQueryMarketOL3.size()},
        {"console per-security list", &flow::kQueryMarketOLExt2, consolePerSecurityList,
         flow::kQueryMarketOLExt2.size()},
    };
    return all;
}

TEST(MoneyFlowTruncationTest, EveryPrefixGivesNothingOrASaneReply) {
    for (const auto& fixture : flowFixtures()) {
        SCOPED_TRACE(fixture.name);
        kq::test::sweepEveryPrefix(*fixture.frame, fixture.own, everyParse(), fixture.shortestAccepted);
    }
}

// A count or length field from the wire that promises more than the frame holds.
TEST(MoneyFlowTruncationTest, InflatedCountsGiveNothing) {
    kq::test::expectInflatedCountsGiveNothing({
        {"index members", &flow::kIndexContribution2, 17, {0xff, 0x7f}, indexContribution},
        {"intraday rows", &flow::kMarketOL2, 17, {0xff, 0x7f}, intradayMoneyFlow},
        {"console rows", &flow::kQueryMarketOL3, 6, {0xff, 0xff, 0xff, 0x7f}, consoleMarketList},
        {"account length", &flow::kUapReply, 0, {0xff, 0xff, 0xff, 0x7f}, accountReply},
        {"group length", &flow::kDownloadGroupMyStock, 0, {0xff, 0xff, 0xff, 0x7f}, downloadPacketAfterBegin},
        {"begin length", &flow::kDownloadBegin2, 0, {0xff, 0xff, 0xff, 0x7f}, downloadPacket},
    });
}

}  // namespace
