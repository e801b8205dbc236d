#include "app/ClassOperations.h"

#include "app/AppDelegate.h"
#include "features/notices/ui/KQAppNoticeViewController.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "foundation/AppUser.h"
#include "foundation/KQUndoManager.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/Immortal.h"
#include "platform/StopTrace.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeOrderLedger.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace kq::shell {
namespace {

// What the class operations answer, between the owner's start and its stop.
struct ClassObjects {
    std::unique_ptr<kq::KQUndoManager> undoManager;
    std::unique_ptr<kq::KQAppNoticeViewController> noticeBar;
    std::shared_ptr<kq::JZVFavorContractService> watchlist;
    // Set once the watchlist's file was read: only then is there a list of the user's to save at quit.
    bool watchlistRead = false;

    // Reached only when the owner never stopped (a test's process, a run ended by a restart): the bar's
    // widgets cannot go after the application object, so they are left to the process's end, still held.
    ~ClassObjects();
};

// The notice bar left to the process's end: a plain pointer, which no destructor touches, so the leak checker
// finds it held to the end.
kq::KQAppNoticeViewController* g_noticeBarLeftToExit = nullptr;

ClassObjects::~ClassObjects() {
    g_noticeBarLeftToExit = noticeBar.release();
}

ClassObjects g_objects;

}  // namespace

kq::KQUndoManager& KQUndoManager::manager() {
    if (!g_objects.undoManager) {
        g_objects.undoManager = std::make_unique<kq::KQUndoManager>();
    }
    return *g_objects.undoManager;
}

kq::KQAppNoticeViewController& KQAppNoticeViewController::shareInstance() {
    if (!g_objects.noticeBar) {
        g_objects.noticeBar = std::make_unique<kq::KQAppNoticeViewController>();
    }
    return *g_objects.noticeBar;
}

void JZVFavorContractService::makeShared(std::shared_ptr<kq::MarketDataPort> port) {
    if (g_objects.watchlist) {
        return;
    }
    g_objects.watchlist = std::make_shared<kq::JZVFavorContractService>(
        kq::JZVFavorContractService::defaultEnvironment(std::move(port), kq::AppUser::defaultUser()));
}

const std::shared_ptr<kq::JZVFavorContractService>& JZVFavorContractService::shareInstance() {
    const auto& store = g_objects.watchlist;
    if (!store) {
        throw std::logic_error("JZVFavorContractService was asked for before the shell made it");
    }
    if (!g_objects.watchlistRead) {
        g_objects.watchlistRead = true;
        store->readFavorContract();
        AppUser::defaultUser().setPortfolioCodesProvider(
            [weak = std::weak_ptr<kq::JZVFavorContractService>(store)] {
                const auto strong = weak.lock();
                return strong ? strong->contractsCode() : kq::JZVFavorContractService::Codes{};
            });
    }
    return store;
}

void JZVFavorContractService::saveSharedForQuit() {
    StopTrace::note("JZVFavorContractService::saveSharedForQuit");
    if (g_objects.watchlistRead) {
        g_objects.watchlist->saveForQuit();
    }
}

// Reference tables

namespace {

const ReferenceTables& tablesOfRun() {
    const AppDelegate* app = AppDelegate::application();
    if (!app || !app->marketData().service) {
        throw std::logic_error("the reference tables were asked for outside a run");
    }
    return app->marketData().service->referenceTables();
}

}  // namespace

kq::CBnFile& CBnFile::shareInstance() {
    return *tablesOfRun().brokerNames;
}

kq::StockMasterFile& StockMasterFile::shareInstance() {
    return *tablesOfRun().brokerMaster;
}

// Trade

kq::TradeInstancetype& TradeInstancetype::shareProxy() {
    // Sessions clean up on other threads until the very end: the registry outlives them all. Its ledger is
    // the process's one, which the owner of each run opens on the run's file and closes at its quit.
    static kq::TradeInstancetype& registry =
        makeImmortal<kq::TradeInstancetype>(std::make_shared<kq::TradeOrderLedger>());
    return registry;
}

void freeClassObjects() {
    // Its last copy was written at the quit; what still holds it (a screen never destroyed) keeps it alone.
    g_objects.watchlist.reset();
    g_objects.watchlistRead = false;
    // Its view goes with it, out of the main window's toolbar if that still stands.
    g_objects.noticeBar.reset();
    // The undo steps keep their screens' targets alive: they go once the screens have.
    g_objects.undoManager.reset();
}

}  // namespace kq::shell
