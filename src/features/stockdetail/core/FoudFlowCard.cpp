/*
 * Turns per-minute money-flow rows into a FoudFlowSeries and hands it to the show handler. The
 * rows come from the quote cache for a stock and from the server's market reply for an index, and
 * both paths meet in show(). The card keeps no series itself: each one is built anew, and clean()
 * only tells the chart to drop its own.
 */
#include "features/stockdetail/core/FoudFlowCard.h"

#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/history/VEZ_MF_QueryMarketOL_Ext_Request.h"
#include "marketdata/messages/history/VEZ_MF_QueryMarketOL_Ext_Response.h"

namespace kq {

std::shared_ptr<FoudFlowCard> FoudFlowCard::create(Environment environment) {
    return std::shared_ptr<FoudFlowCard>(new FoudFlowCard(std::move(environment)));
}

// The old chart is emptied before the caption changes, so the new code never stands over the old
// curve. The code must be stored before onUpdateCmd(), as the data is looked up by mStockCode().
void FoudFlowCard::changeStockCode(const std::string& code) {
    closeChannel();
    clean();
    if (m_onCode) {
        m_onCode(code);
    }
    storeStockCode(code);
    onUpdateCmd();
}

void FoudFlowCard::requestFromServer() {
    setShowData(true);
    requestTicksOrIndex([this] { getData_stock(); }, [this] { getData_index(); });
}

void FoudFlowCard::clean() {
    if (m_onClean) {
        m_onClean();
    }
}

// An index is turned away because its rows come with the server's reply. An empty cache still
// leads to show(), which hands over a series without points.
void FoudFlowCard::getData_stock() {
    if (kind() == Kind::Index) {
        return;
    }
    std::vector<VQMoneyFlowOL> rows;
    if (cache().moneyFlows) {
        rows = cache().moneyFlows(mStockCode()).value_or(std::vector<VQMoneyFlowOL>{});
    }
    show(rows);
}

void FoudFlowCard::getData_index() {
    sendRequest(VEZ_MF_QueryMarketOL_Ext_Request::requestWithStockCode(mStockCode()));
}

// The sessions are read again for each series; without an openTimes callback the series has points
// but no trading minutes.
void FoudFlowCard::show(const std::vector<VQMoneyFlowOL>& rows) {
    std::vector<VQMinutesTime> sessions;
    if (cache().openTimes) {
        sessions = cache().openTimes(mStockCode());
    }
    if (m_show) {
        m_show(FoudFlowSeries(rows, sessions));
    }
}

std::vector<int16_t> FoudFlowCard::messageKinds() const {
    return {VEZItemTodayTradeTicksExtResponse::kReplyType, VEZItemTodayTradeTicksExtResponse::kSerialPushType,
            VEZ_MF_QueryMarketOL_Ext_Request::kResponseType};
}

void FoudFlowCard::handleResponse(const std::shared_ptr<const VEZBaseResponse>& response) {
    switch (response->type()) {
    case VEZItemTodayTradeTicksExtResponse::kReplyType:
    case VEZItemTodayTradeTicksExtResponse::kSerialPushType:
        if (isTicksToRecompute(response)) {
            getData_stock();
        }
        return;
    case VEZ_MF_QueryMarketOL_Ext_Request::kResponseType: {
        const auto market = std::dynamic_pointer_cast<const VEZ_MF_QueryMarketOL_Ext_Response>(response);
        if (!market || !acceptsCode(market->itemCode())) {
            return;
        }
        std::vector<VQMoneyFlowOL> rows;
        rows.reserve(market->moneyflows().size());
        // Null rows are skipped, so the series can have fewer points than the reply has rows.
        for (const auto& row : market->moneyflows()) {
            if (!row) {
                continue;
            }
            VQMoneyFlowOL minute;
            minute.time = row->TradeTime();
            // FoudFlowSeries adds up all four entries without regard to their level.
            minute.inflow = {MoneyFlow{row->inflow1()}, MoneyFlow{row->inflow2()}, MoneyFlow{row->inflow3()},
                             MoneyFlow{row->inflow4()}};
            minute.outflow = {MoneyFlow{row->outflow1()}, MoneyFlow{row->outflow2()},
                              MoneyFlow{row->outflow3()}, MoneyFlow{row->outflow4()}};
            rows.push_back(minute);
        }
        show(rows);
        return;
    }
    default:
        return;
    }
}

}  // namespace kq
