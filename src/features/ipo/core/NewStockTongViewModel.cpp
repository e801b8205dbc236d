/*
 * Fetches the IPO home lists and the pages of listed stocks through IpoExchange, keeping no state
 * of its own. The completion forms build the request from plain texts and pass it to run; the
 * blocking forms take a finished request and return the reply.
 */
#include "features/ipo/core/NewStockTongViewModel.h"

namespace kq {

void NewStockTongViewModel::acquireNewStockData(const std::string& market, const std::string& type,
                                                IpoExchange::Block<ResponseNewStocksHome> successBlock,
                                                IpoExchange::Block<ResponseNewStocksHome> failBlock) {
    IpoExchange::run<ResponseNewStocksHome>(std::make_shared<RequestNewStocksHome>(market, type),
                                            std::move(successBlock), std::move(failBlock));
}

void NewStockTongViewModel::acquireListedStock(const std::string& market, const std::string& type,
                                               const std::string& pageindex,
                                               IpoExchange::Block<ResponseListedStocks> successBlock,
                                               IpoExchange::Block<ResponseListedStocks> failBlock) {
    // The four values are all texts and are matched by position only, so their order matters. The
    // page size is fixed at kListedPageSize here, while callers of the blocking overload choose
    // their own.
    IpoExchange::run<ResponseListedStocks>(
        std::make_shared<RequestListedStocks>(market, type, pageindex, std::string(kListedPageSize)),
        std::move(successBlock), std::move(failBlock));
}

std::shared_ptr<ResponseNewStocksHome> NewStockTongViewModel::acquireNewStocksHome(
    const RequestNewStocksHome& request) {
    return IpoExchange::fetch<ResponseNewStocksHome>(request);
}

std::shared_ptr<ResponseListedStocks> NewStockTongViewModel::acquireListedStock(
    const RequestListedStocks& request) {
    return IpoExchange::fetch<ResponseListedStocks>(request);
}

}  // namespace kq
