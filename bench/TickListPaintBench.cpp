// What a new tick costs the two live tick lists on screen, from the push to the painted pass: the stock
// page's list of the 20 newest ticks and the broker-queue window's day of ticks following the newest. Each
// list is a shown window of the offscreen platform, so Qt's backing store paints and moves as it does on a
// display.

#include "features/stockdetail/core/JZVTickModel.h"
#include "features/stockdetail/ui/JZVTickView.h"
#include "features/stockdetail/ui/KQHisOLTickDataView.h"
#include "foundation/AppUser.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/CBnFile.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace kq;

const std::string kCode = "E00700";
constexpr float kPrevClose = 350;

std::shared_ptr<ItemTradeTick> makeTick(int32_t id) {
    auto tick = std::make_shared<ItemTradeTick>();
    tick->setItemCode(kCode);
    tick->setTime(93000 + (id / 20) % 60000);
    tick->setPrice(349.0f + 0.2f * static_cast<float>((id * 7919) % 11));
    tick->setShares(100.0 * (1 + id % 50));
    tick->setInOutFlag(static_cast<int16_t>(id % 3 - 1));
    tick->setWBrokerNo(1000 + id % 300);
    tick->setType(' ');
    return tick;
}

// The 20 newest of 40 ticks move on by one and the pass paints, for a user with real-time Hong Kong prices.
void BM_TickListPushPainted(benchmark::State& state) {
    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
    JZVTickModel model;
    model.setStockCode(kCode);
    model.setPrevClose(kPrevClose);
    BlockManager blockTree;
    JZVTickView view(&model, AppUser::defaultUser(), blockTree);
    view.resize(360, 220);
    view.show();
    JZVTickModel::TickList ticks;
    int32_t next = 1;
    for (; next <= 40; ++next) {
        ticks.push_back(makeTick(next));
    }
    model.setTicksArray(ticks);
    view.reloadData(model);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        ticks.erase(ticks.begin());
        ticks.push_back(makeTick(next++));
        model.setTicksArray(ticks);
        view.reloadData(model);
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = static_cast<double>(view.drawnRows().size());
}
BENCHMARK(BM_TickListPushPainted)->Unit(benchmark::kMicrosecond);

// The day's list handed again with one tick more, followed to the newest, and the pass paints.
void BM_HistoricalTickRowsPushPainted(benchmark::State& state) {
    const CBnFile brokerNames;
    KQHisOLTickDataView view(brokerNames);
    view.resize(190, 400);
    view.show();
    CStock::TickList ticks;
    int32_t next = 1;
    for (; next <= 500; ++next) {
        ticks.push_back(makeTick(next));
    }
    view.showTickData(ticks, kCode, kPrevClose);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        ticks.push_back(makeTick(next++));
        view.showTickData(ticks, kCode, kPrevClose);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_HistoricalTickRowsPushPainted)->Unit(benchmark::kMicrosecond);

}  // namespace
