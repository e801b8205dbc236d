#include "app/ClassOperations.h"

#include "app/AppDelegate.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/Immortal.h"
#include "trade/link/TradeInstancetype.h"

#include <stdexcept>

namespace kq::shell {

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
    // Sessions clean up on other threads until the very end: the registry outlives them all.
    static kq::TradeInstancetype& registry = makeImmortal<kq::TradeInstancetype>();
    return registry;
}

}  // namespace kq::shell
