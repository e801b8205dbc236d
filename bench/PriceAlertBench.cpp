// The price-alert engine under a busy feed: 100,000 last-price pushes spread over the 400 codes of a full
// watchlist, 30 of them alerted with thresholds that are never reached, so every push pays the engine's test
// and none its notification. The same pushes through a bare subscriber that only reads each push's code
// measure the dispatch the engine adds to.
#include "QuotePushFixture.h"
#include "features/pricealert/core/Portfolio_offerToPrice.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/model/live/ItemReport.h"
#include "platform/Environment.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kCodes = 400;
constexpr int kAlerts = 30;
constexpr int kPushes = 100000;

// Hands each push to one subscriber as the data service's handlers do: the weak link locked, the subscriber
// called.
template <class Subscriber>
void dispatch(const std::vector<std::shared_ptr<kq::VEZBaseResponse>>& pushes,
              const std::weak_ptr<Subscriber>& subscriber) {
    for (const auto& push : pushes) {
        if (const auto strong = subscriber.lock()) {
            strong->onReceiveResponse(push);
        }
    }
}

// Reads what every subscriber reads first: the push's kind and code.
class BareSubscriber {
public:
    void onReceiveResponse(const std::shared_ptr<const kq::VEZBaseResponse>& response) {
        const auto item = std::static_pointer_cast<const kq::VEZ_TTFRAME_DATA_ItemResponse>(response);
        if (response->type() == kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType && item->itemCode()) {
            seen += item->itemCode()->size();
        }
    }
    size_t seen = 0;
};

struct Feed {
    // The quote cache: one report per code, made once, as the data service keeps them.
    std::shared_ptr<kq::bench::RoutingManager> manager = std::make_shared<kq::bench::RoutingManager>();
    std::shared_ptr<kq::Portfolio_offerToPrice> engine;
    std::vector<std::shared_ptr<kq::VEZBaseResponse>> pushes;

    Feed() {
        // The engine saves each stored alert into the user's preference file: a folder of its own.
        const auto folder = std::filesystem::temp_directory_path() / "kq-pricealert-bench";
        std::filesystem::create_directories(folder);
        kq::Environment::setOverride("XDG_DATA_HOME", folder.string());
        kq::AppUser::defaultUser().setUAPID("7001");
        std::vector<std::string> codes;
        for (int i = 0; i < kCodes; ++i) {
            codes.push_back("E" + std::to_string(10000 + i));
            auto report = std::make_shared<kq::ItemReport>();
            report->setStockCode(codes.back());
            report->setNominal(10.0f + static_cast<float>(i % 7));
            report->setPrevclose(10.0f);
            report->setChgPer(1.0f);
            report->setDate(20261217);
            manager->addReport(codes.back(), report);
        }
        engine = std::make_shared<kq::Portfolio_offerToPrice>(manager);
        engine->starOfferPrice();
        for (int i = 0; i < kAlerts; ++i) {
            // Every 13th code: the alerted ones are spread over the feed.
            auto alert = std::make_shared<kq::PriceNoticSeting>();
            alert->stockCode = codes[static_cast<size_t>(i * 13)];
            alert->isupTOfloat = true;
            alert->upTOfloat = 1000.0f;
            alert->isdownTOfloat = true;
            alert->downTOfloat = 1.0f;
            alert->isdayED_TOfloat = true;
            alert->dayED_TOfloat = 50.0f;
            engine->addPriceNoticSingle(alert);
        }
        for (int i = 0; i < kPushes; ++i) {
            pushes.push_back(kq::bench::lastPricePush(codes[static_cast<size_t>((i * 7) % kCodes)],
                                                      10.0f + (i % 5) * 0.01f, 20261217));
        }
    }
};

Feed& feed() {
    static Feed made;
    return made;
}

void BM_EnginePushes100k(benchmark::State& state) {
    Feed& f = feed();
    const std::weak_ptr<kq::Portfolio_offerToPrice> engine = f.engine;
    for (auto _ : state) {
        dispatch(f.pushes, engine);
    }
}
BENCHMARK(BM_EnginePushes100k)->Unit(benchmark::kMillisecond);

void BM_BareDispatch100k(benchmark::State& state) {
    Feed& f = feed();
    const auto bare = std::make_shared<BareSubscriber>();
    const std::weak_ptr<BareSubscriber> subscriber = bare;
    for (auto _ : state) {
        dispatch(f.pushes, subscriber);
        benchmark::DoNotOptimize(bare->seen);
    }
}
BENCHMARK(BM_BareDispatch100k)->Unit(benchmark::kMillisecond);

}  // namespace
