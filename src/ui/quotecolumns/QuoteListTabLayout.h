#pragma once

class QSize;
class QWidget;

namespace kq {

// The frame that the market lists' quote tabs and the watchlist's market tab share, in points from the tab's
// top left (right edges from its right edge): the filter bar, the grid switch and its two page buttons on
// the bar's line at the right, the quote-rights banner under the bar (kept in place at 0 high while it is
// not shown, the table moving up into it), the table under them all and the grid of mini charts over it.
struct QuoteListTabLayout {
    // Where the banner, the table and the grid stand; the bar's line and its buttons are the layout's own.
    static constexpr int kRemindTop = 25;
    static constexpr int kRemindHeight = 20;
    static constexpr int kTableGap = 5;
    static constexpr int kTableTop = 30;
    static constexpr int kGridTop = 25;

    QWidget* bar = nullptr;
    int barWidth = 0;
    QWidget* gridButton = nullptr;
    QWidget* nextButton = nullptr;
    QWidget* prevButton = nullptr;
    // None: the tab has no banner, and the table starts under the bar.
    QWidget* banner = nullptr;
    bool bannerShown = false;
    QWidget* table = nullptr;
    QWidget* grid = nullptr;

    void layOut(const QSize& size) const;
};

}  // namespace kq
