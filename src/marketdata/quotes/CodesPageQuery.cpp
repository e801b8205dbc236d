#include "marketdata/quotes/CodesPageQuery.h"

#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/port/QuotesPort.h"
#include "marketdata/quotes/PageReplies.h"

namespace kq {

std::shared_ptr<VEZQueryPageSnapShotRequest> CodesPageQuery::prepare(const std::vector<std::string>& codes,
                                                                     int64_t first, int64_t count,
                                                                     std::optional<int32_t> sortID,
                                                                     bool ascending) {
    if (codes.empty()) {
        return nullptr;
    }
    auto request = std::make_shared<VEZQueryPageSnapShotRequest>();
    request->setReqType(m_rows);
    request->setItemCodes(codes);
    if (sortID) {
        request->setSortID(*sortID);
        request->setIsASC(ascending);
    }
    request->setPageFirst(static_cast<int16_t>(first));
    request->setPageCount(static_cast<int16_t>(count));
    m_request = request;
    return request;
}

QuoteHandler CodesPageQuery::replyHandler(PageHandler onPage) {
    // A page reply names no one security: take() picks this request's by the head it echoes.
    return [this, onPage = std::move(onPage)](const QuoteUpdate& update) {
        if (onPage) {
            take(update.message, onPage);
        }
    };
}

void CodesPageQuery::send(QuotesPort& port, const std::vector<std::string>& codes, int64_t first,
                          int64_t count, std::optional<int32_t> sortID, bool ascending,
                          const std::weak_ptr<void>& sender, PageHandler onPage) {
    auto request = prepare(codes, first, count, sortID, ascending);
    if (!request) {
        return;
    }
    m_replies = port.subscribe({{std::string()}, {replyType()}, {}}, replyHandler(std::move(onPage)));
    port.send(std::move(request), std::string(), sender);
}

void CodesPageQuery::forget() {
    m_replies.reset();
    m_request.reset();
}

int16_t CodesPageQuery::replyType() const {
    return m_rows == kFinanceRows ? VEZQueryPageSnapShotResponse::kTypeFinance
                                  : VEZQueryPageSnapShotResponse::kTypePlain;
}

bool CodesPageQuery::take(const std::shared_ptr<const VEZBaseResponse>& response,
                          const std::function<void(const Page&)>& take) const {
    bool taken = false;
    takePageReply(response, replyType(), [&](const VEZQueryPageSnapShotResponse& reply) {
        // Matched by head only: the screen checks the codes itself and says when a row was not
        // asked for.
        if (!m_request || !reply.snapShots() || !m_request->isEqualToHead(reply.getHead())) {
            return;
        }
        take(
            Page{m_request->pageFirst(), m_request->pageCount(), m_request->itemCodes(), *reply.snapShots()});
        taken = true;
    });
    return taken;
}

}  // namespace kq
