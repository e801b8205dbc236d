// One broker-queue push as the broker-seats tab takes it: the 11018 frame parsed, its side arranged into the
// queue view's ten rows, every row marked with the user's filters and the side's table painted again.
// Without filters and with 50 (highlights, positive and negative filters, most of them seats not in the
// queue), so that the filters' share shows. Offscreen, with its own main for the application object.

#include "features/brokerqueue/ui/EconomySeatsTable.h"
#include "features/brokerqueue/ui/EconomySeatsView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/KQBrokerSeatSettingModel.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"

#include <QImage>
#include <QMenu>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace kq;

// An 11018 frame of the ask side: seats of three price levels with their markers, then an empty tail.
Bytes pushFrame(int variant) {
    Bytes frame(104, 0);
    const auto put16 = [&](size_t at, int16_t value) {
        std::memcpy(frame.data() + at, &value, sizeof value);
    };
    const int32_t length = 104;
    std::memcpy(frame.data(), &length, sizeof length);
    put16(4, 11018);
    std::memcpy(frame.data() + 12, "E00700", 6);
    frame[23] = 2;
    const int16_t queue[] = {1000, 1011, 1022, -1, 1033, 1044, 1055, 1066, -2, 1077, 1088, 32767, 1099, 1100};
    size_t at = 24;
    for (const int16_t value : queue) {
        put16(at, static_cast<int16_t>(value > 0 && value != 32767 ? value + variant % 7 : value));
        at += 2;
    }
    return frame;
}

EconomySeatFilters::Filters fiftyFilters() {
    EconomySeatFilters::Filters filters;
    for (int i = 0; i < 50; ++i) {
        filters.push_back(std::make_shared<KQBrokerSeatSettingModel>(
            1000 + i * 11, std::nullopt, static_cast<int16_t>(i % 3 == 1 ? 0 : i % 3)));
    }
    return filters;
}

void BM_BrokerQueuePush(benchmark::State& state) {
    EconomySeatsView::Environment environment;
    environment.user = &AppUser::defaultUser();
    environment.setting = &AppSetting::defaultSetting();
    environment.brokerName = [](int32_t seat, bool) -> std::optional<std::string> {
        return seat % 2 ? std::optional<std::string>("高盛亚洲") : std::nullopt;
    };
    environment.storedFilters = [] { return std::optional<EconomySeatFilters::Filters>(); };
    environment.storeFilters = [](const EconomySeatFilters::Filters&) {};
    environment.storedShowType = [] { return std::optional<std::string>(); };
    environment.storeShowType = [](int16_t) {};
    environment.hasPermission = [](const std::string&) { return true; };
    environment.popUp = [](QMenu&, const QPoint&) -> QAction* { return nullptr; };
    EconomySeatsView view(std::move(environment));
    view.resize(820, 215);
    if (state.range(0) > 0) view.setFilterArray(fiftyFilters());
    const std::vector<Bytes> frames = {pushFrame(0), pushFrame(1), pushFrame(2)};
    QImage canvas(view.tableSellView()->size(), QImage::Format_ARGB32_Premultiplied);
    size_t next = 0;
    for (auto _ : state) {
        const auto push = VEZItemBrokersListResponse::objectWithData(frames[next++ % frames.size()]);
        const auto& ask = push->ask();
        view.LoadViewBlockStock(std::nullopt, std::vector<int16_t>(ask->begin(), ask->end()));
        QPainter painter(&canvas);
        view.tableSellView()->render(&painter);
        benchmark::DoNotOptimize(canvas.bits());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BrokerQueuePush)->ArgName("filters")->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
