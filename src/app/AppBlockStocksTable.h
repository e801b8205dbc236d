#pragma once

#include "features/marketoverview/ui/KQStockIndustryViewController.h"

#include <memory>

namespace kq {

class MarketDataPort;
class MainScreens;

// What a table of a sector's or a block's stocks opens: the stock screen, on the table's rows or on one code.
KQStockIndustryViewController::Hooks blockStockHooks(MainScreens& screens);

// Lends the screens of other areas that embed a block's stocks the sector screens' table, on `port` and
// opening stocks through `hooks`. Once, at the main screens' start.
void installAppBlockStocksTable(std::shared_ptr<MarketDataPort> port,
                                KQStockIndustryViewController::Hooks hooks);

}  // namespace kq
