#include "features/stockdetail/core/DetailQuoteFeed.h"
#include "features/stockdetail/core/FoudDistributionCard.h"
#include "features/stockdetail/core/FoudFlowCard.h"
#include "features/stockdetail/core/PricePointDayLoader.h"
#include "features/stockdetail/core/StockDetailOfIndicatorsFeed.h"
#include "features/stockdetail/core/TickListFeed.h"
#include "features/stockdetail/core/VCM_CASStrip.h"
#include "foundation/AppUser.h"
#include "support/QuietPort.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kq::test {
namespace {

// A feed or card made without its market-data port is a fault of its maker, told at once.
TEST(DetailPortRequired, EveryFeedAndCardRefusesAMissingPort) {
    const std::vector<std::pair<std::string, std::function<void()>>> makers = {
        {"DetailQuoteFeed", [] { (void)DetailQuoteFeed::create(QuoteReportDepth::kIndex, nullptr); }},
        {"TickListFeed", [] { (void)TickListFeed::create(nullptr); }},
        {"VCM_CASStrip", [] { (void)VCM_CASStrip::create({}); }},
        {"FoudFlowCard", [] { (void)FoudFlowCard::create({}); }},
        {"FoudDistributionCard", [] { (void)FoudDistributionCard::create({}); }},
        {"PricePointDayLoader", [] { (void)PricePointDayLoader::create(nullptr, nullptr); }},
        {"StockDetailOfIndicatorsFeed",
         [] { (void)StockDetailOfIndicatorsFeed::create(nullptr, AppUser::defaultUser()); }},
    };
    for (const auto& [name, make] : makers) {
        SCOPED_TRACE(name);
        EXPECT_THROW(make(), std::invalid_argument);
    }
}

// A card made without the signed-in user whose rights it follows is refused at once too.
TEST(DetailPortRequired, EveryCardRefusesAMissingSignedInUser) {
    DetailCardFrame::Environment environment;
    environment.port = quietPort();
    EXPECT_THROW((void)FoudFlowCard::create(environment), std::invalid_argument);
    EXPECT_THROW((void)FoudDistributionCard::create(environment), std::invalid_argument);
    environment.user = &AppUser::defaultUser();
    EXPECT_NO_THROW((void)FoudFlowCard::create(environment));
    EXPECT_NO_THROW((void)FoudDistributionCard::create(environment));
}

}  // namespace
}  // namespace kq::test
