// Switching the detail page from one security to another with every card of the stock family listed: the
// card list rebuilt from the stored card settings, every panel re-targeted, the header and ladder fed from
// the cached reports, the layout redone and the page painted into an offscreen image.

#include "RecordingDataManager.h"
#include "features/stockdetail/ui/StockDetailViewController.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/records/ItemReport.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/transport/KQRDSRequestProxy.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace kq {
namespace {

void addStock(const std::string& code, const std::string& name) {
    auto record = std::make_shared<StockBaseInfor>();
    record->stockCode = code;
    record->stockName = name;
    record->cSecurityType = 'A';
    record->SecurityType = "A";
    StockBaseInfroManager::shareService().insertStockBaseInfo(record);
}

std::shared_ptr<ItemReport> reportOf(const std::string& code, float last) {
    auto report = std::make_shared<ItemReport>();
    report->setStockCode(code);
    report->setNominal(last);
    report->setPrevclose(last - 1);
    BidAskLadder ladder;
    for (size_t i = 0; i < BidAskLadder::kLevels; ++i) {
        ladder.bid[i] = last - 0.1f * static_cast<float>(i + 1);
        ladder.ask[i] = last + 0.1f * static_cast<float>(i + 1);
        ladder.BidQunlity[i] = ladder.AskQunlity[i] = 1000;
    }
    report->setBid_Ask(ladder);
    return report;
}

void BM_SwitchStockAndRepaint(benchmark::State& state) {
    // The card settings are saved into a preference file of a folder of the benchmark's own.
    std::string folder = (std::filesystem::temp_directory_path() / "kq-stockdetail-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    registerQuoteMessages();
    AppUser::defaultUser().setUAPID("7");
    auto manager = std::make_shared<test::RecordingDataManager>();
    KQRDSRequestProxy::shareProxy()->setDataManager(manager);
    addStock("E00700", "腾讯控股");
    addStock("E00005", "汇丰控股");
    manager->reports["E00700"] = reportOf("E00700", 352.4f);
    manager->reports["E00005"] = reportOf("E00005", 60.5f);

    StockDetailViewController page(false, manager);
    page.view()->resize(360, 1400);
    page.view()->show();
    page.setStock("E00700");
    QApplication::processEvents();
    QImage image(page.view()->size(), QImage::Format_ARGB32_Premultiplied);
    bool other = false;
    for (auto _ : state) {
        other = !other;
        page.setStock(other ? "E00005" : "E00700");
        QPainter painter(&image);
        page.view()->render(&painter);
        manager->sent.clear();
    }
    KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
    StockBaseInfroManager::shareService().clean();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SwitchStockAndRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kq

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
