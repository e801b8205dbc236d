#pragma once

#include "app/MainScreensShell.h"
#include "features/stockdetail/ui/StockDetailParts.h"
#include "ui/quotes/BlockStocksTable.h"

#include <functional>
#include <memory>
#include <string>

namespace kq {

class KQRDSRequestProxy;
class MarketDataPort;
class ViewController;

// The IPO centre of the mode bar's "新股", joined to the program: its stock pane is a stock page over the
// market-data port made with `stockParts`, whose user and settings the centre follows too, its industry
// links open tables `blockStocks` makes, its double clicks open the stock screen, its cells follow the user's
// data rights and its documents open in the web panel (a PDF in the desktop's browser), only when http or
// https.
std::unique_ptr<ViewController> makeAppIpoCentre(const MainScreensShell& shell,
                                                 std::shared_ptr<MarketDataPort> port,
                                                 std::shared_ptr<KQRDSRequestProxy> requestProxy,
                                                 std::function<void(const std::string& code)> showStock,
                                                 StockDetailParts stockParts,
                                                 BlockStocksTableMaker blockStocks);

}  // namespace kq
