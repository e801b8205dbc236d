/*
 * Answers the questions put to the market-data manager by passing them to the parts that hold the
 * data. Look-ups go to m_cacheManager or to the tables in m_tables, and several hand out copies or
 * snapshots, so that a caller's record does not change under it. Requests leave through
 * sendRequest(), sendRequestData() or helpers that are given the manager itself. Those helpers get
 * it from shared_from_this(), so the manager must already be owned by a shared_ptr. Channels are
 * leased through subscribe(), and send() turns channel requests away.
 */
#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Request.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "marketdata/quotes/IndicatorsWarrantTerms.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/StockMasterFile.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/service/QuoteChannelLease.h"
#include "marketdata/service/TodayTicksRequest.h"
#include "marketdata/service/WarrantLinks.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "platform/Log.h"

#include <utility>

namespace kq {

// Joins two independent halves, hearing quotes and holding channels open, in one subscription.
// With no handler, no kinds or no codes the first half stays empty, yet the channels are still
// leased: an interest that names codes and channels but has no handler simply keeps them open.
KQSubscription KQRDSDataManager::subscribe(QuoteInterest interest, QuoteHandler handler) {
    KQSubscription heard;
    if (!interest.codes.empty() && !interest.kinds.empty() && handler) {
        // The codes are passed without a move because the lease below needs them too; the kinds
        // are not used again and can be moved here.
        heard = subscribeQuotes(interest.codes, std::move(interest.kinds), std::move(handler));
    }
    // Nothing is heard from the end on, whatever the closes meet.
    return bothOf(std::move(heard), leaseChannels(shared_from_this(), *m_marketChannels,
                                                  std::move(interest.codes), std::move(interest.channels)));
}

// The sender is held weakly, so a request on its way does not keep its screen alive.
KQSubscription KQRDSDataManager::request(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
                                         std::weak_ptr<void> sender, QuoteHandler handler) {
    return requestReplies(shared_from_this(), std::move(request), code, std::move(sender),
                          std::move(handler));
}

std::shared_ptr<const ItemBaseInfo> KQRDSDataManager::baseInfo(const std::string& code) const {
    const auto info = m_cacheManager->basInfoOfStockCode(code);
    // A fresh copy, so later changes to the cache's record do not reach the caller, who must ask
    // again for newer values. A code without a record gives null.
    return info ? std::make_shared<const ItemBaseInfo>(*info) : nullptr;
}

std::shared_ptr<const QuoteSnapshot> KQRDSDataManager::quote(const std::string& code) const {
    return cachedQuoteOfStockCode(code);
}

std::vector<VQMinutesTime> KQRDSDataManager::sessions(const std::string& code) const {
    return m_cacheManager->getOpenTimeWithStockCode(code);
}

// Splits the codes linked to one security into two lists; the last argument of the look-up picks
// the bull and bear contracts when true. A look-up without a result leaves its list empty, as
// value_or() falls back on the list's own initial value.
WarrantCodes KQRDSDataManager::warrantLinks(const std::string& code) const {
    // Taken once for both look-ups: the lists then come from the same file even if the cache
    // replaces it in between, and the shared pointer keeps that file alive meanwhile.
    const auto group = m_cacheManager->groupFile();
    WarrantCodes links;
    links.warrants =
        WarrantLinks::itemCodesOfWarrantWithStockCode(group.get(), code, false).value_or(links.warrants);
    links.bullBears =
        WarrantLinks::itemCodesOfWarrantWithStockCode(group.get(), code, true).value_or(links.bullBears);
    return links;
}

// The asker goes on to the cache as a bare address; it is neither read nor kept here.
std::optional<std::vector<DayBarDiao>> KQRDSDataManager::minuteBars(const std::string& code, int32_t period,
                                                                    int16_t flag, const void* asker) const {
    return m_cacheManager->getItemChartingMinutesWithStockCode(code, period, flag, asker);
}

std::optional<BarSeries> KQRDSDataManager::dayBars(const std::string& code, int64_t chartingType,
                                                   int16_t flag, const void* asker) const {
    return m_cacheManager->getItemChartingWithStockCode(code, chartingType, flag, asker);
}

StockBaseInfroManager::Rows KQRDSDataManager::searchSecurities(std::string_view key) const {
    return m_tables->securities->searchStockByKey(key);
}

// The service loads these tables at start-up and after each file it fetches: they are the ones it answers
// from.
const StockBaseInfroManager& KQRDSDataManager::securities() const {
    return *m_tables->securities;
}

// This is the manager's own object and not a copy. clean() empties it in place at a new day's
// reset, so a caller that keeps the reference can later find it without names.
const CBnFile& KQRDSDataManager::brokerNames() const {
    return *m_tables->brokerNames;
}

const StockMasterFile& KQRDSDataManager::brokerMaster() const {
    return *m_tables->brokerMaster;
}

// Unlike the tables above, the tree is given out for change. The const covers the manager and not
// what m_tables points to, so one caller's edits are seen by all who read the tree.
BlockManager& KQRDSDataManager::blockTree() const {
    return *m_tables->blockTree;
}

// Differs from askFile() in that it sets a time-out, in seconds, and goes ahead without first
// looking for a communicator.
void KQRDSDataManager::fetchFile(const std::string& serverName, double timeOutSeconds) {
    VEZFileWithTimeRequest request(serverName);
    request.setTimeOut(timeOutSeconds);
    requestFileWithReq(request, true);
}

std::optional<CStock::TickList> KQRDSDataManager::heldTicks(const std::string& code) const {
    return m_cacheManager->getRequestTickDataOfStockCode(code);
}

std::optional<std::vector<VQMoneyFlowOL>> KQRDSDataManager::moneyFlows(const std::string& code) const {
    return m_cacheManager->getItemMoneyFlowWithStockCode(code);
}

std::shared_ptr<const RDSMONEYFLOW_ITEM_HISTORYResponse> KQRDSDataManager::moneyFlowHistory(
    const std::string& code) const {
    return m_cacheManager->getItemHistoryMoneyflowWithStockCode(code);
}

std::shared_ptr<const VQWarrantInfo> KQRDSDataManager::warrantTerms(const std::string& code) const {
    const auto info = m_cacheManager->warrantInfoOfStockCode(code);
    // Without a record the calculation is skipped and the caller gets null.
    if (!info) {
        return nullptr;
    }
    IndicatorsWarrantTerms::calcWarrantInfo(*m_cacheManager, *this, code);
    // Copied after the calculation, so that the caller gets the terms as just worked out; a copy
    // taken before it would hold the earlier ones. The cache's own record is not handed out.
    return info->copy();
}

std::optional<BarSeries> KQRDSDataManager::dayBarsBesideChart(const std::string& code,
                                                              const void* asker) const {
    return m_cacheManager->getItemDayBarsBesideChartWithStockCode(code, asker);
}

void KQRDSDataManager::queryHistoryTicks(
    const std::string& code, int32_t date,
    std::function<void(bool, std::optional<CStock::TickList>, bool)> completion) {
    queryHistoryTickDataWithItemCode(code, date, std::move(completion));
}

// Runs the calculation of warrantTerms() alone, for a caller that needs no copy. It does not first
// check that there is a record.
void KQRDSDataManager::recomputeWarrantTerms(const std::string& code) {
    IndicatorsWarrantTerms::calcWarrantInfo(*m_cacheManager, *this, code);
}

void KQRDSDataManager::askFile(const std::string& serverName) {
    // With no communicator the call does nothing, and the caller is not told.
    if (communicator()) {
        requestFileNamed(serverName, true);
    }
}

void KQRDSDataManager::askTodayTicks(const std::string& code, std::weak_ptr<void> sender) {
    requestMissingTodayTicks(shared_from_this(), code, std::move(sender));
}

// Each call makes a new object that belongs to the caller. It is built on the manager's own
// notification centre, the one the connection's events are posted to.
std::unique_ptr<QuoteFreshness> KQRDSDataManager::freshness(std::function<void()> onLinkBack) const {
    return std::make_unique<QuoteFreshness>(*m_center, std::move(onLinkBack));
}

// A null request is dropped silently and a channel request with a warning in the log. Nothing is
// returned, so the caller cannot tell either from a request that went out.
void KQRDSDataManager::send(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
                            std::weak_ptr<void> sender) {
    if (!request) {
        return;
    }
    // A channel opened by hand would be counted for no holder: it stays open after its screen goes, and is
    // not opened again after a log-in. Channels are leased with subscribe().
    if (RDSREQUEST_ITEM_CHANNELRequest::isChannelType(request->type())) {
        KQ_LOG_WARN("VEZ: a channel request sent as a plain request is refused ({})", request->type());
        return;
    }
    sendRequest(std::move(request), code, std::move(sender));
}

// The same as send() without the channel check. An open sent this way is not refused and no lease
// stands behind it, so whoever sends it must also send the close.
void KQRDSDataManager::sendAsItStands(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
                                      std::weak_ptr<void> sender) {
    if (!request) {
        return;
    }
    sendRequest(std::move(request), code, std::move(sender));
}

// Gives the report as it stands at this moment; later quotes show only in a new snapshot. An
// unknown report gives null.
std::shared_ptr<const QuoteReport> KQRDSDataManager::quoteReport(const std::string& code) const {
    const auto report = itemReportOfStockCode(code);
    return report ? report->snapshot() : nullptr;
}

// Asks for a report and returns what it holds as soon as the proxy returns, which may be before
// any reply. A caller that wants the answer must therefore read the report again later.
std::shared_ptr<const QuoteReport> KQRDSDataManager::requestQuoteReport(const std::string& code,
                                                                        std::weak_ptr<void> sender,
                                                                        QuoteReportDepth depth) {
    // Limit prices have a request of their own. Any other depth goes to the proxy as its plain
    // number, so changing the values of QuoteReportDepth changes what is asked for.
    const auto report = depth == QuoteReportDepth::kLimitPrices
                            ? KQRDSRequestProxy::request_ZQXX_WithStockCode(*this, code, std::move(sender))
                            : KQRDSRequestProxy::requestItemReportWithStockCode(
                                  *this, code, std::move(sender), static_cast<int>(depth));
    return report ? report->snapshot() : nullptr;
}

std::shared_ptr<const RDSTTFRAME_DATA_NIGHTTRADEResponse> KQRDSDataManager::nightTrade(
    const std::string& code) const {
    return m_cacheManager->NIGHTTRADEROfStockCode(code);
}

std::optional<CStock::TickList> KQRDSDataManager::tradeTicks(const std::string& code) const {
    return m_cacheManager->itemTradeTickOfStockCode(code);
}

std::optional<CStock::TickDataHashTable> KQRDSDataManager::ticksByPrice(const std::string& code) const {
    return m_cacheManager->getTickDataHashTableWithStockCode(code);
}

std::optional<CStockBrokerSums::BrokerSums> KQRDSDataManager::brokerSums(const std::string& code,
                                                                         int16_t type,
                                                                         double* precision) const {
    // The broker names live in the manager's tables and not in the cache, so they are lent to it
    // for this call.
    return m_cacheManager->getAllBrokerWithStockCode(code, *m_tables->brokerNames, type, precision);
}

bool KQRDSDataManager::isGreyMarket(const std::string& code) const {
    return m_cacheManager->isAnpanForStockCode(code);
}

std::shared_ptr<const KQDarkPool> KQRDSDataManager::greyMarketCalendar(const std::string& code) const {
    return m_cacheManager->darkPoolWithStockCode(code);
}

CStock::PowerList KQRDSDataManager::powerData(const std::string& code) const {
    return m_cacheManager->powerDataOfStockCode(code);
}

CStock::HKPowerList KQRDSDataManager::hkPowerData(const std::string& code) const {
    return m_cacheManager->hkPowerDataOfStockCode(code);
}

// A shared pointer, so a caller can go on reading the file it got even after the cache has let go
// of it.
std::shared_ptr<const CGroupFile> KQRDSDataManager::groupFile() const {
    return m_cacheManager->groupFile();
}

std::optional<std::vector<DayBarDiao>> KQRDSDataManager::timeSharing(const std::string& code) const {
    return m_cacheManager->getItemFSDataWithStockCode(code);
}

std::optional<std::vector<std::vector<DayBarDiao>>> KQRDSDataManager::timeSharingDays(
    const std::string& code, int32_t days, const void* asker) const {
    return m_cacheManager->getMultipleFSDataWithStockCode(code, days, asker);
}

std::vector<VQMinutesTime> KQRDSDataManager::sessionsOn(const std::string& code, int64_t date,
                                                        bool greyMarket) const {
    return m_cacheManager->getHistoryOpenTimeWithStockCode(code, date, greyMarket);
}

int32_t KQRDSDataManager::marketDate(const std::string& code) const {
    return m_cacheManager->marketDateWithStockCode(code);
}

// The request is turned into bytes at once and need not outlive the call. Only the bytes and the
// type are passed on, with no sender, so nothing here links a reply to the screen that asked.
void KQRDSDataManager::askComboSnapshot(const std::string& code) {
    VEZ_ComboSeries_QueryItemSnapshot_Request request;
    request.setItemCode(code);
    sendRequestData(request.toData(), VEZ_ComboSeries_QueryItemSnapshot_Request::kType);
}

void KQRDSDataManager::askNightTrade(const std::string& code) {
    RDSREQUESTITEMSDATAHEADRequest request(RDSREQUESTITEMSDATAHEADRequest::ITEMSDATATYPE_NIGHTTRADEDATA);
    // The request carries a list of codes, and itemcodes() gives access to the list itself; here
    // it holds just the one.
    request.itemcodes().push_back(code);
    sendRequestData(request.toData(), RDSREQUESTITEMSDATAHEADRequest::kType);
}

int32_t KQRDSDataManager::marketTime(const std::string& code) const {
    return m_cacheManager->marketTimeWithStockCode(code);
}

// Nothing is remembered between calls: the cache is asked afresh each time, so a caller that needs
// one steady answer should keep it.
bool KQRDSDataManager::isMarketOpen(const std::string& code, float toleranceSeconds) const {
    return m_cacheManager->isOpenMarketWithStockCode(code, toleranceSeconds);
}

}  // namespace kq
