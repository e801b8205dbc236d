#pragma once

#include "marketdata/port/KQSubscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class KQCBlock_AHReader;
class MarketDataPort;
class RecAH;
class VEZQueryPageSnapShotAHNewRequest;
class VEZQueryPageSnapShotAHNewResponse;

// The data side of the A+H premium list: one row per pair of the local pair table, in file order, whose
// prices and premium the server fills a visible page at a time in its own order. A reply is taken only when
// its head is the latest request's and its page lies within the rows. No push channels: the screen asks
// again on its timer while the Hong Kong or the Shanghai market trades. Main thread.
class AHPremiumList : public std::enable_shared_from_this<AHPremiumList> {
public:
    using Rows = std::vector<std::shared_ptr<RecAH>>;

    static constexpr int64_t kDefaultSortID = 5;
    static constexpr double kTimerInterval = 5.0;
    static constexpr double kSortRequestDelay = 0.3;
    // The rows a page takes while the table shows none.
    static constexpr int64_t kEmptyPageRows = 30;
    static constexpr std::string_view kHongKongProbe = "EHSI";
    static constexpr std::string_view kShanghaiProbe = "B1A0001";
    static constexpr std::string_view kDefaultSortColumn = "column7";

    struct Range {
        int64_t location = 0;
        int64_t length = 0;
    };

    // `reader` null: the process-wide pair table.
    static std::shared_ptr<AHPremiumList> create(std::shared_ptr<MarketDataPort> port,
                                                 const KQCBlock_AHReader* reader = nullptr);
    AHPremiumList(std::shared_ptr<MarketDataPort> port, const KQCBlock_AHReader* reader);
    ~AHPremiumList();

    // The rows in view (location -1 while none is laid out), asked when a page is made.
    void setVisibleRange(std::function<Range()> visible) { m_visible = std::move(visible); }
    // Called after rows were added or replaced.
    void setRowsChanged(std::function<void()> changed) { m_rowsChanged = std::move(changed); }

    const Rows& rows() const { return m_rows; }
    // Rows from the pair table, prices empty.
    void readAHStock();
    void clean();

    void subscribe();
    void unsubscribe();
    void startRequest();
    void onTimer();
    void onReceiveVEZQueryPageSnapShotAHNewResponse(const VEZQueryPageSnapShotAHNewResponse& response);

    // A header click: the server's sort id of a column (none for another column) and the direction.
    static std::optional<int64_t> sortIDOfColumn(std::string_view identifier);
    void sortWithTableColumnIdentifier(const std::string& identifier, bool ascending);
    // Back to the starting order (after a reset).
    void resetSort();
    int64_t sortID() const { return m_sortID; }
    bool isAsc() const { return m_isAsc; }

    // The H code to announce for a selected row, or none when it is the one announced last (or the row has
    // no pair).
    std::optional<std::string> announceRow(int64_t row);
    void forgetAnnouncement() { m_selectedHKCode.reset(); }
    const std::shared_ptr<VEZQueryPageSnapShotAHNewRequest>& request() const { return m_request; }

private:
    std::shared_ptr<MarketDataPort> m_port;
    const KQCBlock_AHReader& m_reader;
    std::function<Range()> m_visible;
    std::function<void()> m_rowsChanged;
    Rows m_rows;
    std::shared_ptr<VEZQueryPageSnapShotAHNewRequest> m_request;
    int64_t m_sortID = kDefaultSortID;
    bool m_isAsc = true;
    // The page replies, heard while subscribed.
    KQSubscription m_replies;
    std::optional<std::string> m_selectedHKCode;
};

}  // namespace kq
