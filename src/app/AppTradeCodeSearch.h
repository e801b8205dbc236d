#pragma once

#include "features/trade/ui/TradeCodeSearch.h"

#include <string>

namespace kq {

class ReferencePort;
class StockBaseInfroManager;
class StockMasterFile;

// The program's stock search field for the order tickets, over the security masters, which outlive every
// ticket; its saved picks go to `historyPath` (the shared search history when empty).
TradeCodeSearchMaker makeAppTradeCodeSearch(const StockBaseInfroManager& master,
                                            const StockMasterFile& brokerMaster,
                                            std::string historyPath = {});
// The same over the masters `reference` answers from, which outlives every ticket.
TradeCodeSearchMaker makeAppTradeCodeSearch(const ReferencePort& reference);

}  // namespace kq
