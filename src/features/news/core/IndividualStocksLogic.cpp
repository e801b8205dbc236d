/*
 * Fetches pages of a security's news and notices over HTTP without blocking the caller. Both
 * public methods fill a request, take a fresh cancel flag from replace and pass it to
 * runStockListExchange, which fetches and parses on the blocking queue and calls back on the main
 * queue. News and notices have separate flags, so one kind does not cancel the other.
 */
#include "features/news/core/IndividualStocksLogic.h"

#include "features/news/core/RequestStockNewsList.h"
#include "http/RequestManager.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <utility>

namespace kq {

namespace {

template <class Reply, class Request, class Block, class Succeeded>
void runStockListExchange(std::shared_ptr<Request> request, std::shared_ptr<std::atomic<bool>> cancelled,
                          Block success, Block failed, Succeeded succeeded) {
    DispatchQueue::blocking()->async([request = std::move(request), cancelled = std::move(cancelled),
                                      success = std::move(success), failed = std::move(failed), succeeded] {
        const auto dic = RequestManager::getNewRequestWithURLString(request->getRequestURL());
        // A missing answer is parsed as a JSON null and so goes through the same result test as a
        // real reply.
        auto reply = Response::objectWithDic<Reply>(dic.value_or(nlohmann::json()));
        if (cancelled->load()) return;
        MainQueue::shared().async([reply = std::move(reply), cancelled, success, failed, succeeded] {
            // Tested again because a newer request can raise the flag while this block waits in
            // the main queue; the earlier test only saves a needless hop.
            if (cancelled->load()) return;
            const auto& block = succeeded(reply->result()) ? success : failed;
            if (block) block(reply);
        });
    });
}

}  // namespace

// Raising the old flag does not stop a fetch already running; its reply is thrown away. The flag
// is shared with the exchange and atomic, as it is set here and read on the blocking queue.
IndividualStocksLogic::Cancelled IndividualStocksLogic::replace(Cancelled& slot) {
    if (slot) slot->store(true);
    slot = std::make_shared<std::atomic<bool>>(false);
    return slot;
}

void IndividualStocksLogic::getStockNewsLists(const std::string& stockCode, int32_t page, int32_t pagenum,
                                              NewsBlock success, NewsBlock failed) {
    auto request = std::make_shared<RequestStockNewsList>();
    request->m_itemcode = stockCode;
    request->m_page = page;
    request->m_pageNumber = pagenum;
    request->m_type = "min";
    runStockListExchange<ResponseStockNewsList>(std::move(request), replace(m_requestOperationNews),
                                                std::move(success), std::move(failed),
                                                [](int32_t result) { return result == 1; });
}

void IndividualStocksLogic::getStockNoticeLists(const std::string& stockCode, int32_t page, int32_t pagenum,
                                                NoticeBlock success, NoticeBlock failed) {
    auto request = std::make_shared<RequestStockNoticeList>();
    request->m_itemcode = stockCode;
    request->m_page = page;
    request->m_pageNumber = pagenum;
    runStockListExchange<ResponseStockNoticeList>(std::move(request), replace(m_requestOperationNotice),
                                                  std::move(success), std::move(failed),
                                                  [](int32_t result) { return result > 0; });
}

}  // namespace kq
