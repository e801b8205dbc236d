#pragma once

#include "features/boards/core/FuturesBoard.h"
#include "marketdata/port/KQSubscription.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "marketdata/quotes/QuoteRowFeed.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class QuotesPort;
class RDSTTFRAME_DATA_NIGHTTRADEResponse;
class VEZ_VAZFrame_PushItemData;
class VEZQueryPageSnapShotRequest;

// The market-data side of the index-futures board: the night status, page snapshot, spread list, spread
// snapshots and night records it asks for, the level-1 channels of exactly the rows on screen (opened and
// closed by difference), and what each reply and push changes. Replies carry no request id: a page reply
// counts only when its head equals the board's last request, a price push only for a code whose channel
// is open. Main thread.
class FuturesBoardFeed : public std::enable_shared_from_this<FuturesBoardFeed> {
public:
    // The older market-data facade's night request for a night contract: its answer and the code's pushes
    // from the facade reach `handler` as updates while the token lives.
    using OlderNightRequest = std::function<KQSubscription(const std::string& code, QuoteHandler handler)>;

    // What the feed asks of the screen.
    struct View {
        std::function<FuturesBoard::RowRange()> requestRange;
        std::function<void()> redrawAll;
        std::function<void(const std::vector<size_t>& rows)> redrawRows;
        // Asks the older market-data facade for a night contract's record too.
        OlderNightRequest askOlderNightData;
        // A redrawn row whose last price push rose or fell: its price, change and percent cells flash.
        std::function<void(size_t row)> flashRow;
        // The night status: shows or hides the night button (and switches the view with it).
        std::function<void(bool nightTrade)> nightStatus;
        std::function<bool()> isNightView;
    };

    // Throws std::invalid_argument without a port.
    FuturesBoardFeed(FuturesBoard& board, std::shared_ptr<QuotesPort> port, View view);

    // Hears the board's replies and pushes while on screen.
    void appear();
    void disappear();

    void onUpdateCmd();
    void requestComboSeriesItems();
    void requestNightTradeStates();
    void requestSnapshotFromServer();
    void requestCombsSnapshot();
    void requestNightTradeData();
    void updateChannel();
    void closeAllChannel();

    const std::vector<std::string>& subscribeItemCodes() const { return m_feed.channelCodes(); }
    const std::shared_ptr<VEZQueryPageSnapShotRequest>& snapShotRequest() const { return m_snapShotRequest; }

    void onReceiveResponse(const QuoteUpdate& update);
    void onQuote(const QuoteUpdate& update);

    // What the older facade hands on for a code the board asked it about: a last price, share or last
    // snapshot push (with its snapshot) and the order-book pushes change and redraw the rows of its code (a
    // code without rows changes nothing; the bid and ask alone redraw only the bid, ask and premium cells);
    // a night record, pushed or answering the night request, goes to every row of its code, redrawn in the
    // night view only; a spread's push is merged into its snapshot once that has come.
    void onOlderUpdate(const QuoteUpdate& update);

private:
    void applyQuote(const QuoteUpdate& update);
    void applyNightRecord(const RDSTTFRAME_DATA_NIGHTTRADEResponse& record, const std::string& code);
    void applyComboPush(const VEZ_VAZFrame_PushItemData& push);
    void applyOrderBook(const std::string& code, bool wholeRows,
                        const std::function<void(BidAskLadder& book)>& merge);

    FuturesBoard& m_board;
    std::shared_ptr<QuotesPort> m_port;
    View m_view;
    // The level-1 channels of the rows on screen and their pushes.
    QuoteRowFeed m_feed;
    std::shared_ptr<VEZQueryPageSnapShotRequest> m_snapShotRequest;
    bool m_nightTradeStates = false;
    KQSubscription m_replies;
    KQSubscription m_comboList;
    std::map<std::string, KQSubscription> m_olderNight;  // the older facade's road of each night contract
};

}  // namespace kq
