#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kq {

// The six paged quote lists of the market tab.
enum class MarketListKind { HongKong, US, AShare, ShanghaiConnect, ShenzhenConnect, Taiwan };

// Where the lists differ: one record per list, the one place that says so. Everything not named here is the
// same in all six (PagedQuoteList).
struct PagedListProfile {
    // How a list hears its sector menu bar: as its delegate, or by target and action with the entry.
    enum class MenuReport { Delegate, TargetAction };
    // What a request's selection kind is made of: the list's own, or 1 kept and anything else sent as 2.
    enum class ByTypeRule { AsIs, OneOrTwo };

    MarketListKind kind;
    // The name the market lists hub knows the list by.
    std::string_view className;
    // Group code of the board at set-up (255: all markets, or no board chosen yet in the Hong Kong list).
    uint8_t initialMarket;
    uint8_t initialSecurityType;
    // The market letter the sector menu bar is made for.
    uint8_t menuMarket;
    int32_t initialSortID;
    // The column marked as sorted (descending) at set-up; none in the Taiwan list.
    std::optional<std::string_view> initialSortColumn;
    // The market type the cell values are given; the A-share list takes it per row from the code's connect
    // membership.
    int64_t cellMarketType;
    bool cellMarketTypeByConnect;
    MenuReport menuReport;
    ByTypeRule byTypeRule;
    // The first board, chosen when a page is asked while no row is shown: by title through the delegate
    // path, else by pressing the bar's first entry.
    std::optional<std::string_view> firstBoardTitle;
    // The visible count a request takes as it is from this many rows on; fewer take the estimate.
    int64_t minVisibleCount;
    // Refresh period while shown, and the code whose market must trade for a tick to ask; none: the tick
    // does nothing.
    double refreshInterval;
    std::optional<std::string_view> openProbeCode;
    // How long a scroll must rest before the rows in view are asked for.
    double scrollSettleDelay;
    // Page requests, the timer's requests and the push channels need US real-time rights.
    bool needsUSRights;
    // An overseas user gets neither page requests nor push channels (the list shows the board's codes).
    bool overseasShowsCodesOnly;
    // Placeholder rows carry their member code from the board choice.
    bool placeholdersCarryCodes;
    // The list has no member codes: it grows by one page per request, never replacing a listed row.
    bool appendsPages;
    // Float pushes of volume (5) and number of trades (9) are applied.
    bool appliesShareAndTickCountFloats;
    // A last-snapshot push at an unchanged price clears the rise mark.
    bool lastSnapshotClearsRise;
    // The sector id whose children are the connect list's entries.
    std::optional<std::string_view> connectSector;

    static const PagedListProfile& profile(MarketListKind kind);
    static std::span<const PagedListProfile> all();
};

}  // namespace kq
