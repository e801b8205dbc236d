#pragma once

#include "features/marketoverview/ui/KQStockIndustryViewController.h"

#include <memory>

namespace kq {

class MarketDataPort;
class MainScreens;

// What a table of a sector's or a block's stocks opens: the stock screen, on the table's rows or on one code.
KQStockIndustryViewController::Hooks blockStockHooks(MainScreens& screens);

// The sector screens' table, for the screens of other areas that embed a block's stocks, on `port` and
// opening stocks through `hooks`.
BlockStocksTableMaker makeAppBlockStocksTable(std::shared_ptr<MarketDataPort> port,
                                              KQStockIndustryViewController::Hooks hooks);

}  // namespace kq
