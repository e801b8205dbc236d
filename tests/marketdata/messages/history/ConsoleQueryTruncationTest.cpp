#include <gtest/gtest.h>

#include "fixtures/ConsoleQueryFixtures.h"
#include "marketdata/messages/history/MoneyFlowBlock.h"
#include "marketdata/messages/history/MoneyFlowItemHistory.h"
#include "marketdata/messages/history/RDSSD_QueryShareOwnerResponse.h"
#include "marketdata/messages/history/RDSSS_QueryShortSellingResponse.h"
#include "marketdata/messages/history/VEZQueryItem_FJ_Response.h"
#include "marketdata/messages/history/VEZQueryMFBlockResponse.h"

#include "support/TruncationSweep.h"

#include <vector>

namespace {

using kq::ByteView;
using kq::test::consolequery::Frame;
namespace fx = kq::test::consolequery;

using Parse = kq::test::ReplyParse;

bool priceLevels(ByteView data) {
    const auto reply = kq::VEZQueryItem_FJ_Response::objectWithData(data);
    if (reply) {
        EXPECT_LE(47 + 20 * reply->fj_rects().size(), data.size());
    }
    return reply != nullptr;
}

// Every kind: the one whose type the frame carries answers.
bool moneyFlowList(ByteView data) {
    bool made = false;
    for (int64_t kind = -1; kind <= 10; ++kind) {
        const auto reply = kq::VEZQueryMFBlockResponse::objectWithData(data, kind);
        if (!reply) {
            continue;
        }
        made = true;
        const size_t rows = reply->moneyFlowBlocks()           ? reply->moneyFlowBlocks()->size() * 59
                            : reply->moneyFlowItemHistory()    ? reply->moneyFlowItemHistory()->size() * 51
                            : reply->moneyFlowItemHistoryExt() ? reply->moneyFlowItemHistoryExt()->size() * 59
                                                               : 0;
        EXPECT_LE(17 + rows, data.size());
    }
    return made;
}

bool shortSelling(ByteView data) {
    const auto reply = kq::RDSSS_QueryShortSellingResponse::objectWithData(data);
    if (reply) {
        EXPECT_LE(30 + 49 * reply->arry().size(), data.size());
    }
    return reply != nullptr;
}

bool shareOwners(ByteView data) {
    const auto reply = kq::RDSSD_QueryShareOwnerResponse::objectWithData(data);
    if (reply) {
        EXPECT_LE(104 + 167 * reply->arry().size(), data.size());
    }
    return reply != nullptr;
}

bool rows(ByteView data) {
    kq::MoneyFlowItemHistory::objectWithData(data);
    kq::MoneyFlowItemHistoryExt::objectWithData(data);
    kq::RDSSHORTSELLINGResponse::objectWithData(data);
    kq::RDSSHAREOWNEREVENTResponse::objectWithData(data);
    return kq::MoneyFlowBlock::objectWithData(data) != nullptr;
}

const std::vector<Parse>& everyConsoleQueryParse() {
    static const std::vector<Parse> all = {priceLevels, moneyFlowList, shortSelling, shareOwners, rows};
    return all;
}

TEST(ConsoleQueryTruncationTest, EveryPrefixGivesNothingOrASaneReply) {
    struct Fixture {
        const char* name;
        const Frame* frame;
        Parse own;
    };
    const Fixture fixtures[] = {
        {"price levels 3", &fx::kPriceLevels3, priceLevels},
        {"price levels 0", &fx::kPriceLevels0, priceLevels},
        {"blocks 2", &fx::kMFBlocks2, moneyFlowList},
        {"runs 2", &fx::kMFHistory2, moneyFlowList},
        {"extended ranking 1", &fx::kMFHistoryExt1, moneyFlowList},
        {"short selling 2", &fx::kShortSelling2, shortSelling},
        {"short selling 0", &fx::kShortSelling0, shortSelling},
        {"share owners 1", &fx::kShareOwner1, shareOwners},
        {"share owners 0", &fx::kShareOwner0, shareOwners},
    };
    for (const auto& fixture : fixtures) {
        SCOPED_TRACE(fixture.name);
        kq::test::sweepEveryPrefix(*fixture.frame, fixture.own, everyConsoleQueryParse());
    }
}

// A count from the wire that promises more than the frame holds.
TEST(ConsoleQueryTruncationTest, InflatedCountsGiveNothing) {
    kq::test::expectInflatedCountsGiveNothing({
        {"price levels", &fx::kPriceLevels3, 43, {0xff, 0xff, 0xff, 0x7f}, priceLevels},
        {"list rows", &fx::kMFBlocks2, 15, {0xff, 0x7f}, moneyFlowList},
        {"short-selling records", &fx::kShortSelling2, 21, {0xff, 0xff, 0xff, 0x7f}, shortSelling},
        {"share-owner events", &fx::kShareOwner1, 95, {0xff, 0xff, 0xff, 0x7f}, shareOwners},
    });
}

}  // namespace
