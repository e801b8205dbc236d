#include "features/warrant/core/VQWarrantColumns.h"
#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "features/warrant/core/WarrantCorrStockFeed.h"
#include "marketdata/messages/quote/VEZQueryPageMarketStateResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/model/records/MarketStateInfo.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "platform/Bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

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

// One 143-byte share-in-market row of a 19006 page: date, time, code (11), previous close, open, high, low,
// last, volume, turnover, five bids, their volumes, five asks, their volumes, two counts, a spare float and
// the share in market.
Bytes hostilePageRow(float prevClose, float figure) {
    Bytes frame(86 + 143, 0);
    putHostile<int32_t>(frame, 0, static_cast<int32_t>(frame.size()));
    putHostile<int16_t>(frame, 4, VEZQueryPageSnapShotResponse::kTypeShareInMarket);
    putHostile<int16_t>(frame, 13, 1);
    const size_t row = 86;
    putHostile<int32_t>(frame, row, 20261218);
    std::memcpy(frame.data() + row + 8, "E15001", 6);
    putHostile<float>(frame, row + 19, prevClose);
    for (size_t at = row + 23; at < row + 127; at += 4)
        putHostile<float>(frame, at, figure);
    return frame;
}

TEST(WarrantHostileReplies, PageRowsWithoutNumbersShowMissingFigures) {
    const char* const quoteColumns[] = {"nowprice",   "spreadprice", "turnover",   "openprice",
                                        "hightprice", "lowprice",    "trademoney", "zl",
                                        "bl",         "sl",          "buyprice",   "sellprice"};
    struct Case {
        const char* what;
        float prevClose;
        float figure;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"every figure NaN", 0.2f, nan},
        {"infinite figures", 0.2f, std::numeric_limits<float>::infinity()},
        {"a NaN previous close and figures", nan, nan},
        // Negative prices, volumes and amounts are no figures, nor the changes such a last price makes.
        {"negative figures", 0.2f, -0.1f},
    };
    for (const Case& c : cases) {
        const auto reply =
            VEZQueryPageSnapShotResponse::objectWithData(hostilePageRow(c.prevClose, c.figure));
        ASSERT_TRUE(reply && reply->snapShots() && reply->snapShots()->size() == 1) << c.what;
        VQWarrantTableViewModel model("E15001");
        model.setSnapShot(reply->snapShots()->front());
        for (const char* id : quoteColumns) {
            VQWarrantColumns::Cell cell;
            VQWarrantColumns::updateQuartzCellView(cell, id, model, true, {});
            EXPECT_EQ(cell.text, "--") << c.what << ": " << id;
        }
    }
}

}  // namespace
}  // namespace kq
