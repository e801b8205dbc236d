#include "app/ClassOperations.h"

#include "app/AppDelegate.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/service/KQRDSDataManager.h"

#include <stdexcept>

namespace kq::shell {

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

}  // namespace kq::shell
