/*
 * Fetches the count of clicks left or a paid snapshot from the click-quote server and hands the
 * result to a completion. A count request goes straight to the server's completion-taking call. A
 * click quote runs two blocking exchanges in order on the blocking pool, works out the change from
 * the snapshot's prices, then posts quote, count and error text together to the main queue.
 */
#include "features/trade/depth/core/ClickQuoteService.h"

#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/port/ClickQuoteServer.h"
#include "marketdata/port/QuoteReportSnapshot.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <stdexcept>
#include <utility>

namespace kq {

// The constructor is private, so instances come from here already owned by a shared_ptr, which
// shared_from_this in clickQuote relies on.
std::shared_ptr<ClickQuoteService> ClickQuoteService::create(std::shared_ptr<ClickQuoteServer> server) {
    if (!server) {
        throw std::invalid_argument("ClickQuoteService: made without its click-quote server");
    }
    return std::shared_ptr<ClickQuoteService>(new ClickQuoteService(std::move(server)));
}

ClickQuoteService::ClickQuoteService(std::shared_ptr<ClickQuoteServer> server)
    : m_server(std::move(server)) {}

void ClickQuoteService::requestRemain(const std::string& accountKey, RemainCompletion completion) {
    m_server->request_MDF_ClickCount(accountKey, std::move(completion));
}

void ClickQuoteService::clickQuote(const std::string& stockCode, const std::string& accountKey,
                                   ClickCompletion completion) {
    // The task holds a strong reference, so the service and its server outlive both exchanges even
    // if the panel lets go meanwhile.
    DispatchQueue::blocking()->async([self = shared_from_this(), stockCode, accountKey, completion] {
        std::string loginError;
        auto report =
            self->m_server->request_MDF_QuoteReportWithStockCode(stockCode, accountKey, &loginError);
        std::optional<int32_t> count;
        std::string message = loginError;
        // A refused snapshot without an error text still leads to the count query, whose 0 can
        // explain the refusal; with an error text the query is skipped and that text is reported.
        if (report || loginError.empty()) {
            std::string countError;
            count = self->m_server->request_MDF_ClickCount(accountKey, &countError);
            if (count) {
                message.clear();
            } else {
                message = countError.empty() ? LocalizedString("查询点击报价结余超时") : countError;
            }
        }
        std::shared_ptr<const QuoteSnapshot> quote;
        if (report) {
            // The paid snapshot names no code and carries no change: both follow from what was asked.
            QuoteReport::Fields fields = report->fields();
            fields.stockCode = stockCode;
            // Last 10.5 against previous close 10 gives 0.5 and 5 per cent; a last price of 0
            // gives 0 for both rather than a fall of the whole price.
            const float nominal = fields.nominal;
            const float prevClose = fields.prevclose;
            fields.chg = nominal == 0 ? 0.0f : nominal - prevClose;
            fields.chgPer =
                nominal == 0 || prevClose == 0 ? 0.0f : (nominal - prevClose) * 100.0f / prevClose;
            quote = screenQuoteOfReport(QuoteReport(std::move(fields)));
        }
        MainQueue::shared().async([completion, quote, count, message] {
            if (completion) {
                completion(quote, count, message);
            }
        });
    });
}

}  // namespace kq
