/*
 * Follows one chosen security for the form: the choice is stored, a one-code snapshot is asked
 * for, and a matching page reply makes the handler receive the port's cached report as a
 * SecurityQuote. The reply serves as a signal; its own figures are not read here. The object must
 * be owned by a shared_ptr, since the reply callback and the request's sender are both weak
 * references to it.
 */
#include "features/pricealert/core/AddOfferToPriceQuote.h"

#include "foundation/AppUser.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/QuotesPort.h"
#include "marketdata/port/RequirePort.h"
#include "marketdata/quotes/MarketDataRights.h"

#include <utility>

namespace kq {
namespace {

// The braces fill SecurityQuote by position, so the order here must follow the order of its
// fields. A missing name becomes an empty string.
SecurityQuote securityQuoteOf(const QuoteReport& report) {
    return {report.stockCode(), report.stockName().value_or(std::string()),
            report.nominal(),   report.prevclose(),
            report.chg(),       report.chgPer(),
            report.turnover(),  report.shares()};
}

}  // namespace

std::shared_ptr<AddOfferToPriceQuote> AddOfferToPriceQuote::create(std::shared_ptr<QuotesPort> port,
                                                                   RequestQuoteReport request) {
    return std::shared_ptr<AddOfferToPriceQuote>(
        new AddOfferToPriceQuote(std::move(port), std::move(request)));
}

AddOfferToPriceQuote::AddOfferToPriceQuote(std::shared_ptr<QuotesPort> port, RequestQuoteReport request)
    : m_port(requirePort(std::move(port), "AddOfferToPriceQuote")), m_request(std::move(request)) {}

void AddOfferToPriceQuote::subscribe() {
    // A repeated call keeps the subscription in place, so one reply does not reach the handler
    // twice.
    if (!m_subscription) {
        // A page reply names no one security: the filter below takes the one that lists the chosen code.
        m_subscription = m_port->subscribe({{std::string()}, {VEZQueryPageSnapShotResponse::kTypePlain}, {}},
                                           [weak = weak_from_this()](const QuoteUpdate& update) {
                                               if (const auto self = weak.lock()) {
                                                   self->onReceiveResponse(update.message);
                                               }
                                           });
    }
}

void AddOfferToPriceQuote::unsubscribe() {
    m_subscription.reset();
}

void AddOfferToPriceQuote::onItemChangeWithStockCode(const std::string& code) {
    // Stored before the request goes out, because onReceiveResponse compares each reply with it; a
    // late reply for the code chosen before is then dropped. While the code is empty, replies are
    // ignored altogether.
    m_itemCode = code;
    std::shared_ptr<const QuoteReport> report;
    if (m_request) {
        // A supplied request function takes the place of the port path and is called for an empty
        // code too.
        report = m_request(code, weak_from_this());
    } else if (!code.empty()) {
        // The light report: one snapshot page of this code alone, and the cache as it stands.
        auto request = std::make_shared<VEZQueryPageSnapShotRequest>();
        request->setPageCount(1);
        request->setItemCodes({code});
        m_port->send(request, code, weak_from_this());
        report = m_port->quoteReport(code);
    }
    // Without a previous close the cache holds nothing worth showing yet: the reply will.
    if (report && report->prevclose() != 0 && m_handler) {
        m_handler(securityQuoteOf(*report));
    }
}

void AddOfferToPriceQuote::onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response) {
    if (!response || response->type() != VEZQueryPageSnapShotResponse::kTypePlain || m_itemCode.empty()) {
        return;
    }
    const auto page = std::dynamic_pointer_cast<const VEZQueryPageSnapShotResponse>(response);
    if (!page || page->itemCodes().size() != 1 || page->itemCodes().front() != m_itemCode) {
        return;
    }
    if (m_handler) {
        const auto report = m_port->quoteReport(m_itemCode);
        // An empty optional tells the form that the cache has no record even after the reply. The
        // previous close is not checked here, unlike in the immediate answer.
        m_handler(report ? std::optional<SecurityQuote>(securityQuoteOf(*report)) : std::nullopt);
    }
}

bool AddOfferToPriceQuote::mayShowQuote(const std::string& code, BlockManager& blockTree) {
    const AppUser& user = AppUser::defaultUser();
    if (user.isOverSea() && ReportBase::isChinaMarket(code) && user.isLedrinox()) {
        return false;
    }
    return MarketDataRights(user, blockTree).hasOverSeaInFSPermission(code);
}

}  // namespace kq
