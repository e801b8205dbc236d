#pragma once

#include "features/warrant/core/WarrantRelatedRows.h"
#include "marketdata/port/KQSubscription.h"
#include "marketdata/quotes/QuoteListEngine.h"
#include "marketdata/quotes/QuoteRowFeed.h"
#include "platform/Clock.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class MarketDataPort;
class Timer;
class VEZQueryPageSnapShotRequest;
class VEZQueryPageSnapShotResponse;
struct QuoteUpdate;

// The feed of the warrant page's list: the codes of the warrants or CBBCs on an underlying (the server's
// search, else the group file's links), then only the rows in view, a page at a time as the server sorts the
// whole list, their ten-level channels opened and closed by difference and their pushes written into the rows
// they change. A user without push rights (hkAuthority 1) gets no channel and the page in view again 15 s
// after each reply. Main thread.
class WarrantRelatedFeed : public std::enable_shared_from_this<WarrantRelatedFeed> {
public:
    static constexpr int64_t kHkAuthorityNoPush = 1;
    static constexpr double kRowHeight = 24;
    // What the main window keeps for itself above and below the list.
    static constexpr double kWindowChrome = 270;
    static constexpr std::chrono::milliseconds kScrollEndDelay{300};
    static constexpr std::chrono::milliseconds kWheelStepDelay{600};
    static constexpr std::chrono::seconds kPollInterval{15};
    static constexpr uint8_t kHongKongGroup = 'E';
    static constexpr uint8_t kWarrantSecurityType = 'W';
    static constexpr uint8_t kBullBearSecurityType = 'N';

    struct Range {
        int64_t first = 0;
        int64_t count = 0;
    };

    // What the feed asks of the table that shows it.
    struct View {
        // The rows that intersect the visible rectangle; a first row of -1 when there is none.
        std::function<Range()> visibleRows;
        std::function<double()> mainWindowHeight;
        std::function<void()> reloadData;
        // Redraws the cells of the columns named in one row; no column: the whole row.
        std::function<void(size_t row, const std::vector<std::string_view>& identifiers)> reloadCells;
    };

    static std::shared_ptr<WarrantRelatedFeed> create(int type, std::shared_ptr<MarketDataPort> port,
                                                      std::shared_ptr<Clock> clock = nullptr);
    WarrantRelatedFeed(int type, std::shared_ptr<MarketDataPort> port, std::shared_ptr<Clock> clock);
    ~WarrantRelatedFeed();

    void setView(View view) { m_view = std::move(view); }
    // The user's Hong Kong data level; the signed-in user's unless set.
    void setAuthority(std::function<int64_t()> authority) { m_authority = std::move(authority); }
    WarrantRelatedRows& rows() { return m_rows; }
    const WarrantRelatedRows& rows() const { return m_rows; }

    // Shown: replies and pushes are heard. Hidden: channels closed, timers and pending requests dropped.
    void play();
    void stop();

    // Loads the warrants or CBBCs of an underlying under the filter; an empty code does nothing.
    void onItemChangeWithStockCode(const std::string& code);
    // Shows exactly these codes, both kinds.
    void onSearchResults(const std::vector<std::string>& codes);
    // A header click; a changed sort asks for the page in view at once.
    void clickColumn(const std::string& identifier);
    // A selected row outside the range in view asks for its page after the scroll delay.
    bool selectRow(int64_t row);

    Range makeRequestRange() const;
    void onUpdateCmd();
    void openChannel();
    void closeChannel();
    void updateChannel();
    void closeAllChannel();

    // A push of a code in view: written into its row, only the cells it changes redrawn.
    void applyQuote(const QuoteUpdate& update);

    void scrollViewWillStartLiveScroll();
    void scrollViewDidLiveScroll();
    void scrollViewDidEndLiveScroll();

    bool isPolling() const;
    bool isRequestScheduled() const;
    bool isTimerRunning() const;
    const std::shared_ptr<VEZQueryPageSnapShotRequest>& snapShotRequest() const { return m_request; }
    const std::vector<std::string>& subscribeItemCodes() const { return m_feed.channelCodes(); }
    const std::string& stockCode() const { return m_stockCode; }

private:
    std::shared_ptr<VQWarrantInfo> analyticsOf(const std::string& code) const;
    void onSearchAnswer(const std::string& stockCode, char warrantType,
                        const std::vector<std::string>& itemCodes);
    void onPageReply(const VEZQueryPageSnapShotResponse& reply);
    void redraw(const std::string& code, const std::vector<std::string_view>& identifiers);
    void scheduleRequest(std::chrono::milliseconds delay);
    void startTimer();
    void stopTimer();

    int m_type;
    std::shared_ptr<MarketDataPort> m_port;
    std::shared_ptr<Clock> m_clock;
    View m_view;
    std::function<int64_t()> m_authority;
    WarrantRelatedRows m_rows;
    QuoteListEngine m_engine;
    QuoteRowFeed m_feed;
    std::string m_stockCode;
    std::shared_ptr<VEZQueryPageSnapShotRequest> m_request;
    KQSubscription m_searchReplies;
    KQSubscription m_pageReplies;
    std::unique_ptr<Timer> m_timer;
    std::unique_ptr<Timer> m_pending;
    bool m_willScroll = false;
};

}  // namespace kq
