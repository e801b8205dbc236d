/*
 * Gathers the reference port, two watchlist lookups and the caller's stock hooks into one
 * environment and moves it into the money-flow controller it returns.
 */
#include "app/MoneyFlowScreen.h"

#include "app/ClassOperations.h"
#include "features/moneyflow/ui/KQMoneyFlowViewController.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "features/watchlist/core/PortfolioLogic.h"

namespace kq {

std::unique_ptr<ViewController> makeMoneyFlowScreen(std::shared_ptr<const ReferencePort> reference,
                                                    std::function<void(const std::string& code)> showStock,
                                                    BlockStocksTableMaker blockStocks) {
    KQMoneyFlowViewController::Environment environment;
    environment.reference = std::move(reference);
    // Both watchlist hooks build a PortfolioLogic over the shared favourites service at each call,
    // so they ask for the list as it stands then and keep no copy from when the screen was made.
    environment.watchlistCodes = [] {
        return PortfolioLogic(shell::JZVFavorContractService::shareInstance()).stockCodesOfPortfo();
    };
    environment.inWatchlist = [](const std::string& code) {
        return PortfolioLogic(shell::JZVFavorContractService::shareInstance())
            .hasExistStockInPortfolioWithStockCode(code);
    };
    environment.openStock = std::move(showStock);
    environment.blockStocks = std::move(blockStocks);
    return std::make_unique<KQMoneyFlowViewController>(std::move(environment));
}

}  // namespace kq
