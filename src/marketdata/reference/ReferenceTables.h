#pragma once

#include <memory>

namespace kq {

class BlockManager;
class CBnFile;
class StockBaseInfroManager;
class StockMasterFile;

// The reference tables of one run of the market data: the owner makes them once and hands them to the
// service, which loads them from the files it fetches and answers from them; a test makes its own.
struct ReferenceTables {
    std::shared_ptr<StockBaseInfroManager> securities;
    std::shared_ptr<CBnFile> brokerNames;
    std::shared_ptr<BlockManager> blockTree;
    // The trade broker's own list of Australian and Singapore instruments.
    std::shared_ptr<StockMasterFile> brokerMaster;

    // Every table made and empty.
    static std::shared_ptr<ReferenceTables> make();
};

}  // namespace kq
