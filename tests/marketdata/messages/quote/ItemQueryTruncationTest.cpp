#include <gtest/gtest.h>

#include "fixtures/ItemQueryFixtures.h"
#include "marketdata/messages/quote/VEZGroupDataResponse.h"
#include "marketdata/messages/quote/VEZItemBaseInfoResponse.h"
#include "marketdata/messages/quote/VEZMobileItemBaseInfo.h"
#include "marketdata/messages/quote/VEZMobileItemExtData.h"
#include "marketdata/messages/quote/VEZMobleItemFinanceDY.h"
#include "marketdata/messages/quote/VEZMobleStockSnapShot.h"
#include "marketdata/messages/quote/VEZQueryItemDataResponse.h"
#include "marketdata/messages/quote/VEZSearchItemBaseInfoResponse.h"
#include "marketdata/messages/quote/VEZSearchItemResponse.h"

#include "support/TruncationSweep.h"

#include <vector>

namespace {

using kq::ByteView;
using kq::test::itemquery::Frame;
namespace query = kq::test::itemquery;

using Parse = kq::test::ReplyParse;

bool groupPlain(ByteView data) {
    return kq::VEZGroupDataResponse::objectWithData(data) != nullptr;
}

bool groupSnapShot(ByteView data) {
    const auto reply = kq::VEZGroupDataResponse::objectWithData(data, true);
    if (reply) {
        EXPECT_LE(10 + 159 * reply->snapShots().size(), data.size());
    }
    return reply != nullptr;
}

bool itemTicks(ByteView data) {
    const auto reply = kq::VEZSearchItemResponse::objectWithData(data);
    if (reply) {
        EXPECT_LE(62 + 20 * reply->ticks().size(), data.size());
    }
    return reply != nullptr;
}

bool itemSearch(ByteView data) {
    const auto reply = kq::VEZSearchItemBaseInfoResponse::objectWithData(data);
    if (reply) {
        EXPECT_LE(58 + 45 * reply->itemBaseInfo().size(), data.size());
    }
    return reply != nullptr;
}

bool itemSearchExt(ByteView data) {
    const auto reply = kq::VEZSearchItemBaseInfoResponse::objectWithData(data, true);
    if (reply) {
        EXPECT_LE(78 + 45 * reply->itemBaseInfo().size(), data.size());
    }
    return reply != nullptr;
}

bool itemBaseInfo(ByteView data) {
    const auto reply = kq::VEZItemBaseInfoResponse::objectWithData(data);
    if (reply && reply->msg().empty()) {
        EXPECT_LE(32 + 2 * reply->props().size(), data.size());
    }
    return reply != nullptr && reply->msg().empty();
}

bool itemData(ByteView data) {
    return kq::VEZQueryItemDataResponse::objectWithData(data) != nullptr;
}

bool records(ByteView data) {
    kq::VEZMobleStockSnapShot::objectWithData(data, true, false);
    kq::VEZMobleStockSnapShot::objectWithData(data, false, true);
    kq::VEZMobleStockSnapShot::objectWithData(data, false, false);
    kq::VEZMobleItemFinanceDY::objectWithData(data);
    kq::VEZMobileItemExtData::objectWithData(data);
    return kq::VEZMobileItemBaseInfo::objectWithData(data) != nullptr;
}

const std::vector<Parse>& everyItemQueryParse() {
    static const std::vector<Parse> all = {groupPlain, groupSnapShot, itemTicks,    itemSearch,
                                           itemSearchExt, itemBaseInfo, itemData, records};
    return all;
}

struct Fixture {
    const char* name;
    const Frame* frame;
    Parse own;
};

TEST(ItemQueryTruncationTest, EveryPrefixGivesNothingOrASaneReply) {
    const Fixture fixtures[] = {
        {"group plain", &query::kGroupPlain, groupPlain},
        {"group snapshot 2", &query::kGroupSnapShot2, groupSnapShot},
        {"group snapshot 0", &query::kGroupSnapShot0, groupSnapShot},
        {"item ticks 2", &query::kSearchTicks2, itemTicks},
        {"item ticks 0", &query::kSearchTicks0, itemTicks},
        {"item search 3", &query::kSearchBaseInfo3, itemSearch},
        {"extended item search 1", &query::kSearchBaseInfoExt1, itemSearchExt},
        {"item base information", &query::kItemBaseInfo, itemBaseInfo},
        {"index snapshot", &query::kItemDataIndex, itemData},
        {"five levels", &query::kItemDataFive, itemData},
        {"ten levels", &query::kItemDataTen, itemData},
        {"finance", &query::kItemDataFinance, itemData},
        {"extended terms", &query::kItemDataExt, itemData},
    };
    for (const auto& fixture : fixtures) {
        SCOPED_TRACE(fixture.name);
        // Every reply needs its whole frame: one byte short gives nothing.
        kq::test::sweepEveryPrefix(*fixture.frame, fixture.own, everyItemQueryParse());
    }
}

// A count or length from the wire that promises more than the frame holds.
TEST(ItemQueryTruncationTest, InflatedCountsGiveNothing) {
    kq::test::expectInflatedCountsGiveNothing({
        {"group records", &query::kGroupSnapShot2, 6, {0xff, 0xff, 0xff, 0x7f}, groupSnapShot},
        {"ticks", &query::kSearchTicks2, 50, {0xff, 0x7f}, itemTicks},
        {"search records", &query::kSearchBaseInfo3, 50, {0xff, 0x7f}, itemSearch},
        {"base-information body", &query::kItemBaseInfo, 23, {0xff, 0xff, 0xff, 0x7f}, itemBaseInfo},
        {"base-information properties", &query::kItemBaseInfo, 41, {0xff, 0xff, 0xff, 0x7f}, itemBaseInfo},
    });
}

}  // namespace
