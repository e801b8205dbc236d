#include "features/warrant/core/WarrantCorrStockFeed.h"
#include "marketdata/messages/quote/VEZQueryPageMarketStateResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/model/records/MarketStateInfo.h"
#include "platform/Bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace kq {
namespace {

template <class T>
void putHostile(Bytes& bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// A market-state page of the turnover kind: `announced` records in the head, `held` in the body.
Bytes marketStateFrame(int16_t announced, int held, float market) {
    Bytes frame(19 + 20 * static_cast<size_t>(held), 0);
    putHostile<int32_t>(frame, 0, static_cast<int32_t>(frame.size()));
    putHostile<int16_t>(frame, 4, VEZQueryPageMarketStateResponse::kType);
    frame[6] = 'E';
    putHostile<int32_t>(frame, 7, 1);
    putHostile<int16_t>(frame, 13, announced);
    putHostile<int32_t>(frame, 15, held);
    for (int i = 0; i < held; ++i) {
        const size_t at = 19 + 20 * static_cast<size_t>(i);
        putHostile<int32_t>(frame, at, 20261218);
        putHostile<float>(frame, at + 4, market);
        putHostile<float>(frame, at + 12, 1.0e9f);
    }
    return frame;
}

TEST(WarrantHostileReplies, CountsBeyondTheBodyAndTurnoversThatAreNoAmounts) {
    // More records announced than held: no reply at all.
    EXPECT_FALSE(VEZQueryPageMarketStateResponse::objectWithData(marketStateFrame(5, 1, 4.0e10f)));
    // A page of 40 share-in-market rows holding one: no reply.
    Bytes page(86 + 143, 0);
    putHostile<int32_t>(page, 0, static_cast<int32_t>(page.size()));
    putHostile<int16_t>(page, 4, VEZQueryPageSnapShotResponse::kTypeShareInMarket);
    putHostile<int16_t>(page, 13, 40);
    EXPECT_FALSE(VEZQueryPageSnapShotResponse::objectWithData(page));

    // Whole records whose turnovers are not amounts are not shown.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const float market : {nan, inf, -1.0f}) {
        const auto reply = VEZQueryPageMarketStateResponse::objectWithData(marketStateFrame(1, 1, market));
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->marketInfos().size(), 1u);
        EXPECT_FALSE(WarrantCorrStockFeed::takesTurnover(reply->marketInfos().front()->turnoverInfo()))
            << market;
    }
    const auto good = VEZQueryPageMarketStateResponse::objectWithData(marketStateFrame(1, 1, 4.0e10f));
    ASSERT_TRUE(good);
    EXPECT_TRUE(WarrantCorrStockFeed::takesTurnover(good->marketInfos().front()->turnoverInfo()));
    // No record at all parses, and the header keeps what it shows.
    const auto none = VEZQueryPageMarketStateResponse::objectWithData(marketStateFrame(0, 0, 0));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->marketInfos().empty());
}

}  // namespace
}  // namespace kq
