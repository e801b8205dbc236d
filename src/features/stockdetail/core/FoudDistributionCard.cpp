/*
 * Holds four fund records, for today and for the last 3, 5 and 20 days, and passes the one picked
 * by m_selection to the show handler. Today's record comes in through showFoudDistributionData,
 * either summed from cached rows or taken from a server summary; the other three are filled
 * together from one history reply. Both paths end in showDataToView, so data for a period that is
 * not selected is stored and the selected record is simply shown again.
 */
#include "features/stockdetail/core/FoudDistributionCard.h"

#include "features/stockdetail/core/KQGetDataRules.h"
#include "foundation/AppUser.h"
#include "marketdata/messages/history/RDSMONEYFLOW_ITEM_HISTORYResponse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/history/VEZ_QueryMarketMF_SUMRequest.h"
#include "marketdata/messages/history/VEZ_QueryMarketMF_SUMResponse.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/model/records/ReportBase.h"

namespace kq {

// The constructor is private, which std::make_shared could not reach, so new is called here inside
// the class.
std::shared_ptr<FoudDistributionCard> FoudDistributionCard::create(Environment environment) {
    return std::shared_ptr<FoudDistributionCard>(new FoudDistributionCard(std::move(environment)));
}

// clean() has to run before onUpdateCmd(), which can fill the period records at once from a held
// history reply that a later clean() would wipe. The code is stored in between because
// onUpdateCmd() gives up on an empty code and asks by mStockCode().
void FoudDistributionCard::changeStockCode(const std::string& code) {
    clean();
    closeChannel();
    storeStockCode(code);
    onUpdateCmd();
}

void FoudDistributionCard::onUpdateCmd() {
    if (mStockCode().empty() || !is_DisplayInScreen()) {
        return;
    }
    if (!hasChannelPermission()) {
        setShowData(false);
        clean();
        return;
    }
    if (m_selection != kToday) {
        // The period's reply is taken only while the card shows data, which a change of stock had cleared.
        setShowData(true);
        get3And5And20Data();
        return;
    }
    DetailCardFrame::onUpdateCmd();
}

void FoudDistributionCard::requestFromServer() {
    if (!hasChannelPermission()) {
        clean();
        return;
    }
    setShowData(true);
    requestTicksOrIndex([this] { getData_stock(); }, [this] { getData_index(); });
}

// The sum is made afresh from the cache each time, not added to the previous record. Without a
// moneyFlows callback or without rows it is a record of zeros, which still counts as present, so
// showDataToView passes it on instead of asking again.
void FoudDistributionCard::getData_stock() {
    if (kind() == Kind::Index) {
        return;
    }
    std::vector<VQMoneyFlowOL> rows;
    if (cache().moneyFlows) {
        rows = cache().moneyFlows(mStockCode()).value_or(std::vector<VQMoneyFlowOL>{});
    }
    showFoudDistributionData(FundDistribution::changedFromData(rows));
}

void FoudDistributionCard::getData_index() {
    sendRequest(VEZ_QueryMarketMF_SUMRequest::requestWithStockCode(mStockCode()));
}

// The lookup runs while the old selection still stands. When a history reply is held, the handler
// may therefore be called twice: going from 101 to 103 it first gets today's record again, then
// the 5-day one.
void FoudDistributionCard::timeButton1Action(int tag) {
    get3And5And20Data();
    if (tag >= kToday && tag <= k20Days) {
        m_selection = tag;
        showDataToView();
    }
}

void FoudDistributionCard::get3And5And20Data() {
    const std::string& code = mStockCode();
    // For an overseas user and a China-market code neither the held reply is read nor a request
    // sent; the records stay as they are.
    if (user().isOverSea() && ReportBase::isChinaMarket(code)) {
        return;
    }
    if (!hasChannelPermission()) {
        clean();
        return;
    }
    // The manager keeps the last history reply of every stock: the server is asked once per stock.
    if (const auto held = cache().heldHistory ? cache().heldHistory(code) : nullptr) {
        // As if it had just come: the reply's own tests apply, the display test does not.
        if (acceptsCode(held->itemCode())) {
            onReceiveHistory(*held);
        }
        return;
    }
    auto request = std::make_shared<RDSREQUESTITEMSDATAHEADRequest>(
        RDSREQUESTITEMSDATAHEADRequest::ITEMSDATATYPE_MONEYFLOW_ITEM_HISTORY);
    request->itemcodes().push_back(code);
    sendRequest(std::move(request));
}

void FoudDistributionCard::showFoudDistributionData(const FundDistribution& record) {
    m_today = record;
    showDataToView();
}

void FoudDistributionCard::showDataToView() {
    const Record* record = nullptr;
    switch (m_selection) {
    case kToday:
        if (!m_today) {
            // m_today is empty only until a first sum, summary or clean(). If onUpdateCmd() finds
            // no permission, its clean() comes back into this method with m_today set, so the
            // nesting ends there.
            if (!(user().isUSBMP() && ReportBase::isUS(mStockCode()))) {
                onUpdateCmd();
                openChannel();
            }
            return;
        }
        record = &m_today;
        break;
    case k3Days:
        record = &m_3Days;
        break;
    case k5Days:
        record = &m_5Days;
        break;
    // Only k20Days is left here, since timeButton1Action and setSelection both refuse tags outside
    // 101 to 104.
    default:
        record = &m_20Days;
        break;
    }
    if (m_show) {
        m_show(*record);
    }
}

// Sets records of zeros rather than empty optionals: with today selected, an empty m_today would
// send showDataToView into its request branch in the middle of a clean().
void FoudDistributionCard::removeDataSource() {
    m_today = FundDistribution{};
    m_3Days = FundDistribution{};
    m_5Days = FundDistribution{};
    m_20Days = FundDistribution{};
    showDataToView();
}

// The old periods are dropped first, so records of two replies never mix. The size test precedes
// the indexing; a short reply, or a null among the first three rows, leaves all three periods
// empty and the handler uncalled.
void FoudDistributionCard::onReceiveHistory(const RDSMONEYFLOW_ITEM_HISTORYResponse& reply) {
    m_3Days = FundDistribution{};
    m_5Days = FundDistribution{};
    m_20Days = FundDistribution{};
    const auto& rows = reply.moneyflows();
    if (rows.size() < RDSMONEYFLOW_ITEM_HISTORYResponse::kRowCount || !rows[0] || !rows[1] || !rows[2]) {
        return;
    }
    m_3Days = FundDistribution::fromRow(*rows[0]);
    m_5Days = FundDistribution::fromRow(*rows[1]);
    m_20Days = FundDistribution::fromRow(*rows[2]);
    showDataToView();
}

// Lists the same four types that handleResponse has cases for; one added only here would fall into
// its default branch.
std::vector<int16_t> FoudDistributionCard::messageKinds() const {
    return {VEZItemTodayTradeTicksExtResponse::kReplyType, VEZItemTodayTradeTicksExtResponse::kSerialPushType,
            VEZ_QueryMarketMF_SUMRequest::kResponseType, RDSMONEYFLOW_ITEM_HISTORYResponse::kType};
}

void FoudDistributionCard::handleResponse(const std::shared_ptr<const VEZBaseResponse>& response) {
    switch (response->type()) {
    case VEZItemTodayTradeTicksExtResponse::kReplyType:
    case VEZItemTodayTradeTicksExtResponse::kSerialPushType:
        if (isTicksToRecompute(response)) {
            getData_stock();
        }
        return;
    case VEZ_QueryMarketMF_SUMRequest::kResponseType: {
        const auto summary = std::dynamic_pointer_cast<const VEZ_QueryMarketMF_SUMResponse>(response);
        if (summary && acceptsCode(summary->itemCode())) {
            // Each summary replaces today's record: the server's figures are already the day's totals.
            showFoudDistributionData(FundDistribution::fromRow(*summary));
        }
        return;
    }
    case RDSMONEYFLOW_ITEM_HISTORYResponse::kType: {
        const auto history = std::dynamic_pointer_cast<const RDSMONEYFLOW_ITEM_HISTORYResponse>(response);
        if (history && acceptsCode(history->itemCode())) {
            onReceiveHistory(*history);
        }
        return;
    }
    default:
        return;
    }
}

}  // namespace kq
