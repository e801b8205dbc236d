#include "OlderTestSupport.h"

#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"

#include <atomic>
#include <thread>

namespace kq::test {
namespace {

// Pushes on two receiving threads, subscriptions coming and going on the main thread and clean-ups with fresh
// models on a third thread, all at once: the thread sanitizer build runs this to show that no handler,
// delivery
// or clean-up races another.
TEST(VEZDataManagerThreadsTest, PushesSubscriptionsAndCleanUpsRunTogether) {
    TempDir data;
    auto clock = std::make_shared<ManualClock>();
    const auto manager = VEZDataManager::create(VEZProxy::create(clock), clock, NotificationCenter::create());
    const std::vector<std::string> codes{"E00700", "E00005"};
    manager->setMarketGroup(modelWith(codes, data));

    std::atomic<bool> stop{false};
    std::vector<std::thread> receivers;
    for (int r = 0; r < 2; ++r) {
        receivers.emplace_back([&, r] {
            uint16_t id = 1;
            // Bounded, and yielding between pushes: two threads that never let go of the manager's lock can
            // starve the cleaner on a loaded machine (the lock is not fair), and the test would never end.
            for (int pushes = 0; pushes < 20000 && !stop; ++pushes) {
                std::this_thread::yield();
                const auto& code = codes[static_cast<size_t>(r)];
                manager->onReceiveTTFRAME_DATA_BID_ASK_1(bidAsk1(code, 300.0f + static_cast<float>(id % 7)));
                manager->onReceiveTTFRAME_DATA_TRADETICK_EXT(tickPush(code, id++));
                manager->onReceiveTTFRAME_DATA_BROKERSLIST(brokersPush(code));
                manager->isPushToUI(11040, nullptr);
            }
        });
    }
    std::thread cleaner([&] {
        for (int round = 0; round < 30 && !stop; ++round) {
            manager->clean();
            manager->setMarketGroup(modelWith(codes, data));
            std::this_thread::yield();
        }
    });

    std::vector<std::shared_ptr<OlderSubscriber>> subscribers;
    for (int round = 0; round < 200; ++round) {
        auto subscriber = std::make_shared<OlderSubscriber>();
        const auto& code = codes[static_cast<size_t>(round % 2)];
        const auto channel = std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>(code, 1, 8);
        manager->subscribeWithStockCode(code, subscriber, channel);
        manager->asynRequestNightTradeDataWithStockCode(code, subscriber);
        subscribers.push_back(subscriber);
        if (subscribers.size() > 4) {
            manager->unSubscribeWithStockCode(subscribers.front() == subscriber ? code : codes[0],
                                              subscribers.front(), channel);
            subscribers.erase(subscribers.begin());
        }
        MainQueue::shared().drain();
    }
    cleaner.join();
    stop = true;
    for (auto& receiver : receivers)
        receiver.join();
    MainQueue::shared().drain();
    manager->clean();
    EXPECT_EQ(manager->dispatchManager()->dispatchObjectCount(), 0u);
}

}  // namespace
}  // namespace kq::test
