#pragma once

#include "features/ipo/core/IpoExchange.h"
#include "features/ipo/core/RequestListedStocks.h"
#include "features/ipo/core/RequestNewStocksHome.h"
#include "features/ipo/core/ResponseListedStocks.h"
#include "features/ipo/core/ResponseNewStocksHome.h"

#include <memory>
#include <string>
#include <string_view>

namespace kq {

// Where the IPO list screens fetch: the home lists of a market and pages of listed new stocks. Called on
// the main thread; each call answers once, on the main queue.
class NewStockTongViewModel {
public:
    static constexpr std::string_view kMarketHongKong = "mkt_hk";
    static constexpr std::string_view kMarketAShares = "mkt_hs";
    static constexpr std::string_view kMarketUS = "mkt_us";
    static constexpr std::string_view kTypeAll = "0";
    static constexpr std::string_view kListedPageSize = "30";

    static void acquireNewStockData(const std::string& market, const std::string& type,
                                    IpoExchange::Block<ResponseNewStocksHome> successBlock,
                                    IpoExchange::Block<ResponseNewStocksHome> failBlock);
    static void acquireListedStock(const std::string& market, const std::string& type,
                                   const std::string& pageindex,
                                   IpoExchange::Block<ResponseListedStocks> successBlock,
                                   IpoExchange::Block<ResponseListedStocks> failBlock);

    // Blocking; never on the main thread.
    static std::shared_ptr<ResponseNewStocksHome> acquireNewStocksHome(const RequestNewStocksHome& request);
    static std::shared_ptr<ResponseListedStocks> acquireListedStock(const RequestListedStocks& request);
};

}  // namespace kq
