#include "marketdata/reference/ReferenceTables.h"

#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/KQFreeTextTranslator.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/reference/StockMasterFile.h"
#include "marketdata/reference/TWBaseInfo.h"

namespace kq {

namespace {

// The sector tree still keeps a process-wide instance, which the market-data rights made without a port
// ask: it is lent, never owned.
template <typename T>
std::shared_ptr<T> lent(T& table) {
    return std::shared_ptr<T>(std::shared_ptr<T>(), &table);
}

}  // namespace

std::shared_ptr<ReferenceTables> ReferenceTables::make() {
    auto tables = std::make_shared<ReferenceTables>();
    tables->securities = std::make_shared<StockBaseInfroManager>();
    tables->brokerNames = std::make_shared<CBnFile>();
    tables->blockTree = lent(BlockManager::manager());
    tables->brokerMaster = std::make_shared<StockMasterFile>();
    tables->taiwanInfo = std::make_shared<TWBaseInfo>(*tables->blockTree);
    tables->freeTextTranslator = std::make_shared<KQFreeTextTranslator>();
    return tables;
}

}  // namespace kq
