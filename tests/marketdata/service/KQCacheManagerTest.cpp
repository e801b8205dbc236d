/*
 * Checks the cache's lookups on an empty model, its clean-up while other threads read, and its
 * handling of frames that reveal a new day. The day test sends parsed frames through
 * onReceiveResponse and compares three things after each: the date on the stock's report, the
 * dates told to the delegate and the cache's own date.
 */
#include <gtest/gtest.h>

#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQCacheManagerDelegate.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "support/TestSupport.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using kq::KQCacheManager;

// No market group has been set here, so the lookups must cope with an empty model, and with an
// empty code as well.
TEST(KQCacheManagerTest, AnUnknownCodeAnswersNothing) {
    KQCacheManager cache(kq::ReferenceTables::make());
    EXPECT_EQ(cache.stockOfStockCode("E00700"), nullptr);
    EXPECT_EQ(cache.stockOfStockCode(""), nullptr);
    EXPECT_EQ(cache.itemReportOfStockCode("E00700"), nullptr);
    EXPECT_EQ(cache.basInfoOfStockCode("E00700"), nullptr);
    EXPECT_EQ(cache.getAllMarketsCount(), 0);
}

// Four threads read while the main thread cleans 200 times. A reader holds its group through a
// shared pointer, so the group stays usable after the cache has moved on to a new one.
TEST(KQCacheManagerTest, CleaningWhileOthersReadLeavesEachReaderAWholeGroup) {
    KQCacheManager cache(kq::ReferenceTables::make());
    std::atomic<bool> stop{false};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            while (!stop) {
                const auto group = cache.marketGroup();
                // A fatal check inside the lambda only returns from that thread's function; the
                // test itself carries on.
                ASSERT_NE(group, nullptr);
                (void)group->getAllMarketsCount();
                (void)cache.itemReportOfStockCode("E00700");
            }
        });
    }
    for (int i = 0; i < 200; ++i) {
        // Holding the old group also keeps its address in use, so the new group cannot land there
        // and make the comparison below fail by chance.
        const auto before = cache.marketGroup();
        cache.clean();
        EXPECT_NE(cache.marketGroup(), before) << "emptied by a swap, never in place";
    }
    // Must come before the joins, since the readers loop until they see it.
    stop = true;
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(cache.getAllMarketsCount(), 0);
}

class CacheDayLog : public kq::KQCacheManagerDelegate {
public:
    void onReceiveNextDayData(int32_t date) override { days.push_back(date); }
    std::vector<int32_t> days;
};

// One parser serves every push and is built on first use.
kq::KQProtocolParser& parser() {
    static kq::KQProtocolParser instance;
    return instance;
}

// A nominal-price push (11007) of E00700 dated `date`, parsed as the receive path parses it.
std::shared_ptr<kq::VEZBaseResponse> floatPush(int32_t date) {
    auto frame = kq::test::fromHex(
        "1f 00 00 00 ff 2a bb d7 34 01 48 6b 01 00 45 30 30 37 30 30 00 00 00 00 00 04 00 00 40 af 43");
    // Writes the date into bytes 6 to 9, lowest byte first: 20261216 is hex 01352960, so they
    // become 60 29 35 01.
    for (int i = 0; i < 4; ++i) frame[6 + i] = static_cast<uint8_t>(static_cast<uint32_t>(date) >> (8 * i));
    return parser().parseData(frame);
}

// The order of the pushes matters, as each one is judged against the date the earlier ones left
// behind.
TEST(KQCacheManagerTest, FrameRevealingANewDayIsNotAppliedStartsADayChange) {
    kq::registerQuoteMessages();
    kq::test::TempDir data;
    auto group = std::make_shared<kq::CMarketGroup>();
    group->addMarketWithType('E', data.path().string(), "HK");
    const auto market = group->findMarketWithType('E');
    market->addToStockCopyFromStock("E00700", kq::CStock::create());
    const auto stock = market->findStockWithStockCode("E00700");
    ASSERT_NE(stock, nullptr);
    auto cache = std::make_shared<KQCacheManager>(kq::ReferenceTables::make());
    cache->setMarketGroup(group);
    auto log = std::make_shared<CacheDayLog>();
    cache->setDelegate(log);
    constexpr int32_t kDay = 20261216;

    cache->onReceiveResponse(floatPush(kDay));  // the market's first date: applied, no change
    EXPECT_EQ(stock->reportData()->date(), kDay);
    cache->onReceiveResponse(floatPush(kDay - 1));  // an earlier date: applied, the market stays
    EXPECT_EQ(stock->reportData()->date(), kDay - 1);
    EXPECT_TRUE(log->days.empty());

    cache->onReceiveResponse(floatPush(kDay + 1));
    EXPECT_EQ(stock->reportData()->date(), kDay - 1) << "not applied";
    EXPECT_EQ(log->days, (std::vector<int32_t>{kDay + 1}));
    // The cache's date has already moved although the frame was withheld, so the next push of that
    // day no longer counts as a new one.
    EXPECT_EQ(cache->date(), kDay + 1);

    cache->onReceiveResponse(floatPush(kDay + 1));  // later frames of that day until the reset: applied
    EXPECT_EQ(stock->reportData()->date(), kDay + 1);
    EXPECT_EQ(log->days.size(), 1u);

    // The switch is static, so it belongs to no single cache. The date passed below equals the
    // current one, which leaves the switch as the only cause of the reported change; the second
    // call confirms that it is off again.
    kq::KQCacheManager::setSimulateOtherDayPending(true);
    EXPECT_TRUE(cache->checkOtherDayWithTime(0, kDay + 1, nullptr));
    EXPECT_EQ(log->days.size(), 2u);
    EXPECT_FALSE(cache->checkOtherDayWithTime(0, kDay + 1, nullptr)) << "the switch is consumed";
}

}  // namespace
