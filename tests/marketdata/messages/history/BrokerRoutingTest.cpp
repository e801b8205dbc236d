#include <gtest/gtest.h>

#include "fixtures/BrokerFixtures.h"
#include "marketdata/messages/base/VEZResponseClass.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsResponse.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayResponse.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "marketdata/messages/history/VEZQueryBrokerSearchResponse.h"
#include "marketdata/transport/KQProtocolParser.h"

#include <zlib.h>

namespace kq {
namespace {

namespace broker = test::broker;

// The entries the broker replies fill in the standard tables: all direct, one frame each.
KQProtocolParser::Tables brokerTables() {
    KQProtocolParser::Tables tables;
    for (const int16_t type : {11018, 15050}) {
        tables.direct[type] = VEZResponseClass::of<VEZItemBrokersListResponse>();
    }
    for (const int16_t type : {12103, 12105, 12107, 12119}) {
        tables.direct[type] = VEZResponseClass::of<RDSSD_QueryBrokerResponse>();
    }
    for (const int16_t type : {12109, 12113, 12117}) {
        tables.direct[type] = VEZResponseClass::of<VEZBrokerTradeTodayResponse>();
    }
    tables.direct[12111] = VEZResponseClass::of<RDSSD_QueryBrokerAllItemsResponse>();
    tables.direct[19012] = VEZResponseClass::of<VEZQueryBrokerSearchResponse>();
    return tables;
}

template <class T>
std::shared_ptr<T> parsedAs(KQProtocolParser& parser, const Bytes& frame) {
    Bytes raw;
    const auto reply = parser.parseData(frame, &raw);
    EXPECT_TRUE(raw.empty()) << "frame went back as raw data";
    return std::dynamic_pointer_cast<T>(reply);
}

TEST(BrokerRouting, FramesReachTheirReplyClasses) {
    KQProtocolParser parser(brokerTables());

    const auto reply = parsedAs<VEZItemBrokersListResponse>(parser, broker::brokersListReply());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->itemCode(), "E00700");
    const auto push = parsedAs<VEZItemBrokersListResponse>(parser, broker::brokersListPush());
    ASSERT_TRUE(push);
    EXPECT_TRUE(push->bid());

    const auto holdings = parsedAs<RDSSD_QueryBrokerResponse>(parser, broker::queryBrokerReply12105());
    ASSERT_TRUE(holdings && holdings->holderArray());
    EXPECT_EQ(holdings->holderArray()->size(), 3u);
    const auto changes = parsedAs<RDSSD_QueryBrokerResponse>(parser, broker::queryBrokerReply12119());
    ASSERT_TRUE(changes && changes->holderArray());
    EXPECT_EQ(changes->holderArray()->size(), 2u);

    const auto ranking = parsedAs<RDSSD_QueryBrokerAllItemsResponse>(parser, broker::allItemsReply());
    ASSERT_TRUE(ranking);
    EXPECT_EQ(ranking->items().size(), 2u);

    const auto trades = parsedAs<VEZBrokerTradeTodayResponse>(parser, broker::tradeTodayReply12109());
    ASSERT_TRUE(trades);
    EXPECT_EQ(trades->buys().size(), 1u);
    const auto shares = parsedAs<VEZBrokerTradeTodayResponse>(parser, broker::tradeTodayReply12117());
    ASSERT_TRUE(shares);
    EXPECT_EQ(shares->buys().size(), 2u);

    const auto search = parsedAs<VEZQueryBrokerSearchResponse>(parser, broker::brokerSearchReply());
    ASSERT_TRUE(search);
    EXPECT_EQ(search->brokerRecs().size(), 3u);
}

TEST(BrokerRouting, RejectedFramesGiveNothing) {
    KQProtocolParser parser(brokerTables());
    Bytes shortPush = broker::brokersListPush();
    shortPush.pop_back();
    Bytes raw;
    EXPECT_FALSE(parser.parseData(shortPush, &raw));
    EXPECT_TRUE(raw.empty());
    EXPECT_FALSE(parser.parseData(broker::brokersListReply("ff ff ff ff"), &raw));
    EXPECT_TRUE(raw.empty());
}

TEST(BrokerRouting, BundledFramesAreParsedToo) {
    const Bytes inner = broker::brokerSearchReply();
    uLongf size = compressBound(static_cast<uLong>(inner.size()));
    Bytes packed(size);
    ASSERT_EQ(compress(packed.data(), &size, inner.data(), static_cast<uLong>(inner.size())), Z_OK);
    packed.resize(size);
    Bytes bundle = test::fromHex("00 00 00 00 64 00");
    bundle.insert(bundle.end(), packed.begin(), packed.end());
    bundle = broker::withLength(std::move(bundle));

    KQProtocolParser parser(brokerTables());
    const auto search = std::dynamic_pointer_cast<VEZQueryBrokerSearchResponse>(parser.parseData(bundle));
    ASSERT_TRUE(search);
    EXPECT_EQ(search->BrokerNo(), 1234);
}

}  // namespace
}  // namespace kq
