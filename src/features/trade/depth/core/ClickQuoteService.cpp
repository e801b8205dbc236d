#include "features/trade/depth/core/ClickQuoteService.h"

#include "marketdata/login/AppLoginObject.h"
#include "marketdata/login/VEZBrokerRelated.h"
#include "marketdata/login/VEZ_MDF_Server_InfoRequest.h"
#include "marketdata/login/VEZ_MDF_Server_InfoResponse.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/service/ReportQuote.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

namespace kq {

namespace {

std::shared_ptr<VEZ_MDF_Server_InfoRequest> remainRequest(const std::string& accountKey) {
    auto request = VEZ_MDF_Server_InfoRequest::objectWithReqType(0, accountKey);
    request->setUserName(accountKey);
    return request;
}

}  // namespace

std::shared_ptr<ClickQuoteService> ClickQuoteService::shared() {
    static const std::shared_ptr<ClickQuoteService> service =
        create(VEZBrokerRelated::create(AppLoginObject::shared()->vezChooseSiteObj()));
    return service;
}

std::shared_ptr<ClickQuoteService> ClickQuoteService::create(std::shared_ptr<VEZBrokerRelated> broker) {
    return std::shared_ptr<ClickQuoteService>(new ClickQuoteService(std::move(broker)));
}

ClickQuoteService::ClickQuoteService(std::shared_ptr<VEZBrokerRelated> broker)
    : m_broker(std::move(broker)) {}

void ClickQuoteService::requestRemain(const std::string& accountKey, RemainCompletion completion) {
    m_broker->request_MDF_Sevice_Info(
        remainRequest(accountKey), accountKey,
        [completion](std::shared_ptr<VEZ_MDF_Server_InfoResponse> info, const std::string& message) {
            if (completion) {
                completion(info ? std::optional<int32_t>(info->ClickCount()) : std::nullopt, message);
            }
        });
}

void ClickQuoteService::clickQuote(const std::string& stockCode, const std::string& accountKey,
                                   ClickCompletion completion) {
    DispatchQueue::blocking()->async([self = shared_from_this(), stockCode, accountKey, completion] {
        std::string loginError;
        auto report = self->m_broker->request_MDF_ItemReportWithStockCode(stockCode, accountKey, &loginError);
        std::optional<int32_t> count;
        std::string message = loginError;
        if (report || loginError.empty()) {
            std::string countError;
            const auto info =
                self->m_broker->request_MDF_Sevice_Info(*remainRequest(accountKey), accountKey, &countError);
            if (info) {
                count = info->ClickCount();
                message.clear();
            } else {
                message = countError.empty() ? LocalizedString("查询点击报价结余超时") : countError;
            }
        }
        std::shared_ptr<const QuoteSnapshot> quote;
        if (report) {
            // The paid snapshot names no code and carries no change: both follow from what was asked.
            report->setStockCode(stockCode);
            const float nominal = report->nominal();
            const float prevClose = report->prevclose();
            report->setChg(nominal == 0 ? 0.0f : nominal - prevClose);
            report->setChgPer(nominal == 0 || prevClose == 0 ? 0.0f
                                                             : (nominal - prevClose) * 100.0f / prevClose);
            quote = screenQuoteOfReport(*report);
        }
        MainQueue::shared().async([completion, quote, count, message] {
            if (completion) {
                completion(quote, count, message);
            }
        });
    });
}

}  // namespace kq
