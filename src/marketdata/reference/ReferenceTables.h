#pragma once

#include <memory>

namespace kq {

class BlockManager;
class CBnFile;
class KQFreeTextTranslator;
class StockBaseInfroManager;
class StockMasterFile;
class TWBaseInfo;

// The reference tables of one run of the market data: the owner makes them once and hands them to the
// service, which loads them from the files it fetches and answers from them; a test makes its own.
struct ReferenceTables {
    std::shared_ptr<StockBaseInfroManager> securities;
    std::shared_ptr<CBnFile> brokerNames;
    std::shared_ptr<BlockManager> blockTree;
    // The trade broker's own list of Australian and Singapore instruments.
    std::shared_ptr<StockMasterFile> brokerMaster;
    // Taiwan's rows, read into the security master and the Taiwan list of the sector tree above, which it
    // refers to: declared after it, it goes first.
    std::shared_ptr<TWBaseInfo> taiwanInfo;
    // The phrase table the exchange's free-text messages are translated by.
    std::shared_ptr<KQFreeTextTranslator> freeTextTranslator;

    // Every table made and empty.
    static std::shared_ptr<ReferenceTables> make();
};

}  // namespace kq
