#include "marketdata/quotes/QuoteRows.h"

#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/model/records/SnapShotInternet.h"

#include <gtest/gtest.h>

#include <memory>

namespace kq {
namespace {

// A last-price push of `price` from a cache whose previous close is `close` (0: not heard yet).
QuoteUpdate lastPush(float price, float close) {
    auto snapshot = std::make_shared<QuoteSnapshot>();
    snapshot->version = 1;
    snapshot->values[QuoteSnapshot::kLast] = price;
    snapshot->fieldVersions[QuoteSnapshot::kLast] = 1;
    snapshot->values[QuoteSnapshot::kPrevClose] = close;
    if (close != 0) {
        snapshot->fieldVersions[QuoteSnapshot::kPrevClose] = 1;
    }
    QuoteUpdate update;
    update.kind = VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType;
    update.snapshot = snapshot;
    update.since = 1;
    return update;
}

// The change and its per cent always measure against the same close, and a row never shows the price as
// its change beside 0.00 %.
TEST(QuoteRowsTest, APushWithoutAPreviousCloseMeasuresAgainstTheRowsOwn) {
    struct Case {
        const char* name;
        float rowClose;
        float cacheClose;
        float change;
        float percent;
    };
    const Case cases[] = {
        {"the cache's close", 10.0f, 8.0f, 2.0f, 25.0f},
        {"the row's close when the cache has none", 8.0f, 0.0f, 2.0f, 25.0f},
        {"no close at all: the change stays", 0.0f, 0.0f, 0.5f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SnapShotInternet row;
        row.setPrvClose(c.rowClose);
        row.setNominal(9.5f);
        row.setZde(0.5f);
        row.setZdf(5.0f);
        applyQuotePush(row, lastPush(10.0f, c.cacheClose));
        EXPECT_FLOAT_EQ(row.nominal(), 10.0f);
        EXPECT_FLOAT_EQ(row.zde(), c.change);
        EXPECT_FLOAT_EQ(row.zdf(), c.percent);
    }
}

}  // namespace
}  // namespace kq
