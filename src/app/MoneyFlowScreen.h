#pragma once

#include "ui/quotes/BlockStocksTable.h"

#include <functional>
#include <memory>
#include <string>

namespace kq {

class ReferencePort;
class ViewController;

// The money-flow page of the specialty area, over the user's watchlist and the sector tree of `reference`,
// an industry's stocks in tables `blockStocks` makes; a double click on a stock calls `showStock`.
std::unique_ptr<ViewController> makeMoneyFlowScreen(std::shared_ptr<const ReferencePort> reference,
                                                    std::function<void(const std::string& code)> showStock,
                                                    BlockStocksTableMaker blockStocks);

}  // namespace kq
