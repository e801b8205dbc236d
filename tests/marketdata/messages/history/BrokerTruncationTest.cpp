#include <gtest/gtest.h>

#include "fixtures/BrokerFixtures.h"
#include "marketdata/messages/history/BrokerRec.h"
#include "marketdata/messages/history/RDSBROKERSTRADESTATITEMResponse.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsResponse.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayResponse.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "marketdata/messages/history/VEZQueryBrokerSearchResponse.h"
#include "support/TestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace kq {
namespace {

namespace broker = test::broker;

// Every prefix of a fixture goes through the parser on a heap copy of exactly that size, so a read past
// its end is a finding under AddressSanitizer. A prefix shorter than `minimum` must give nothing; the
// others a reply that `sane` accepts (or nothing, where `sane` is empty and the parser may refuse).
struct Sweep {
    std::string name;
    Bytes frame;
    size_t minimum;
    std::function<bool(ByteView)> parses;
};

template <class T>
std::function<bool(ByteView)> parsesWith(std::function<bool(const T&)> sane) {
    return [sane](ByteView frame) {
        const auto reply = T::objectWithData(frame);
        if (!reply) {
            return false;
        }
        EXPECT_TRUE(sane(*reply));
        return true;
    };
}

bool describes(const RDSSD_QueryBrokerResponse& reply) {
    if (reply.holderArray()) {
        for (const auto& holder : *reply.holderArray()) {
            // Reads every text the row keeps; a bad cut would show as a bad read here.
            (void)holder->ItemCode();
            (void)holder->description();
        }
    }
    return !reply.description().empty();
}

std::vector<Sweep> sweeps() {
    std::vector<Sweep> all;
    auto queue = parsesWith<VEZItemBrokersListResponse>([](const VEZItemBrokersListResponse& reply) {
        return (reply.bid() || reply.ask()) && !reply.description().empty();
    });
    all.push_back({"queue reply", broker::brokersListReply(), 216, queue});
    all.push_back({"queue push", broker::brokersListPush(), 104, queue});

    auto holdings = parsesWith<RDSSD_QueryBrokerResponse>(describes);
    all.push_back({"holdings 12105", broker::queryBrokerReply12105(), 33, holdings});
    all.push_back({"holdings 12119", broker::queryBrokerReply12119(), 33, holdings});

    auto ranking =
        parsesWith<RDSSD_QueryBrokerAllItemsResponse>([](const RDSSD_QueryBrokerAllItemsResponse& r) {
            return r.items().size() == 2 && !r.description().empty();
        });
    all.push_back({"ranking", broker::allItemsReply(), 48, ranking});

    auto trades = parsesWith<VEZBrokerTradeTodayResponse>([](const VEZBrokerTradeTodayResponse& reply) {
        for (const auto& row : reply.buys()) {
            (void)row->description();
        }
        return reply.brokerCode().has_value();
    });
    all.push_back({"trades 12109", broker::tradeTodayReply12109(), 103, trades});
    all.push_back({"trades 12117", broker::tradeTodayReply12117(), 52, trades});
    all.push_back({"trades empty", broker::tradeTodayReplyEmpty(), 22, trades});

    auto search = parsesWith<VEZQueryBrokerSearchResponse>([](const VEZQueryBrokerSearchResponse& reply) {
        return reply.BrokerNo() == 1234 && !reply.description().empty();
    });
    all.push_back({"search", broker::brokerSearchReply(), 71, search});
    all.push_back({"search empty", broker::brokerSearchReplyEmpty(), 17, search});

    auto stat = parsesWith<RDSBROKERSTRADESTATITEMResponse>(
        [](const RDSBROKERSTRADESTATITEMResponse& row) { return row.BrokerCode() == "ABC"; });
    all.push_back({"statistics row", broker::tradeStatRow(), 20, stat});
    return all;
}

TEST(BrokerTruncation, EveryPrefixGivesNothingOrAWholeReply) {
    for (const Sweep& sweep : sweeps()) {
        SCOPED_TRACE(sweep.name);
        for (size_t size = 0; size <= sweep.frame.size(); ++size) {
            SCOPED_TRACE(size);
            const Bytes prefix(sweep.frame.begin(), sweep.frame.begin() + static_cast<long>(size));
            const bool parsed = sweep.parses(prefix);
            EXPECT_EQ(parsed, size >= sweep.minimum);
        }
    }
}

TEST(BrokerTruncation, RecordsReadFromAnyPrefix) {
    const Bytes record = test::fromHex(broker::kBrokerRecAsk);
    for (size_t size = 0; size <= record.size(); ++size) {
        const Bytes prefix(record.begin(), record.begin() + static_cast<long>(size));
        const auto rec = BrokerRec::objectWithData(prefix);
        ASSERT_TRUE(rec);
        EXPECT_EQ(rec->itemCode(),
                  size >= 6 ? "E00700" : std::string(reinterpret_cast<const char*>(record.data()), size));
        EXPECT_EQ(rec->grade(), size >= 13 ? 2 : 0);
        if (size <= 15) {
            EXPECT_EQ(rec->price(), 0.0f);
        }
        if (size == record.size()) {
            EXPECT_EQ(rec->price(), 385.5f);
        }
    }
}

// The holdings body is text: cutting it anywhere, also inside a GB 18030 character, gives rows or none,
// never a failure.
TEST(BrokerTruncation, HoldingsBodyCutAnywhere) {
    const Bytes frame = broker::queryBrokerReply12105();
    for (size_t size = RDSSD_QueryBrokerResponse::kHeadSize + 1; size <= frame.size(); ++size) {
        const Bytes prefix(frame.begin(), frame.begin() + static_cast<long>(size));
        const auto reply = RDSSD_QueryBrokerResponse::objectWithData(prefix);
        ASSERT_TRUE(reply);
        ASSERT_TRUE(reply->holderArray());
        EXPECT_EQ(reply->holderArray()->size(), size == frame.size() ? 3u : 0u);
    }
}

}  // namespace
}  // namespace kq
