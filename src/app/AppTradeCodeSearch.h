#pragma once

#include <string>

namespace kq {

class StockBaseInfroManager;
class StockMasterFile;

// Lends the order ticket the program's stock search field over the security masters, which outlive every
// ticket; its saved picks go to `historyPath` (the shared search history when empty).
void installAppTradeCodeSearch(const StockBaseInfroManager& master, const StockMasterFile& brokerMaster,
                               std::string historyPath = {});
// The same over the process's masters.
void installAppTradeCodeSearch();

}  // namespace kq
