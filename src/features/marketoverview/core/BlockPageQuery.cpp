/*
 * Fills a page request, keeps it in m_request and hands it to the port, holding the reply
 * subscription in m_replies. Both send methods share these two members, so one object follows one
 * query at a time and a send of either kind replaces the one before. The reply lambdas drop null
 * rows and pass the rest to onRows in the reply's order.
 */
#include "features/marketoverview/core/BlockPageQuery.h"

#include "features/marketoverview/core/PlateTables.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/SnapShotInternet_BlockIndex.h"
#include "marketdata/port/QuotesPort.h"

namespace kq {

namespace {

constexpr int64_t kBlockIndexKind = 4;
constexpr int64_t kFinanceKind = 2;

}  // namespace

BlockPageQuery::BlockPageQuery() = default;
BlockPageQuery::~BlockPageQuery() = default;

void BlockPageQuery::sendBlockIndex(QuotesPort& port, const std::string& group, int16_t count, int32_t sortID,
                                    bool ascending, const std::weak_ptr<void>& sender,
                                    std::function<void(const BlockRows&)> onRows) {
    auto request = std::make_shared<VEZQueryPageSnapShotRequest>();
    request->setReqType(kBlockIndexKind);
    request->setByType(VEZQueryPageSnapShotRequest::kByBlock);
    request->setClassName(std::string(PlateTables::kBlockIndexClass));
    request->setGroupName(group);
    request->setPageFirst(0);
    request->setPageCount(count);
    request->setSortID(sortID);
    request->setIsASC(ascending);
    m_request = request;
    // The old subscription is let go before the new request goes out; the assignment alone would
    // release it only after port.request had returned.
    m_replies.reset();
    m_replies =
        port.request(request, std::string(), sender, [onRows = std::move(onRows)](const QuoteUpdate& update) {
            const auto* reply = update.as<VEZQueryPageSnapShotResponse>();
            // A reply of another type or without the block index list is dropped without calling
            // onRows, so the screen keeps the rows it has. An empty list does reach onRows, as an
            // empty vector.
            if (!reply || !reply->snapShots_blockIndex() || !onRows) return;
            BlockRows rows;
            for (const auto& row : *reply->snapShots_blockIndex()) {
                // Each row becomes a new object, so the receiver can change it without touching
                // the reply's.
                if (row) rows.push_back(std::make_shared<SnapShotInternet_BlockIndex>(*row));
            }
            onRows(rows);
        });
}

void BlockPageQuery::sendMembers(QuotesPort& port, const Members& members, int16_t first, int16_t count,
                                 int32_t sortID, bool ascending, const std::weak_ptr<void>& sender,
                                 std::function<void(const StockRows&)> onRows) {
    auto request = std::make_shared<VEZQueryPageSnapShotRequest>();
    request->setReqType(kFinanceKind);
    request->setSortID(sortID);
    request->setIsASC(ascending);
    request->setPageFirst(first);
    request->setPageCount(count);
    request->setBlockName(members.blockID);
    // Any byType other than kByMarket goes out as kByBlock. Only the chosen branch's fields are
    // sent, while blockID above goes out either way.
    if (members.byType == VEZQueryPageSnapShotRequest::kByMarket) {
        request->setByType(VEZQueryPageSnapShotRequest::kByMarket);
        request->setCGroupCode(members.groupCode);
        request->setCSecurityType(members.securityType);
    } else {
        request->setByType(VEZQueryPageSnapShotRequest::kByBlock);
        request->setClassName(members.className);
        request->setGroupName(members.groupName);
    }
    m_request = request;
    m_replies.reset();
    m_replies =
        port.request(request, std::string(), sender, [onRows = std::move(onRows)](const QuoteUpdate& update) {
            const auto* reply = update.as<VEZQueryPageSnapShotResponse>();
            if (!reply || !reply->snapShots() || !onRows) return;
            StockRows rows;
            for (const auto& row : *reply->snapShots()) {
                if (row) rows.push_back(row);
            }
            onRows(rows);
        });
}

void BlockPageQuery::forget() {
    // m_request is left in place, so request() still returns the last one sent.
    m_replies.reset();
}

}  // namespace kq
