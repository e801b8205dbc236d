/*
 * Sends the board's requests through the quotes port, writes the answers into FuturesBoard and
 * tells the screen what to redraw. Data comes in three ways: channel pushes through onQuote, port
 * replies through onReceiveResponse and the older facade through onOlderUpdate, and they share the
 * private apply methods. The object must be owned by a shared_ptr, because its port subscriptions
 * hold it weakly and drop updates once it is gone. The board is held by reference and has to
 * outlive the feed.
 */
#include "features/boards/core/FuturesBoardFeed.h"

#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_5_EXTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Response.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItems_Request.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItems_Response.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Request.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Response.h"
#include "marketdata/messages/quote/VEZ_VAZFrame_PushItemData.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/port/QuotesPort.h"
#include "marketdata/port/RequirePort.h"
#include "marketdata/quotes/PageReplies.h"

#include <algorithm>
#include <climits>

namespace kq {

// The push callback captures a plain `this`, unlike the subscriptions further down: weak_from_this
// is still empty during construction, and m_feed is a member of this object.
FuturesBoardFeed::FuturesBoardFeed(FuturesBoard& board, std::shared_ptr<QuotesPort> port, View view)
    : m_board(board),
      m_port(requirePort(std::move(port), "FuturesBoardFeed")),
      m_view(std::move(view)),
      m_feed({QuoteChannel::kLevel1, quotePushTypes()},
             [this](const QuoteUpdate& update) { onQuote(update); }) {
    // Reads the member, as the parameter `port` has already been moved from.
    m_feed.setPorts(QuoteRowFeed::portsOf(*m_port));
    m_feed.setListening(true);
}

// Turns listening on again after a disappear. The spread list is not among these kinds, because
// requestComboSeriesItems has its own subscription for it.
void FuturesBoardFeed::appear() {
    m_feed.setListening(true);
    std::vector<int16_t> kinds = {
        VEZ_NightTrade_Status_Request::kResponseType, VEZQueryPageSnapShotResponse::kTypePlain,
        VEZ_ComboSeries_QueryItemSnapshot_Response::kType, VEZ_VAZFrame_PushItemData::kType,
        RDSTTFRAME_DATA_NIGHTTRADEResponse::kType};
    m_replies = m_port->subscribe({{std::string(kEveryQuoteCode), std::string()}, std::move(kinds), {}},
                                  [weak = weak_from_this()](const QuoteUpdate& update) {
                                      if (const auto self = weak.lock()) self->onReceiveResponse(update);
                                  });
}

// Ends the replies and the channel pushes only. The spread list and the older facade's night
// subscriptions stay, and closeAllChannel is a separate call.
void FuturesBoardFeed::disappear() {
    m_replies.reset();
    m_feed.setListening(false);
}

// All but the night status work from the rows now in the board, so the tab has to be built first.
// Night records are not requested here; they follow from the status reply.
void FuturesBoardFeed::onUpdateCmd() {
    requestNightTradeStates();
    requestSnapshotFromServer();
    requestCombsSnapshot();
    updateChannel();
}

void FuturesBoardFeed::requestComboSeriesItems() {
    // The list is asked for at loading, before the board is first on screen: its reply is heard from the
    // request on, whether the board is on screen or not.
    m_comboList = m_port->subscribe(
        {{std::string(kEveryQuoteCode), std::string()}, {VEZ_ComboSeries_QueryItems_Response::kType}, {}},
        [weak = weak_from_this()](const QuoteUpdate& update) {
            const auto self = weak.lock();
            // A null result means the update is of another type, and it is ignored.
            const auto* list = update.as<VEZ_ComboSeries_QueryItems_Response>();
            if (self && list) self->m_board.applyComboList(list->items());
        });
    m_port->send(std::make_shared<VEZ_ComboSeries_QueryItems_Request>(), "", weak_from_this());
}

void FuturesBoardFeed::requestNightTradeStates() {
    // Set before sending, so the reply finds the flag up however soon it comes.
    m_nightTradeStates = true;
    m_port->send(std::make_shared<VEZ_NightTrade_Status_Request>(), "", weak_from_this());
}

void FuturesBoardFeed::requestSnapshotFromServer() {
    const auto codes = m_board.requestCode();
    if (codes.empty()) return;
    auto request = std::make_shared<VEZQueryPageSnapShotRequest>();
    request->setItemCodes(codes);
    // The count field is 16 bits wide. Without the limit of 32767, 40000 codes would turn into
    // -25536.
    request->setPageCount(static_cast<int16_t>(std::min<size_t>(codes.size(), INT16_MAX)));
    // Kept so that onReceiveResponse can match the reply against it. It is stored before sending,
    // and a newer request takes its place, so a late page for an older one is dropped when the two
    // differ.
    m_snapShotRequest = request;
    m_port->send(request, "", weak_from_this());
}

void FuturesBoardFeed::requestCombsSnapshot() {
    for (const auto& code : m_board.requestCombsCode()) {
        // The bare pointer is used only within this call; the record returned by quoteReport is
        // held until the statement ends.
        m_board.showCachedCombo(code, m_port->quoteReport(code).get());
        m_port->askComboSnapshot(code);
    }
}

// Depends on markNightContracts having run, as codes whose first row is not marked are skipped.
// Both the port and the older facade are asked, and whichever answers goes through
// applyNightRecord.
void FuturesBoardFeed::requestNightTradeData() {
    for (const auto& code : m_board.requestCode()) {
        const auto rows = m_board.rowOfStockCode(code);
        if (rows.empty() || !m_board.dataSource()[rows.front()]->nightTrade()) continue;
        const auto cached = m_port->nightTrade(code);
        if (m_view.askOlderNightData) {
            // Keeps one subscription per code: asking again replaces the earlier token instead of
            // adding a second handler.
            m_olderNight[code] =
                m_view.askOlderNightData(code, [weak = weak_from_this()](const QuoteUpdate& update) {
                    if (const auto self = weak.lock()) self->onOlderUpdate(update);
                });
        }
        // The cached record shows until the reply brings the current one.
        if (cached) {
            for (const size_t row : rows)
                m_board.dataSource()[row]->setNightTradeData(cached);
        }
        m_port->askNightTrade(code);
    }
}

void FuturesBoardFeed::updateChannel() {
    // Without a requestRange hook the range has length 0 and yields no codes.
    const auto visible =
        m_board.visibleCodes(m_view.requestRange ? m_view.requestRange() : FuturesBoard::RowRange{});
    m_feed.followVisibleCodes(visible);
}

void FuturesBoardFeed::closeAllChannel() {
    m_feed.closeAllChannels();
}

// One subscription delivers several kinds of message for every code, so each is recognised by its
// type and handled by a single branch.
void FuturesBoardFeed::onReceiveResponse(const QuoteUpdate& update) {
    const auto redraw = [this](const std::vector<size_t>& rows) {
        if (m_view.redrawRows) m_view.redrawRows(rows);
    };
    // The screen hears of every status, but the flag is read and cleared first, even when the
    // status says day. After one request, a day status followed by a night status therefore asks
    // for no night records until requestNightTradeStates runs again.
    if (const auto* status = update.as<VEZ_NightTrade_Status_Response>()) {
        if (m_view.nightStatus) m_view.nightStatus(status->isNightTrade());
        // Night data follows a night status once per status request of the board.
        if (std::exchange(m_nightTradeStates, false) && status->isNightTrade()) requestNightTradeData();
        return;
    }
    if (const auto* page = update.as<VEZQueryPageSnapShotResponse>()) {
        // Pages can answer requests made elsewhere, so one that doesn't match the last request is
        // ignored.
        if (!m_snapShotRequest || !isReplyTo(*m_snapShotRequest, *page)) return;
        m_board.applyPageSnapshot(*page);
        if (m_view.redrawAll) m_view.redrawAll();
        return;
    }
    if (const auto* combo = update.as<VEZ_ComboSeries_QueryItemSnapshot_Response>()) {
        // A reply without an item code becomes an empty string, which finds no row.
        const auto row = m_board.rowOfComboStockCode(combo->itemCode().value_or(""));
        if (!row) return;
        // The board keeps its own copy: pushes change it.
        m_board.dataSource()[*row]->setCombData(
            std::make_shared<VEZ_ComboSeries_QueryItemSnapshot_Response>(*combo));
        redraw({*row});
        return;
    }
    if (const auto* push = update.as<VEZ_VAZFrame_PushItemData>()) {
        applyComboPush(*push);
        return;
    }
    if (const auto* night = update.as<RDSTTFRAME_DATA_NIGHTTRADEResponse>())
        applyNightRecord(*night, night->itemCode().value_or(""));
}

void FuturesBoardFeed::onQuote(const QuoteUpdate& update) {
    // Pushes for a code whose channel is not open change nothing.
    const auto& open = m_feed.channelCodes();
    if (std::find(open.begin(), open.end(), update.code) == open.end()) return;
    applyQuote(update);
}

// The rows are redrawn before they flash, so the flash falls on cells that already show the new
// price. Rows still without a snapshot are redrawn but don't flash.
void FuturesBoardFeed::applyQuote(const QuoteUpdate& update) {
    const auto pushed = m_board.applyQuotePush(update);
    if (!pushed) return;
    const auto rows = m_board.rowOfStockCode(update.code);
    if (m_view.redrawRows) m_view.redrawRows(rows);
    if (!pushed.flash || !m_view.flashRow) return;
    for (const size_t row : rows)
        m_view.flashRow(row);
}

// Updates from here skip the open-channel test in onQuote: a price push needs only a row of its
// code. The ladder changes are passed as lambdas that point into the update, which works because
// the board runs them before this call returns.
void FuturesBoardFeed::onOlderUpdate(const QuoteUpdate& update) {
    const std::string& code = update.code;
    if (const auto* push = update.as<RDSTTFRAME_DATA_BID_ASK_1Response>()) {
        // Only the top level is replaced. The false tells applyOrderBook not to flash the price
        // cells.
        applyOrderBook(code, false, [push](BidAskLadder& book) {
            book.bid[0] = push->bid();
            book.ask[0] = push->ask();
            book.BidQunlity[0] = push->bidQunlity();
            book.AskQunlity[0] = push->askQunlity();
        });
    } else if (const auto* five = update.as<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse>()) {
        const BidAskLadder5& levels = five->getItem();
        // The first five levels of the book; the levels below stay.
        applyOrderBook(code, true, [&levels](BidAskLadder& book) {
            std::copy(levels.bid.begin(), levels.bid.end(), book.bid.begin());
            std::copy(levels.BidQunlity.begin(), levels.BidQunlity.end(), book.BidQunlity.begin());
            std::copy(levels.ask.begin(), levels.ask.end(), book.ask.begin());
            std::copy(levels.AskQunlity.begin(), levels.AskQunlity.end(), book.AskQunlity.begin());
            std::copy(levels.BidBrokerSize.begin(), levels.BidBrokerSize.end(), book.BidBrokerSize.begin());
            std::copy(levels.AskBrokerSize.begin(), levels.AskBrokerSize.end(), book.AskBrokerSize.begin());
        });
    } else if (const auto* ten = update.as<RDSTTFRAME_DATA_BID_ASK_10Response>()) {
        // Ten levels replace the whole ladder, unlike the partial copies above.
        applyOrderBook(code, true, [ten](BidAskLadder& book) { book = ten->getItem(); });
    } else if (const auto* night = update.as<RDSTTFRAME_DATA_NIGHTTRADEResponse>()) {
        applyNightRecord(*night, code);
    } else if (const auto* combo = update.as<VEZ_VAZFrame_PushItemData>()) {
        applyComboPush(*combo);
    } else if (update.snapshot && !code.empty() && !m_board.rowOfStockCode(code).empty()) {
        applyQuote(update);
    }
}

void FuturesBoardFeed::applyOrderBook(const std::string& code, bool wholeRows,
                                      const std::function<void(BidAskLadder& book)>& merge) {
    // rowOfStockCode would match an empty code with rows that have none, such as a title without a
    // code, so it is stopped here.
    if (code.empty()) return;
    const auto pushed = m_board.applyOrderBook(code, merge);
    if (!pushed) return;
    const auto rows = m_board.rowOfStockCode(code);
    if (m_view.redrawRows) m_view.redrawRows(rows);
    // The bid and ask alone leave the price cells as drawn.
    if (!wholeRows || !pushed.flash || !m_view.flashRow) return;
    for (const size_t row : rows)
        m_view.flashRow(row);
}

void FuturesBoardFeed::applyNightRecord(const RDSTTFRAME_DATA_NIGHTTRADEResponse& record,
                                        const std::string& code) {
    const auto rows = m_board.rowOfStockCode(code);
    if (code.empty() || rows.empty()) return;
    // One copy is made and handed to all rows of the code, so the data outlasts the update that
    // brought it.
    const auto kept = std::make_shared<RDSTTFRAME_DATA_NIGHTTRADEResponse>(record);
    for (const size_t row : rows)
        m_board.dataSource()[row]->setNightTradeData(kept);
    // The record is stored in either view, so it is there when the screen changes to night; only
    // the redraw depends on the view.
    if (m_view.isNightView && m_view.isNightView() && m_view.redrawRows) m_view.redrawRows(rows);
}

void FuturesBoardFeed::applyComboPush(const VEZ_VAZFrame_PushItemData& push) {
    const auto row = m_board.rowOfComboStockCode(push.itemCode().value_or(""));
    if (!row) return;
    // Only a snapshot of the same spread takes the push: before the reply there is nothing to merge into.
    if (const auto& data = m_board.dataSource()[*row]->combData())
        data->setItemWithVAZFrame_PushItemData(&push);
    // The row is redrawn even when it had no snapshot and nothing was merged.
    if (m_view.redrawRows) m_view.redrawRows({*row});
}

}  // namespace kq
