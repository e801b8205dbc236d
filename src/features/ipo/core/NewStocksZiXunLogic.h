#pragma once

#include "features/ipo/core/IpoExchange.h"
#include "http/RequestNewNoticeList.h"
#include "http/ResponseNewNoticeList.h"

#include <memory>
#include <string>
#include <string_view>

namespace kq {

// The news and notices of one new stock, fetched off the main thread: exactly one of the two callbacks runs
// later on the main queue, the success one for result 1. Every reply carries the code it was asked for,
// so a tab that moved on can drop it.
class NewStocksZiXunLogic {
public:
    static constexpr std::string_view kNum = "50";

    struct Reply {
        std::string code;
        std::shared_ptr<ResponseNewNoticeList> response;
    };
    using Block = IpoExchange::Block<Reply>;

    static void acquireNewStockZiXun(const std::string& code, Block successBlock, Block failBlock);
    // The blocking exchange; never on the main thread. No answer gives result 0 and "加载失败".
    static std::shared_ptr<ResponseNewNoticeList> acquireNewNoticeList(const RequestNewNoticeList& request);
};

}  // namespace kq
