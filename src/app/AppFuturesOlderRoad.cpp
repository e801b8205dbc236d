#include "app/AppFuturesOlderRoad.h"

#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_5_EXTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/messages/quote/VEZ_VAZFrame_PushItemData.h"
#include "marketdata/service/older/DispatchManager.h"
#include "marketdata/service/older/VEZDataManager.h"

#include <utility>

namespace kq {

AppFuturesOlderRoad::AppFuturesOlderRoad(QuoteHandler handler) : m_handler(std::move(handler)) {}

FuturesBoardFeed::OlderNightRequest AppFuturesOlderRoad::nightRequests(
    std::function<std::shared_ptr<VEZDataManager>()> facade) {
    return [facade = std::move(facade)](const std::string& code, QuoteHandler handler) -> KQSubscription {
        const auto manager = facade ? facade() : nullptr;
        if (!manager || !handler) return {};
        auto road = std::make_shared<AppFuturesOlderRoad>(std::move(handler));
        // The facade's code-keyed callbacks of the code come here too. The entry is kept under the request's
        // own type, which no channel and no reply of the facade counts: no channel opens on its link for it,
        // and the night request below still goes out (the board's channels are the current manager's).
        const std::weak_ptr<DispatchManager> registry = manager->dispatchManager();
        if (const auto held = registry.lock())
            held->addObject(road, code, RDSREQUESTITEMSDATAHEADRequest::kType);
        // The cached record is the board's to show from its own cache; the facade's answer comes back here.
        manager->asynRequestNightTradeDataWithStockCode(code, road);
        return KQSubscription([road, registry, code] {
            if (const auto held = registry.lock())
                held->removeObject(road, code, RDSREQUESTITEMSDATAHEADRequest::kType);
        });
    };
}

void AppFuturesOlderRoad::handQuote(const std::shared_ptr<const VEZBaseResponse>& push, float prevClose,
                                    const std::string& stockCode) {
    // The snapshot is keyed by the code the push carries: one for another code is not this code's.
    const auto* item = dynamic_cast<const VEZ_TTFRAME_DATA_ItemResponse*>(push.get());
    if (!item || stockCode.empty() || item->itemCode() != stockCode) return;
    QuoteUpdate update;
    update.kind = push->type();
    update.code = stockCode;
    update.message = push;
    update.snapshot = m_quotes.apply(*push, prevClose);
    if (!update.snapshot) return;
    update.since = update.snapshot->version;
    m_handler(update);
}

void AppFuturesOlderRoad::hand(std::shared_ptr<const VEZBaseResponse> message,
                               const std::string& stockCode) const {
    if (!message) return;
    QuoteUpdate update;
    update.kind = message->type();
    update.code = stockCode;
    update.message = std::move(message);
    m_handler(update);
}

void AppFuturesOlderRoad::onReceiveTTFRAME_DATA_FLOAT(
    const std::shared_ptr<VEZ_TTFRAME_DATA_FLOAT_Response>& push, float prevClose,
    const std::string& stockCode) {
    if (push) handQuote(push, prevClose, stockCode);
}

void AppFuturesOlderRoad::onReceiveTTFRAME_DATA_LASTSNAPSHOT(
    const std::shared_ptr<VEZ_TTFRAME_DATA_LASTSNAPSHOT>& push, float prevClose,
    const std::string& stockCode) {
    if (push) handQuote(push, prevClose, stockCode);
}

void AppFuturesOlderRoad::onReceiveTTFRAME_DATA_SHARE_TURNOVER(
    const std::shared_ptr<VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response>& push, float /*prevClose*/,
    const std::string& stockCode) {
    if (push) handQuote(push, 0, stockCode);
}

void AppFuturesOlderRoad::onReceiveTTFRAME_DATA_BID_ASK_1(
    const std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_1Response>& push, float /*prevClose*/,
    const std::string& stockCode) {
    hand(push, stockCode);
}

void AppFuturesOlderRoad::onReceiveTTFRAME_DATA_BID_ASK_5_EXT(
    const std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse>& push, float /*prevClose*/,
    const std::string& stockCode) {
    hand(push, stockCode);
}

void AppFuturesOlderRoad::onReceiveTTFRAME_DATA_BID_ASK_10(
    const std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_10Response>& push, float /*prevClose*/,
    const std::string& stockCode) {
    hand(push, stockCode);
}

void AppFuturesOlderRoad::onReceiveTTFRAME_DATA_NIGHTTRADE(
    const std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse>& record, float /*prevClose*/,
    const std::string& stockCode) {
    hand(record, stockCode);
}

void AppFuturesOlderRoad::onReceiveComboSeries_PushItemData(
    const std::shared_ptr<VEZ_VAZFrame_PushItemData>& push, float /*prevClose*/,
    const std::string& stockCode) {
    hand(push, stockCode);
}

void AppFuturesOlderRoad::onReceiveResponse(const std::shared_ptr<VEZBaseResponse>& response) {
    // The one-shot answer of the night request names its code in the record.
    if (const auto night = std::dynamic_pointer_cast<RDSTTFRAME_DATA_NIGHTTRADEResponse>(response))
        hand(night, night->itemCode().value_or(""));
}

}  // namespace kq
