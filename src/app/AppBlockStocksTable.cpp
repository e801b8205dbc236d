/*
 * Supplies what a table of block stocks needs from the application: hooks that open the stock
 * screen, and a factory that builds tables with them.
 */
#include "app/AppBlockStocksTable.h"

#include "app/MainScreens.h"
#include "ui/quotes/BlockStocksTable.h"

#include <utility>

namespace kq {

// The hooks keep a reference to `screens`, so it must outlive each table that holds a copy of
// them.
KQStockIndustryViewController::Hooks blockStockHooks(MainScreens& screens) {
    KQStockIndustryViewController::Hooks hooks;
    hooks.openStock = [&screens](const KQStockIndustryViewController::Rows& rows, int64_t index) {
        screens.showRows(rows, index);
    };
    hooks.openStockCode = [&screens](const std::string& code) { screens.showStock(code); };
    return hooks;
}

BlockStocksTableMaker makeAppBlockStocksTable(std::shared_ptr<MarketDataPort> port,
                                              KQStockIndustryViewController::Hooks hooks) {
    // The maker can be called repeatedly: each call builds a new table that shares the port and
    // gets its own copy of the hooks.
    return [port = std::move(port), hooks = std::move(hooks)]() -> std::unique_ptr<BlockStocksTable> {
        auto table = std::make_unique<KQStockIndustryViewController>(port);
        table->setHooks(hooks);
        return table;
    };
}

}  // namespace kq
