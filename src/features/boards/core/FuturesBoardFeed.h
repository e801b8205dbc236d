#pragma once

#include "features/boards/core/FuturesBoard.h"
#include "marketdata/service/KQSubscription.h"
#include "marketdata/service/QuoteBook.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class KQRDSDataManagerProtocol;
class RDSTTFRAME_DATA_BID_ASK_10Response;
class RDSTTFRAME_DATA_BID_ASK_1Response;
class RDSTTFRAME_DATA_BID_ASK_5_EXTResponse;
class RDSTTFRAME_DATA_NIGHTTRADEResponse;
class VEZ_TTFRAME_DATA_FLOAT_Response;
class VEZ_TTFRAME_DATA_LASTSNAPSHOT;
class VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response;
class VEZ_VAZFrame_PushItemData;
class VEZBaseResponse;
class VEZQueryPageSnapShotRequest;
struct QuoteUpdate;

// The market-data side of the index-futures board: the night status, page snapshot, spread list, spread
// snapshots and night records it asks for, the level-1 channels of exactly the rows on screen (opened and
// closed by difference), and what each reply and push changes. Replies carry no request id: a page reply
// counts only when its head equals the board's last request, a price push only for a code whose channel
// is open. Main thread.
class FuturesBoardFeed : public std::enable_shared_from_this<FuturesBoardFeed> {
public:
    static constexpr int32_t kNightItemsType = 15;

    // What the feed asks of the screen.
    struct View {
        std::function<FuturesBoard::RowRange()> requestRange;
        std::function<void()> redrawAll;
        std::function<void(const std::vector<size_t>& rows)> redrawRows;
        // Asks the older market-data facade for a night contract's record too; its answer is not used.
        std::function<void(const std::string& code)> askOlderNightData;
        // A redrawn row whose last price push rose or fell: its price, change and percent cells flash.
        std::function<void(size_t row)> flashRow;
        // The night status: shows or hides the night button (and switches the view with it).
        std::function<void(bool nightTrade)> nightStatus;
        std::function<bool()> isNightView;
    };

    FuturesBoardFeed(FuturesBoard& board, std::shared_ptr<KQRDSDataManagerProtocol> manager, View view);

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

    const std::vector<std::string>& subscribeItemCodes() const { return m_subscribeItemCodes; }
    const std::shared_ptr<VEZQueryPageSnapShotRequest>& snapShotRequest() const { return m_snapShotRequest; }

    void onReceiveResponse(const QuoteUpdate& update);
    void onQuote(const QuoteUpdate& update);

    // The code-keyed pushes, as the older market-data facade calls them for the codes the board asked it
    // about: each changes and redraws the rows of its code (a code without rows changes nothing).
    // `prevClose` is the facade's cached previous close, which the change of a last price is computed
    // against.
    void onReceiveTTFRAME_DATA_FLOAT(const VEZ_TTFRAME_DATA_FLOAT_Response& push, float prevClose,
                                     const std::string& code);
    void onReceiveTTFRAME_DATA_LASTSNAPSHOT(const VEZ_TTFRAME_DATA_LASTSNAPSHOT& push, float prevClose,
                                            const std::string& code);
    void onReceiveTTFRAME_DATA_SHARE_TURNOVER(const VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response& push,
                                              const std::string& code);
    // The best bid and ask with their quantities: only the bid, ask and premium cells are redrawn.
    void onReceiveTTFRAME_DATA_BID_ASK_1(const RDSTTFRAME_DATA_BID_ASK_1Response& push,
                                         const std::string& code);
    // The first five levels of the book; the levels below stay.
    void onReceiveTTFRAME_DATA_BID_ASK_5_EXT(const RDSTTFRAME_DATA_BID_ASK_5_EXTResponse& push,
                                             const std::string& code);
    void onReceiveTTFRAME_DATA_BID_ASK_10(const RDSTTFRAME_DATA_BID_ASK_10Response& push,
                                          const std::string& code);
    // Every row of the code takes the night record; they are redrawn in the night view only.
    void onReceiveTTFRAME_DATA_NIGHTTRADE(const RDSTTFRAME_DATA_NIGHTTRADEResponse& record,
                                          const std::string& code);
    // A spread's push, merged into its snapshot once that has come.
    void onReceiveComboSeries_PushItemData(const VEZ_VAZFrame_PushItemData& push);
    // The older facade's one-shot reply to its night request.
    void onReceiveOlderResponse(const VEZBaseResponse& response);

private:
    void hearQuotes();
    void applyQuote(const QuoteUpdate& update);
    void applyOlderQuote(const VEZBaseResponse& push, float prevClose, const std::string& code);
    void applyOrderBook(const std::string& code, bool wholeRows,
                        const std::function<void(BidAskLadder& book)>& merge);

    FuturesBoard& m_board;
    std::shared_ptr<KQRDSDataManagerProtocol> m_manager;
    View m_view;
    std::vector<std::string> m_subscribeItemCodes;
    std::map<std::string, KQSubscription> m_channels;  // one of each of m_subscribeItemCodes
    std::shared_ptr<VEZQueryPageSnapShotRequest> m_snapShotRequest;
    bool m_nightTradeStates = false;
    KQSubscription m_replies;
    KQSubscription m_comboList;
    KQSubscription m_quotes;
    QuoteBook m_olderQuotes;  // the older facade's pushes, made into snapshots as the service does its own
};

}  // namespace kq
