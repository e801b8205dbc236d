#include "app/AppBlockStocksTable.h"

#include "ui/quotes/BlockStocksTable.h"

#include <utility>

namespace kq {

void installAppBlockStocksTable(std::shared_ptr<KQRDSDataManagerProtocol> manager,
                                KQStockIndustryViewController::Hooks hooks) {
    installBlockStocksTable(
        [manager = std::move(manager), hooks = std::move(hooks)]() -> std::unique_ptr<BlockStocksTable> {
            auto table = std::make_unique<KQStockIndustryViewController>();
            table->setHooks(hooks);
            if (manager) table->setDataManager(manager);
            return table;
        });
}

}  // namespace kq
