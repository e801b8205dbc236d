#include "features/boards/core/DarkPoolVenueFeed.h"

#include "features/boards/core/FuturesBoardFeed.h"
#include "foundation/ThemeColor.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kq {
namespace venue {

constexpr const char* kCode = "E9908017";

std::string priceText(float value) {
    return ReportBase::formatPrice(kCode, value);
}

// A board's feed made without its port is refused at once, naming itself, rather than left silently empty.
TEST(DarkPoolVenueFeedTest, FeedsMadeWithoutAPortAreRefused) {
    FuturesBoard board;
    const std::pair<const char*, std::function<void()>> makers[] = {
        {"DarkPoolVenueFeed", [] { DarkPoolVenueFeed(nullptr, nullptr); }},
        {"FuturesBoardFeed", [&board] { FuturesBoardFeed(board, nullptr, {}); }},
    };
    for (const auto& [name, make] : makers) {
        try {
            make();
            ADD_FAILURE() << name << " was made";
        } catch (const std::invalid_argument& refused) {
            EXPECT_NE(std::string(refused.what()).find(name), std::string::npos) << refused.what();
        }
    }
}

// What a venue panel shows for each quote, and when it flashes.
TEST(DarkPoolVenueFeedTest, TextColourAndFlashOfEachDisplay) {
    std::vector<DarkPoolVenueFeed::Display> shown;
    // A service never logged in: only what the feed is handed reaches the panel.
    const auto port = KQRDSDataManager::create(nullptr, NotificationCenter::create());
    DarkPoolVenueFeed feed(port, [&shown](const DarkPoolVenueFeed::Display& d) { shown.push_back(d); });
    feed.onItemChangeWithStockCode(kCode);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.back().text, "--") << "a change of code empties the panel";
    feed.onItemChangeWithStockCode(kCode);
    EXPECT_EQ(shown.size(), 1u) << "the same code again changes nothing";

    const ThemeColor zero = ThemeColor::colorWithName(ThemeColor::kAppColor);
    struct Quote {
        const char* what;
        float last, change, percent;
        std::string text;
        ThemeColor color;
        int16_t flash;
    };
    const Quote quotes[] = {
        {"unchanged on the day: no signs, the app colour; the first price never flashes", 12.5f, 0, 0,
         priceText(12.5f) + "      " + priceText(0) + "      0.00%", zero, 0},
        {"the same price", 12.5f, 0, 0, priceText(12.5f) + "      " + priceText(0) + "      0.00%", zero, 0},
        {"a fall: both minus signs in the fall colour", 12.0f, -0.5f, -4.0f,
         priceText(12.0f) + "      " + priceText(-0.5f) + "      -4.00%", ThemeColor::colorWithValue(-1), -1},
        {"a rise: a plus sign before change and percent", 12.6f, 0.1f, 0.8f,
         priceText(12.6f) + "      +" + priceText(0.1f) + "      +0.80%", ThemeColor::colorWithValue(1), 1},
    };
    for (const Quote& quote : quotes) {
        feed.show(quote.last, quote.change, quote.percent);
        EXPECT_EQ(shown.back().text, quote.text) << quote.what;
        EXPECT_EQ(shown.back().color, quote.color) << quote.what;
        EXPECT_EQ(shown.back().flash, quote.flash) << quote.what;
    }
    EXPECT_NE(ThemeColor::colorWithValue(-1), zero);

    // After a clean the first price does not flash either.
    feed.clean();
    feed.show(13.0f, 0.5f, 4.0f);
    EXPECT_EQ(shown.back().flash, 0);
    // The change reads with the digits of the price beside it: two beside a price of two.
    feed.show(123.4f, -1.2f, -0.96f);
    EXPECT_EQ(shown.back().text, "123.40      -1.20      -0.96%");
    feed.onItemChangeWithStockCode("NAAPL");
    EXPECT_EQ(feed.stockCode(), kCode) << "not a Hong Kong code";
}

}  // namespace venue
}  // namespace kq
