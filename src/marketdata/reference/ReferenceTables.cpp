/*
 * Builds a complete set of empty reference tables, so callers get every pointer filled before
 * anything is loaded.
 */
#include "marketdata/reference/ReferenceTables.h"

#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/KQFreeTextTranslator.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/reference/StockMasterFile.h"
#include "marketdata/reference/TWBaseInfo.h"

namespace kq {

std::shared_ptr<ReferenceTables> ReferenceTables::make() {
    auto tables = std::make_shared<ReferenceTables>();
    tables->securities = std::make_shared<StockBaseInfroManager>();
    tables->brokerNames = std::make_shared<CBnFile>();
    tables->blockTree = std::make_shared<BlockManager>();
    tables->brokerMaster = std::make_shared<StockMasterFile>();
    // The sector tree must exist by now, since it is dereferenced here. The Taiwan table must be
    // given this same tree, not another, to fill the list others read.
    tables->taiwanInfo = std::make_shared<TWBaseInfo>(*tables->blockTree);
    tables->freeTextTranslator = std::make_shared<KQFreeTextTranslator>();
    return tables;
}

}  // namespace kq
