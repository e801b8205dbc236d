/*
 * Places a quote tab's widgets from its size in one pass: the bar from the left, the buttons from
 * the right edge inwards, then banner, table and grid downwards. The bar, the three buttons and
 * the table must be set; banner and grid may be null.
 */
#include "ui/quotecolumns/QuoteListTabLayout.h"

#include <QWidget>

#include <algorithm>

namespace kq {

namespace {

constexpr int kBarTop = 5;
constexpr int kBarLeft = 1;
constexpr int kBarHeight = 20;
constexpr int kButtonSide = 18;
constexpr int kGridButtonRight = 12;
constexpr int kPageButtonWidth = 55;
constexpr int kNextButtonGap = 12;
constexpr int kPrevButtonGap = 8;
static_assert(QuoteListTabLayout::kTableTop == kBarTop + kBarHeight + QuoteListTabLayout::kTableGap);

}  // namespace

void QuoteListTabLayout::layOut(const QSize& size) const {
    const int width = size.width();
    const int height = size.height();
    bar->setGeometry(kBarLeft, kBarTop, barWidth, kBarHeight);
    // At width 800 the grid button starts at 770, next at 703 and prev at 640.
    const int gridButtonLeft = width - kGridButtonRight - kButtonSide;
    gridButton->setGeometry(gridButtonLeft, kBarTop, kButtonSide, kButtonSide);
    const int nextLeft = gridButtonLeft - kNextButtonGap - kPageButtonWidth;
    nextButton->setGeometry(nextLeft, kBarTop, kPageButtonWidth, kButtonSide);
    prevButton->setGeometry(nextLeft - kPrevButtonGap - kPageButtonWidth, kBarTop, kPageButtonWidth,
                            kButtonSide);
    int tableTop = kTableTop;
    if (banner) {
        const int bannerHeight = bannerShown ? kRemindHeight : 0;
        banner->setGeometry(kBarLeft, kRemindTop, std::max(width - kBarLeft, 0), bannerHeight);
        banner->setVisible(bannerHeight > 0);
        // A shown banner puts the table at 25 + 20 + 5 = 50; a hidden one gives 30, the same as
        // kTableTop.
        tableTop = kRemindTop + bannerHeight + kTableGap;
    }
    table->setGeometry(0, tableTop, width, std::max(height - tableTop, 0));
    if (grid) {
        grid->setGeometry(0, kGridTop, width, std::max(height - kGridTop, 0));
    }
}

}  // namespace kq
