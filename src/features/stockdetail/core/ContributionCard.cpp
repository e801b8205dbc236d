/*
 * Shows index constituents by joining two replies that arrive one after the other. The gate sends
 * the contribution query and starts the timer; the first reply rebuilds the row list and asks for
 * the prices of those codes; the second fills the prices into the rows and calls the show handler.
 * The row list is the state linking both steps: its size decides whether a price page is accepted.
 * The timer repeats the first query, and so the whole sequence.
 */
#include "features/stockdetail/core/ContributionCard.h"

#include "marketdata/messages/history/VEZ_QueryIndexContribution_Ext_Request.h"
#include "marketdata/messages/history/VEZ_QueryIndexContribution_Ext_Response.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"

#include <limits>

namespace kq {

std::shared_ptr<ContributionCard> ContributionCard::create(Environment environment, NameLookup names) {
    return std::shared_ptr<ContributionCard>(new ContributionCard(std::move(environment), std::move(names)));
}

ContributionCard::ContributionCard(Environment environment, NameLookup names)
    : DetailCardFrame(std::move(environment)), m_names(std::move(names)) {
    if (!m_names) {
        // The card owns the look-up, so it never outlives the card's port.
        m_names = [this](const std::string& code) {
            const auto row = securities().searchStockByCode(code);
            return row ? row->stockName : std::string();
        };
    }
}

void ContributionCard::onUpdateCmd() {
    if (mStockCode().empty() || !is_DisplayInScreen()) {
        return;
    }
    // The replies are this card's whatever the rule: it shows only the two indices' constituents.
    setShowData(true);
    // The query goes out now because the timer's first call comes only after a full interval.
    requestFromServer();
    openChannel();
}

void ContributionCard::requestFromServer() {
    auto request = std::make_shared<VEZ_QueryIndexContribution_Ext_Request>();
    request->setStockCode(mStockCode());
    sendRequest(std::move(request));
}

// Replaces the base's choice by kind of security: no quote channel is opened here, only the timer,
// whose tick calls requestFromServer again. startTimer stops the earlier timer, so repeated calls
// leave one running.
void ContributionCard::openChannel() {
    if (!mStockCode().empty()) {
        startTimer();
    }
}

void ContributionCard::clean() {
    // With no rows left, a price page still on its way for the old code fails the size test and is
    // dropped.
    m_dataSoure.clear();
    if (m_onClean) {
        m_onClean();
    }
}

std::vector<int16_t> ContributionCard::messageKinds() const {
    // The frame subscribes with this list, so a kind handled in handleResponse must also be named
    // here to arrive by subscription.
    return {VEZ_QueryIndexContribution_Ext_Response::kType, VEZQueryPageSnapShotResponse::kTypePlain};
}

void ContributionCard::handleResponse(const std::shared_ptr<const VEZBaseResponse>& response) {
    if (const auto contribution =
            std::dynamic_pointer_cast<const VEZ_QueryIndexContribution_Ext_Response>(response)) {
        onReceiveVEZ_QueryIndexContribution_Ext_Response(*contribution);
    } else if (const auto page = std::dynamic_pointer_cast<const VEZQueryPageSnapShotResponse>(response);
               page && page->type() == VEZQueryPageSnapShotResponse::kTypePlain) {
        onReceiveVEZQueryPageSnapShotResponse(*page);
    }
}

void ContributionCard::onReceiveVEZ_QueryIndexContribution_Ext_Response(
    const VEZ_QueryIndexContribution_Ext_Response& reply) {
    // Drops a reply for a security the card has since left, as well as one that names no code.
    if (mStockCode().empty() || !reply.itemCode() || *reply.itemCode() != mStockCode()) {
        return;
    }
    // The rows are built as new objects, so those already given to the show handler are not
    // altered by later price merges.
    m_dataSoure.clear();
    std::vector<std::string> codes;
    for (const auto& entry : reply.contributions()) {
        auto row = std::make_shared<StockContributionModel>();
        // A null entry still yields a row with an empty code, which keeps the rows and the
        // requested codes equal in number.
        if (entry) {
            row->Contribution_StockCode = entry->itemCode().value_or(std::string());
            row->Contribution_Contribution = entry->fCtrib();
            row->Contribution_OneMinuteChange = entry->fChg();
        }
        row->Contribution_StockName = m_names(row->Contribution_StockCode);
        codes.push_back(row->Contribution_StockCode);
        m_dataSoure.push_back(std::move(row));
    }
    // The table keeps the previous refresh's rows until the prices of these arrive. The query goes out
    // also for no constituents: nothing can then match it, so the old rows stay.
    auto page = std::make_shared<VEZQueryPageSnapShotRequest>();
    // Limits the count before narrowing to 16 bits: 40000 rows would give 32767 here instead of a
    // negative number.
    page->setPageCount(static_cast<int16_t>(
        std::min<size_t>(m_dataSoure.size(), static_cast<size_t>(std::numeric_limits<int16_t>::max()))));
    page->setItemCodes(std::move(codes));
    sendListRequest(std::move(page));
}

void ContributionCard::onReceiveVEZQueryPageSnapShotResponse(const VEZQueryPageSnapShotResponse& reply) {
    // With 50 constituents, a page of 20 snapshots is ignored and the table stays as it was.
    if (!reply.snapShots() || reply.snapShots()->empty() || reply.snapShots()->size() != m_dataSoure.size()) {
        return;
    }
    const auto joined = StockContributionModelDataSoure(m_dataSoure, *reply.snapShots());
    if (!joined.empty() && m_show) {
        m_show(joined);
    }
}

StockContributionRows ContributionCard::StockContributionModelDataSoure(
    const StockContributionRows& rows, const std::vector<std::shared_ptr<SnapShotInternet>>& snapShots) {
    if (rows.empty() || snapShots.size() != rows.size()) {
        return {};
    }
    StockContributionRows result;
    result.reserve(rows.size());
    // The list is const but the rows are shared objects, so prices are written in place and also
    // appear in the caller's own list. A row without a matching snapshot is still returned,
    // keeping order and count.
    for (const auto& row : rows) {
        for (const auto& snap : snapShots) {
            if (snap && snap->itemCode() == row->Contribution_StockCode) {
                row->Contribution_NowPrice = snap->nominal();
                row->Contribution_RiseAndFall = snap->zdf();
                row->Contribution_YesterdayPrice = snap->prvClose();
            }
        }
        result.push_back(row);
    }
    return result;
}

}  // namespace kq
