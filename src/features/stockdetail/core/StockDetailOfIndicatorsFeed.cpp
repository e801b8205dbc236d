/*
 * Keeps one security's quote figures current and hands copies of them to the display handlers.
 * Changing the code on screen or appearing leads to onUpdateCmd, which checks the user's rights,
 * subscribes for messages, requests a report and opens channels. Apart from the night record,
 * which is kept as received, incoming messages serve as signals: onReceiveResponse matches type
 * and code, then the report is read again from the port and shown, by day or night handler.
 * m_stockCode, m_appeared and m_isShowData decide whether these steps run.
 */
#include "features/stockdetail/core/StockDetailOfIndicatorsFeed.h"

#include "features/stockdetail/core/DifferentStockTypeReponse.h"
#include "features/stockdetail/core/IndicatorsQuote.h"
#include "features/stockdetail/core/KQGetDataRules.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/RightSeting.h"
#include "foundation/Rightdangwei.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/messages/quote/RESPONSEIndexDataExt.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/IndicatorsWarrantTerms.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"

namespace kq {

namespace {

constexpr int16_t kTypeFloat = VEZ_TTFRAME_DATA_FLOAT_Response::kType;
constexpr int16_t kTypeShareTurnover = VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::kType;
constexpr int16_t kTypeLastSnapshot = VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType;
constexpr int16_t kTypeTodayTicks = VEZItemTodayTradeTicksExtResponse::kReplyType;
constexpr int16_t kTypeSnapshotL10 = RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::kType;
constexpr int16_t kTypeNight = RDSTTFRAME_DATA_NIGHTTRADEResponse::kType;

bool isIndexDataType(int16_t type) {
    using R = RESPONSEIndexDataExt;
    return type == R::kIndexDataType || type == R::kIndexDataPushType || type == R::kElementDataType ||
           type == R::kElementDataPushType;
}

}  // namespace

// The constructor is private, which rules out make_shared, and the object must be owned by a
// shared_ptr because the callbacks and requests use weak_from_this.
std::shared_ptr<StockDetailOfIndicatorsFeed> StockDetailOfIndicatorsFeed::create(
    std::shared_ptr<MarketDataPort> port, const AppUser& user) {
    return std::shared_ptr<StockDetailOfIndicatorsFeed>(
        new StockDetailOfIndicatorsFeed(std::move(port), user));
}

StockDetailOfIndicatorsFeed::StockDetailOfIndicatorsFeed(std::shared_ptr<MarketDataPort> port,
                                                         const AppUser& user)
    : m_port(requirePort(std::move(port), "StockDetailOfIndicatorsFeed")), m_user(user) {}

bool StockDetailOfIndicatorsFeed::returnIsNiuxiongORwolun() const {
    const int32_t type =
        DifferentStockTypeReponse::stokChangeToStockBaseInforWithCode(m_port->securities(), m_stockCode);
    return type == 5 || type == 6;
}

std::optional<std::string> StockDetailOfIndicatorsFeed::underlyingCode() const {
    return IndicatorsWarrantTerms::getCorrStockCodeWithItemCode(*m_port, m_stockCode);
}

bool StockDetailOfIndicatorsFeed::userHasUSRealTime() const {
    return !m_user.isUSBMP() && m_user.isUSCompliance();
}

bool StockDetailOfIndicatorsFeed::onItemChangeWithStockCode(const std::string& code) {
    // An empty code is never treated as unchanged: it closes the channels and clears the records,
    // and onUpdateCmd then stops at its own empty check.
    if (!code.empty() && code == m_stockCode) {
        return false;
    }
    // The new security starts in the day view, and the old report and night record are dropped
    // before the handler runs, so showShownAgain cannot bring back the previous code.
    m_isShowRight = false;
    closeChannel();
    m_stockCode = code;
    m_itemReport.reset();
    m_night.reset();
    if (m_onStockChanged) {
        m_onStockChanged();
    }
    if (m_appeared) {
        onUpdateCmd();
    }
    return true;
}

void StockDetailOfIndicatorsFeed::appear() {
    if (m_appeared) {
        return;
    }
    m_appeared = true;
    onUpdateCmd();
}

void StockDetailOfIndicatorsFeed::listen() {
    std::vector<std::string> codes{m_stockCode};
    if (returnIsNiuxiongORwolun()) {
        if (auto underlying = underlyingCode()) {
            codes.push_back(std::move(*underlying));
        }
    }
    // Repeated updates of the same security keep the running subscription. A warrant whose
    // underlying becomes known later yields two codes instead of one, which differs from
    // m_listened and subscribes anew.
    if (m_subscription && codes == m_listened) {
        return;
    }
    m_listened = codes;
    using R = RESPONSEIndexDataExt;
    m_subscription = m_port->subscribe(
        {std::move(codes),
         {kTypeFloat, kTypeShareTurnover, kTypeLastSnapshot, kTypeTodayTicks, kTypeSnapshotL10, kTypeNight,
          R::kIndexDataType, R::kIndexDataPushType, R::kElementDataType, R::kElementDataPushType},
         {}},
        [weak = weak_from_this()](const QuoteUpdate& update) {
            // The feed owns the subscription, so the handler holds the feed weakly; a strong
            // pointer could keep the feed alive through its own subscription.
            if (const auto self = weak.lock()) {
                self->onReceiveResponse(update.message);
            }
        });
}

void StockDetailOfIndicatorsFeed::disappear() {
    if (!m_appeared) {
        return;
    }
    // The code and the last report are kept, so appear can start the same security again with a
    // fresh update.
    m_appeared = false;
    closeChannel();
    m_subscription.reset();
}

void StockDetailOfIndicatorsFeed::onUpdateCmd() {
    if (m_stockCode.empty()) {
        return;
    }
    m_type = DifferentStockTypeReponse::stokChangeToStockBaseInforWithCode(m_port->securities(), m_stockCode);
    const bool marketAllowed =
        m_marketPermission
            ? m_marketPermission(m_stockCode)
            : KQGetDataRules(m_user, m_port->blockTree()).requestDataRulesWithStock(m_stockCode) !=
                  KQGetDataRules::kRuleNone;
    // Tested before the market permission: a US security without real-time rights is still
    // requested, but no channel is opened for it.
    if (ReportBase::isUS(m_stockCode) && !userHasUSRealTime()) {
        requestFromServer();
    } else if (!marketAllowed) {
        // Closes the gate in onReceiveResponse, so messages for this code are dropped even if a
        // subscription is still running.
        m_isShowData = false;
    } else {
        requestFromServer();
        openChannel();
    }
    initD();
    if (m_onUpdated) {
        m_onUpdated();
    }
}

void StockDetailOfIndicatorsFeed::initD() {
    const int32_t wanted = DifferentStockTypeReponse::returnD_tongGuoBendiHuoQuwithStockType(m_type);
    const int32_t allowed =
        DifferentStockTypeReponse::returnDangweiThrouchDifferentStockTypeReponseWithWantD(wanted, m_type);
    if (!ReportBase::isHK(m_stockCode)) {
        return;
    }
    const auto record = m_port->securities().searchStockByCode(m_stockCode);
    if (!record || ReportBase::isIndex(record->SecurityType)) {
        return;
    }
    const auto preference = AppUserPreference::defaultPreference();
    if (!preference) {
        return;
    }
    auto settings = preference->individualRightSetting();
    // Equal levels end here, so an ordinary update does not write the preferences each time.
    if (settings && settings->rightdangwei() && settings->rightdangwei()->nowDangwei() == allowed) {
        return;
    }
    // Either record may be missing for a user who has stored nothing yet; they are created here so
    // that the level has a place.
    if (!settings) {
        settings = std::make_shared<RightSeting>();
    }
    if (!settings->rightdangwei()) {
        settings->setRightdangwei(std::make_shared<Rightdangwei>());
    }
    settings->rightdangwei()->setNowDangwei(allowed);
    preference->setIndividualRightSetting(settings);
    preference->save();
}

void StockDetailOfIndicatorsFeed::requestFromServer() {
    m_isShowData = true;
    // Listening starts before the requests are sent, so that their replies find a handler. An
    // update of a feed that is not on screen requests without subscribing.
    if (m_appeared && !m_stockCode.empty()) {
        listen();
    }
    const auto self = weak_from_this();
    if (returnIsNiuxiongORwolun()) {
        if (const auto underlying = underlyingCode()) {
            (void)m_port->requestQuoteReport(*underlying, self, QuoteReportDepth::kFull);
        }
    } else if (m_type == kCategoryHKFuture) {
        // The night record the port already has serves until the reply to the request below
        // replaces it in onReceiveResponse.
        m_night = m_port->nightTrade(m_stockCode);
        auto request = std::make_shared<RDSREQUESTITEMSDATAHEADRequest>(kItemsDataNight);
        request->itemcodes().push_back(m_stockCode);
        m_port->send(request, m_stockCode, self);
    }
    if (const auto cached = m_port->requestQuoteReport(m_stockCode, self, QuoteReportDepth::kFull)) {
        showQuoteReportData(cached);
    }
}

void StockDetailOfIndicatorsFeed::openChannel() {
    // m_openOwn marks the channel as open, so a second update does not open it twice.
    if (m_stockCode.empty() || m_openOwn) {
        return;
    }
    // The channel subscriptions carry no handler: they only hold the channel open, and the
    // messages reach the feed through m_subscription.
    m_ownChannel = m_port->subscribe({{m_stockCode}, {}, {kChannelLevel1}}, nullptr);
    m_openOwn = m_stockCode;
    // Without a known underlying there is nothing to open: a channel request without a code helps nobody.
    if (returnIsNiuxiongORwolun()) {
        if (const auto underlying = underlyingCode()) {
            m_underlyingChannel = m_port->subscribe({{*underlying}, {}, {kChannelLevel1}}, nullptr);
            m_openUnderlying = underlying;
        }
    }
}

void StockDetailOfIndicatorsFeed::closeChannel() {
    m_ownChannel.reset();
    m_underlyingChannel.reset();
    m_openOwn.reset();
    m_openUnderlying.reset();
}

// Without a report only the flag changes; it takes effect when the next report is shown.
void StockDetailOfIndicatorsFeed::changQiHuoRigh(bool night) {
    m_isShowRight = night;
    showShownAgain();
}

void StockDetailOfIndicatorsFeed::showShownAgain() {
    if (!m_itemReport) {
        return;
    }
    // As the record stands now, not as it stood when last shown.
    const auto now = m_port->quoteReport(m_itemReport->stockCode());
    // For a warrant the last report may be the underlying's; passing it on leads to the contract's
    // own figures again.
    showQuoteReportData(now ? now : m_itemReport);
}

void StockDetailOfIndicatorsFeed::showQuoteReportData(const std::shared_ptr<const QuoteReport>& report) {
    if (!report) {
        return;
    }
    m_itemReport = report;
    if (returnIsNiuxiongORwolun()) {
        // The terms are recomputed before any copy is taken, since the handler would otherwise get
        // figures from before this report.
        m_port->recomputeWarrantTerms(m_stockCode);
        if (report->stockCode() != m_stockCode) {
            // The underlying moved: the contract's own figures are shown with the new analytics.
            if (const auto own = m_port->quoteReport(m_stockCode); own && m_onShow) {
                m_onShow(IndicatorsQuote::of(*own));
            }
            return;
        }
        if (m_onShow) {
            m_onShow(IndicatorsQuote::of(*report));
        }
        return;
    }
    // In the night view both the night record and the quote go to the night handler; the record
    // pointer can be null while none has arrived, so the handler must accept null.
    if (m_type == kCategoryHKFuture && m_isShowRight) {
        if (m_onNight) {
            m_onNight(m_night.get(), IndicatorsQuote::of(*report));
        }
        return;
    }
    if (m_onShow) {
        m_onShow(IndicatorsQuote::of(*report));
    }
}

// With `throughController` the report is stored and a warrant's terms are recomputed in
// showQuoteReportData; without it a copy is shown and m_itemReport is left alone.
void StockDetailOfIndicatorsFeed::showCached(const std::string& code, bool throughController) {
    const auto report = m_port->quoteReport(code);
    if (!report) {
        return;
    }
    if (throughController) {
        showQuoteReportData(report);
    } else if (m_onShow) {
        m_onShow(IndicatorsQuote::of(*report));
    }
}

void StockDetailOfIndicatorsFeed::onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response) {
    if (!response || !m_isShowData || m_stockCode.empty()) {
        return;
    }
    const int16_t type = response->type();
    if (type == kTypeFloat || type == kTypeShareTurnover || type == kTypeLastSnapshot) {
        const auto item = std::dynamic_pointer_cast<const VEZ_TTFRAME_DATA_ItemResponse>(response);
        if (item && item->itemCode() == m_stockCode) {
            showCached(m_stockCode, true);
        }
    } else if (type == kTypeTodayTicks) {
        const auto ticks = std::dynamic_pointer_cast<const VEZItemTodayTradeTicksExtResponse>(response);
        if (ticks && ticks->stockCode() == m_stockCode) {
            showCached(m_stockCode, true);
        }
    } else if (type == kTypeSnapshotL10) {
        const auto snapshot =
            std::dynamic_pointer_cast<const RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>(response);
        if (!snapshot || !snapshot->itemCode()) {
            return;
        }
        const std::string& code = *snapshot->itemCode();
        // For a warrant the two codes take different routes. A snapshot of the underlying affects
        // the analytics, so it goes through the recomputation and ends with the contract's own
        // figures on show; a snapshot of the contract itself is shown directly.
        if (returnIsNiuxiongORwolun()) {
            const auto underlying = underlyingCode();
            if (underlying && code == *underlying) {
                showCached(code, true);
            } else if (code == m_stockCode) {
                showCached(code, false);
            }
        } else if (code == m_stockCode) {
            showCached(code, true);
        }
    } else if (type == kTypeNight) {
        const auto night = std::dynamic_pointer_cast<const RDSTTFRAME_DATA_NIGHTTRADEResponse>(response);
        if (night && night->itemCode() == m_stockCode) {
            m_night = night;
            // Shows the kept report again, so a night view picks up the new record at once; before
            // the first report nothing is shown.
            showShownAgain();
        }
    } else if (isIndexDataType(type)) {
        const auto index = std::dynamic_pointer_cast<const RESPONSEIndexDataExt>(response);
        if (index && !index->itemCode().empty() && index->itemCode() == m_stockCode) {
            showCached(m_stockCode, true);
        }
    }
}

}  // namespace kq
