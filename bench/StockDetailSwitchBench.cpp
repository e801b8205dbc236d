// Switching the detail page from one security to another with every card of the stock family listed: the
// card list rebuilt from the stored card settings, every panel re-targeted, the header and ladder fed from
// the cached reports, the layout redone and the page painted into an offscreen image. And the steady case:
// one quote push for the security on screen reaching the header and the ladder and both repainted.

#include "RecordingPort.h"
#include "features/stockdetail/ui/JZVBidAskViewController.h"
#include "features/stockdetail/ui/StockDetailDataSourceDelegate.h"
#include "features/stockdetail/ui/StockDetailOfNominalPriceViewController.h"
#include "features/stockdetail/ui/StockDetailViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "platform/Environment.h"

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

void addStock(StockBaseInfroManager& master, const std::string& code, const std::string& name) {
    auto record = std::make_shared<StockBaseInfor>();
    record->stockCode = code;
    record->stockName = name;
    record->cSecurityType = 'A';
    record->SecurityType = "A";
    master.insertStockBaseInfo(record);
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
    kq::Environment::setOverride("XDG_DATA_HOME", folder);
    registerQuoteMessages();
    AppUser::defaultUser().setUAPID("7");
    auto manager = std::make_shared<test::RecordingDataManager>();
    KQRDSRequestProxy::shareProxy()->setDataManager(manager);
    // The page's look-ups read the bench's own master through its port.
    const auto tables = ReferenceTables::make();
    addStock(*tables->securities, "E00700", "腾讯控股");
    addStock(*tables->securities, "E00005", "汇丰控股");
    manager->reports["E00700"] = reportOf("E00700", 352.4f);
    manager->reports["E00005"] = reportOf("E00005", 60.5f);

    StockDetailParts parts;
    parts.user = &AppUser::defaultUser();
    parts.setting = &AppSetting::defaultSetting();
    StockDetailViewController page(false, std::make_shared<test::RecordingPort>(manager, *tables->securities),
                                   parts);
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
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SwitchStockAndRepaint)->Unit(benchmark::kMillisecond);

void BM_PushAndRepaintHeaderAndLadder(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "kq-stockdetail-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    kq::Environment::setOverride("XDG_DATA_HOME", folder);
    registerQuoteMessages();
    AppUser::defaultUser().setUAPID("7");
    auto manager = std::make_shared<test::RecordingDataManager>();
    KQRDSRequestProxy::shareProxy()->setDataManager(manager);
    const auto tables = ReferenceTables::make();
    addStock(*tables->securities, "E00700", "腾讯控股");
    auto report = reportOf("E00700", 352.4f);
    manager->reports["E00700"] = report;

    StockDetailParts parts;
    parts.user = &AppUser::defaultUser();
    parts.setting = &AppSetting::defaultSetting();
    StockDetailViewController page(false, std::make_shared<test::RecordingPort>(manager, *tables->securities),
                                   parts);
    page.view()->resize(360, 1400);
    page.view()->show();
    page.setStock("E00700");
    QApplication::processEvents();
    QWidget* header = page.quoteHeader()->view();
    QWidget* ladder = page.dataSourceDelelegate()->mStockDetailOfBuySellViewController()->view();
    QImage headerImage(header->size(), QImage::Format_ARGB32_Premultiplied);
    QImage ladderImage(ladder->size(), QImage::Format_ARGB32_Premultiplied);
    auto push = std::make_shared<VEZ_TTFRAME_DATA_FLOAT_Response>();
    push->setType(VEZ_TTFRAME_DATA_FLOAT_Response::kType);
    push->setItemCode("E00700");
    bool up = false;
    for (auto _ : state) {
        // The manager has applied the push to the cached report before it hands the frame on.
        up = !up;
        report->setNominal(up ? 352.6f : 352.4f);
        manager->deliver(push);
        QPainter headerPainter(&headerImage);
        header->render(&headerPainter);
        QPainter ladderPainter(&ladderImage);
        ladder->render(&ladderPainter);
    }
    KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PushAndRepaintHeaderAndLadder)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kq
