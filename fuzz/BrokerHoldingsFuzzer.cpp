// The brokers' holdings reply: a 33-byte head, then a GB 18030 XML document read by libxml2. The input is
// tried as a whole frame and as a bare body under each of the four holdings types, and as a seat's queue
// positions (19012), whose records the broker search screen groups by level. Each reply the frame makes is
// then heard by the broker-tracking tables as the screen hears it: the holdings, holding-change, turnover
// ranking and today's top-ten rows, and the seat's queue lists, each under the search the reply echoes (so
// that it is taken), every cell of every row made and every column sorted.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "features/brokertrack/core/BrokerHoldingChangeRows.h"
#include "features/brokertrack/core/BrokerHoldingsRows.h"
#include "features/brokertrack/core/BrokerQueuePositions.h"
#include "features/brokertrack/core/BrokerRankingRows.h"
#include "features/brokertrack/core/BrokerTopTenRows.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsResponse.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItems_Item.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayResponse.h"
#include "marketdata/messages/history/VEZQueryBrokerSearchResponse.h"
#include "marketdata/port/QuoteSnapshot.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

using namespace kq;

namespace {

QuoteUpdate brokerReplyHeard(std::shared_ptr<const VEZBaseResponse> message) {
    QuoteUpdate update;
    update.kind = message->type();
    update.message = std::move(message);
    return update;
}

void holdingsTables(const std::shared_ptr<RDSSD_QueryBrokerResponse>& reply) {
    const QuoteUpdate update = brokerReplyHeard(reply);
    // The three searches a holdings reply answers, each with the codes the reply echoes.
    for (const auto& [stock, broker] : {std::pair{reply->stockCode(), std::optional<std::string>()},
                                        std::pair{std::optional<std::string>(), reply->brokerCode()},
                                        std::pair{reply->stockCode(), reply->brokerCode()}}) {
        BrokerHoldingsRows rows;
        rows.setSearch(stock, broker, false);
        rows.take(update);
        rows.estimateFromTicks(nullptr, false);
        for (const auto& column : BrokerHoldingsRows::columns()) {
            rows.sortBy(column.identifier, false);
            for (size_t row = 0; row <= rows.rows().size(); ++row) {
                (void)rows.cell(column.identifier, row);
                (void)rows.doubleSelectAt(row);
            }
            for (size_t row = 0; row <= rows.summary().size(); ++row) {
                (void)rows.summaryCell(column.identifier, row);
            }
        }
    }
    BrokerHoldingChangeRows changes;
    changes.take(update);
    for (const auto& column : BrokerHoldingChangeRows::columns()) {
        changes.sortBy(column.identifier, true);
        for (size_t row = 0; row <= changes.size(); ++row) {
            (void)changes.cell(column.identifier, row, std::nullopt);
            (void)changes.codeAt(row);
            (void)changes.stockAndBrokerAt(row);
        }
    }
}

void tradeTodayTables(const std::shared_ptr<VEZBrokerTradeTodayResponse>& reply) {
    const QuoteUpdate update = brokerReplyHeard(reply);
    BrokerHoldingsRows rows;
    rows.setSearch(std::nullopt, reply->brokerCode(), false);
    rows.take(update);
    BrokerTopTenRows topTen;
    topTen.take(update, reply->brokerCode());
    for (int side = 0; side < 2; ++side) {
        for (size_t row = 0; row <= topTen.rowCount(side, false); ++row) {
            for (const char* column : {"column1", "column2", "column3", "column4", "column5", "column6"}) {
                (void)topTen.cell(side, column, row, false, 0, 0, 0);
            }
        }
    }
}

void rankingTable(const std::shared_ptr<RDSSD_QueryBrokerAllItemsResponse>& reply) {
    BrokerRankingRows ranking;
    ranking.take(brokerReplyHeard(reply));
    for (const auto& column : BrokerRankingRows::columns()) {
        ranking.sortBy(column.identifier, true);
        for (size_t row = 0; row <= ranking.size(); ++row) {
            (void)ranking.cell(column.identifier, row);
            (void)ranking.brokerAt(row);
        }
    }
    for (const auto& item : reply->items()) {
        if (item) (void)item->description();
    }
}

void queueLists(const std::shared_ptr<VEZQueryBrokerSearchResponse>& reply) {
    BrokerQueuePositions positions;
    positions.chooseSeat(reply->BrokerNo());
    const auto nameOf = [](const std::string& code) { return std::optional<std::string>(code + " name"); };
    const auto lists = positions.take(brokerReplyHeard(reply), nameOf);
    const auto built = BrokerQueuePositions::build(*reply, nameOf);
    for (const auto* side : {&built.buy, &built.sell}) {
        KQ_FUZZ_CHECK(side->size() <= 2 * BrokerQueuePositions::kMaxRecords);
        for (const auto& entry : *side) {
            (void)BrokerQueuePositions::entryText(entry);
            (void)BrokerQueuePositions::markerText(entry);
        }
    }
    if (lists) {
        KQ_FUZZ_CHECK(lists->buy.size() == built.buy.size() && lists->sell.size() == built.sell.size());
    }
}

}  // namespace

KQ_FUZZ_TEST_ONE_INPUT(BrokerHoldings) {
    const ByteView input(data, size);
    if (const auto reply = RDSSD_QueryBrokerResponse::objectWithData(input)) holdingsTables(reply);
    if (const auto reply = VEZQueryBrokerSearchResponse::objectWithData(input)) queueLists(reply);
    if (const auto reply = VEZBrokerTradeTodayResponse::objectWithData(input)) tradeTodayTables(reply);
    if (const auto reply = RDSSD_QueryBrokerAllItemsResponse::objectWithData(input)) rankingTable(reply);
    for (const int16_t type : {12103, 12105, 12107, 12119}) {
        KQ_FUZZ_CHECK(RDSSD_QueryBrokerResponse::isHoldingsType(type));
        RDSSD_QueryBrokerResponse::parseData(input, type);
    }
    return 0;
}
