/*
 * Checks that both warrant feeds refuse to be made without a data port, and how WarrantRelatedFeed
 * keeps the terms of its rows in step with that port. portTermsOf makes the terms put into the
 * TestDataService, onSearchResults turns codes into rows holding copies of them, and portPushOf
 * makes the pushes given to applyQuote. The feed reports changed rows through the view's
 * reloadCells, which the test collects as row numbers.
 */
#include "TestDataService.h"
#include "features/warrant/core/VQWarrantColumns.h"
#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "features/warrant/core/WarrantCorrStockFeed.h"
#include "features/warrant/core/WarrantRelatedFeed.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "support/MadeWithoutPort.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kq::test {
namespace {

// A call (direction 1) or a put (2) with the outstanding share the quote report last wrote into it.
std::shared_ptr<const VQWarrantInfo> portTermsOf(const std::string& code, int32_t direction,
                                                 float outstanding) {
    auto info = std::make_shared<VQWarrantInfo>(code);
    VQWarrantInfo::Inputs in;
    in.securityType = 'W';
    in.direction = direction;
    info->calcWarrantInfo(in);
    // The share is not among the Inputs, so it is written straight into the record once
    // calcWarrantInfo has run.
    info->getWarrantInfo()->fOutofMarketPer = outstanding;
    return info;
}

// A push that carries one field, with the value 0.25. The snapshot's version, the field's version
// and `since` are all 1, so the field belongs to this very push.
QuoteUpdate portPushOf(const std::string& code, int16_t kind, QuoteSnapshot::Field field) {
    auto quote = std::make_shared<QuoteSnapshot>();
    quote->code = code;
    quote->version = 1;
    quote->fieldVersions[field] = 1;
    quote->values[field] = 0.25f;
    QuoteUpdate update;
    update.kind = kind;
    update.code = code;
    update.snapshot = quote;
    update.since = 1;
    return update;
}

TEST(WarrantFeedsPort, MadeWithoutItsPortAFeedFailsAtOnce) {
    const std::vector<test::PortlessMaker> makers = {
        {"WarrantRelatedFeed", [] { WarrantRelatedFeed::create(VQWarrantColumns::kWarrantPage, nullptr); }},
        {"WarrantCorrStockFeed",
         [] { WarrantCorrStockFeed::create(VQWarrantColumns::kWarrantPage, nullptr); }},
    };
    test::expectEachFailsWithoutItsPort(makers);
}

// Each row keeps a copy of the port's terms of its own (the texts it remembers stay its own); a last-price
// push takes the recomputed terms again, any other push keeps the row's.
TEST(WarrantFeedsPort, RowsTakeTheirOwnCopyOfThePortsTermsAgainOnALastPrice) {
    auto port = std::make_shared<TestDataService>();
    port->warrantTermsOf["E11000"] = portTermsOf("E11000", 1, 12.5f);
    port->warrantTermsOf["E11001"] = portTermsOf("E11001", 2, 3.0f);
    auto feed = WarrantRelatedFeed::create(VQWarrantColumns::kWarrantPage, port);
    std::vector<size_t> redrawn;
    WarrantRelatedFeed::View view;
    view.visibleRows = [] { return WarrantRelatedFeed::Range{-1, 0}; };
    view.mainWindowHeight = [] { return 750.0; };
    view.reloadCells = [&redrawn](size_t row, const std::vector<std::string_view>&) {
        redrawn.push_back(row);
    };
    feed->setView(std::move(view));

    // A code the port keeps no terms for makes no row.
    feed->onSearchResults({"E11000", "E19999", "E11001"});
    // Three codes were found, but E19999 has no terms, so two rows remain.
    ASSERT_EQ(feed->rows().rows().size(), 2u);
    const auto call = feed->rows().modelOfStockCode("E11000");
    ASSERT_TRUE(call && call->warrantInfo());
    // Equal figures would not show whose object the row holds, so the pointers are compared as
    // well.
    EXPECT_NE(call->warrantInfo().get(), port->warrantTermsOf["E11000"].get());
    EXPECT_EQ(call->warrantInfo()->strOutofMarketPer(), "12.50");
    // Direction 2, a put, reads as 0 here.
    EXPECT_EQ(feed->rows().modelOfStockCode("E11001")->warrantInfo()->isGouOrBull(), 0);
    call->warrantInfo()->setStrStockName("kept by the row");
    EXPECT_EQ(port->warrantTerms("E11000")->getWarrantInfo()->fOutofMarketPer, 12.5f);

    call->setSnapShot(std::make_shared<SnapShotInternet>());
    // This replaces the port's object; the row's copy still says 12.50. The bid push must leave it
    // so, and the last-price push must bring 30.00.
    port->warrantTermsOf["E11000"] = portTermsOf("E11000", 1, 30.0f);
    feed->applyQuote(
        portPushOf("E11000", RDSTTFRAME_DATA_BID_ASK_10Response::kType, QuoteSnapshot::kBestBid));
    EXPECT_EQ(feed->rows().modelOfStockCode("E11000")->warrantInfo()->strOutofMarketPer(), "12.50");
    feed->applyQuote(portPushOf("E11000", VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType, QuoteSnapshot::kLast));
    EXPECT_EQ(feed->rows().modelOfStockCode("E11000")->warrantInfo()->strOutofMarketPer(), "30.00");
    // Both reloads are of row 0, where E11000 stands: the bid push redraws the row as well,
    // although its terms stay, and the row of E11001 is not touched.
    EXPECT_EQ(redrawn, (std::vector<size_t>{0, 0}));
}

}  // namespace
}  // namespace kq::test
