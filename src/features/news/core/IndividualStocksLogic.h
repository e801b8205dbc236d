#pragma once

#include "features/news/core/ResponseStockNewsList.h"
#include "http/BaseLogic.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kq {

// One page of a security's news or announcements, fetched on the blocking pool and handed back on the main
// queue. Asking one logic object again for the same kind cancels its previous exchange of that kind: only
// the newest of a kind calls back. An exchange that is not cancelled calls exactly one of its two callbacks.
class IndividualStocksLogic : public BaseLogic {
public:
    using NewsBlock = std::function<void(std::shared_ptr<ResponseStockNewsList>)>;
    using NoticeBlock = std::function<void(std::shared_ptr<ResponseStockNoticeList>)>;

    // Success when the reply's result is exactly 1.
    void getStockNewsLists(const std::string& stockCode, int32_t page, int32_t pagenum, NewsBlock success,
                           NewsBlock failed);
    // Success when the reply's result is above 0.
    void getStockNoticeLists(const std::string& stockCode, int32_t page, int32_t pagenum, NoticeBlock success,
                             NoticeBlock failed);

private:
    using Cancelled = std::shared_ptr<std::atomic<bool>>;
    static Cancelled replace(Cancelled& slot);

    Cancelled m_requestOperationNews;
    Cancelled m_requestOperationNotice;
};

}  // namespace kq
