// The radar under the market-wide feed and with a long list. BM_RadarFeed: 5,000 pushes of 11015 (one
// second of a busy feed) parsed, filtered by the engine against the security master and inserted at the
// top of the open window's list, the visible rows painted after every 100 as the event loop would; its time
// per iteration is the share of one core the feed takes each second. BM_RadarNewTopRow: one new alert at the
// top of a shown list already holding 100 or 5,000 rows (the list's bound, so the oldest goes), the visible
// rows painted.
#include "QuotePushFixture.h"
#include "features/radar/core/KQRadarManager.h"
#include "features/radar/ui/KQStockAbnormalNoticeView.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "peers/FrameBuilder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kFeedTicks = 5000;
constexpr int kPaintEvery = 100;
constexpr int kCodes = 400;

std::string radarBenchCode(int i) {
    char code[16];
    std::snprintf(code, sizeof code, "E%05d", i);
    return code;
}

void fillMaster(kq::StockBaseInfroManager& master) {
    for (int i = 0; i < kCodes; ++i) {
        auto row = std::make_shared<kq::StockBaseInfor>();
        row->stockCode = radarBenchCode(i);
        row->stockName = "股票" + std::to_string(i);
        row->cSecurityType = i % 10 == 0 ? 'W' : 'A';
        master.insertStockBaseInfo(row);
    }
}

kq::Bytes radarPush(int i) {
    std::string field = radarBenchCode(i % kCodes);
    field.resize(11, '\0');
    const uint16_t kinds[] = {1, 2, 4, 8};
    return kq::peers::FrameBuilder(kq::VEZItemTodayTradeTicksExtResponse::kPushType)
        .i32(20261219)
        .u16(static_cast<uint16_t>(17000 + i % 1000))
        .bytes(kq::ByteView(reinterpret_cast<const uint8_t*>(field.data()), field.size()))
        .u8('U')
        .f32(100.0f + static_cast<float>(i % 50))
        .i32(1000 * (1 + i % 20))
        .f32(150000.0f)
        .u16(kinds[i % 4])
        .u8(static_cast<uint8_t>(i % 3 == 0 ? -1 : 1))
        .u16(0)
        .build();
}

class ListDelegate : public kq::KQRadarManagerDelegate {
public:
    explicit ListDelegate(kq::KQStockAbnormalNoticeView& view) : m_view(view) {}
    void onReceiveNewRadarInfo(const std::shared_ptr<kq::ItemTradeTick>& tick) override {
        m_view.addAlert(tick);
    }

private:
    kq::KQStockAbnormalNoticeView& m_view;
};

void BM_RadarFeed(benchmark::State& state) {
    std::vector<kq::Bytes> pushes;
    for (int i = 0; i < kFeedTicks; ++i) {
        pushes.push_back(radarPush(i));
    }
    // The engine reads the pushes handed to it: its port knows nothing more.
    const auto port = std::make_shared<kq::bench::RoutingManager>();
    fillMaster(*port->tables()->securities);
    kq::KQStockAbnormalNoticeView view(port);
    view.resize(380, 380);
    view.show();
    QImage canvas(380, 380, QImage::Format_ARGB32_Premultiplied);
    auto delegate = std::make_shared<ListDelegate>(view);
    auto engine = kq::KQRadarManager::create(port);
    engine->setDelegate(delegate);
    for (auto _ : state) {
        for (int i = 0; i < kFeedTicks; ++i) {
            engine->onReceiveResponse(
                kq::VEZItemTodayTradeTicksExtResponse::objectWithData(pushes[static_cast<size_t>(i)]));
            if ((i + 1) % kPaintEvery == 0) {
                view.tableView()->viewport()->render(&canvas);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kFeedTicks);
}
BENCHMARK(BM_RadarFeed)->Unit(benchmark::kMillisecond);

void BM_RadarNewTopRow(benchmark::State& state) {
    const auto rows = static_cast<size_t>(state.range(0));
    const auto port = std::make_shared<kq::bench::RoutingManager>();
    fillMaster(*port->tables()->securities);
    kq::KQStockAbnormalNoticeView view(port);
    view.setMaxAlerts(rows);
    view.resize(380, 380);
    view.show();
    std::vector<std::shared_ptr<kq::ItemTradeTick>> ticks;
    for (int i = 0; i < 64; ++i) {
        ticks.push_back(
            kq::VEZItemTodayTradeTicksExtResponse::objectWithData(radarPush(i))->tradeTicks().back());
    }
    for (size_t i = 0; i < rows; ++i) {
        view.addAlert(ticks[i % ticks.size()]);
    }
    QImage canvas(380, 380, QImage::Format_ARGB32_Premultiplied);
    size_t next = 0;
    for (auto _ : state) {
        view.addAlert(ticks[next++ % ticks.size()]);
        view.tableView()->viewport()->render(&canvas);
    }
}
BENCHMARK(BM_RadarNewTopRow)->Arg(100)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
