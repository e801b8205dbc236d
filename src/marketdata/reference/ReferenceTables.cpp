#include "marketdata/reference/ReferenceTables.h"

#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/reference/StockMasterFile.h"

namespace kq {

namespace {

// The tables that still keep a process-wide instance are lent, never owned.
template <typename T>
std::shared_ptr<T> lent(T& table) {
    return std::shared_ptr<T>(std::shared_ptr<T>(), &table);
}

}  // namespace

std::shared_ptr<ReferenceTables> ReferenceTables::make() {
    auto tables = std::make_shared<ReferenceTables>();
    tables->securities = lent(StockBaseInfroManager::shareService());
    tables->brokerNames = std::make_shared<CBnFile>();
    tables->blockTree = lent(BlockManager::manager());
    tables->brokerMaster = std::make_shared<StockMasterFile>();
    return tables;
}

}  // namespace kq
