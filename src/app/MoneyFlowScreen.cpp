#include "app/MoneyFlowScreen.h"

#include "features/moneyflow/ui/KQMoneyFlowViewController.h"
#include "features/watchlist/core/PortfolioLogic.h"

namespace kq {

std::unique_ptr<ViewController> makeMoneyFlowScreen(std::function<void(const std::string& code)> showStock) {
    KQMoneyFlowViewController::Environment environment;
    environment.watchlistCodes = [] { return PortfolioLogic::stockCodesOfPortfo(); };
    environment.inWatchlist = [](const std::string& code) {
        return PortfolioLogic::hasExistStockInPortfolioWithStockCode(code);
    };
    environment.openStock = std::move(showStock);
    return std::make_unique<KQMoneyFlowViewController>(std::move(environment));
}

}  // namespace kq
