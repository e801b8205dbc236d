// Scrolls a 12,000-row board from top to bottom a page at a time, answering each page request, and checks
// that the rows in view are filled after every settled step. Runs on the offscreen platform with the other
// screen tests, and on a real X server under Xvfb:
//   xvfb-run -a env QT_QPA_PLATFORM=xcb kq_marketlists_ui_tests --gtest_filter='*ScrollSmoke*'
#include "ListScreenSupport.h"
#include "features/marketlists/ui/MarketQuoteTableView.h"
#include "features/marketlists/ui/PagedQuoteListViewController.h"
#include "marketdata/model/records/SnapShotInternet.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

constexpr int kBoardRows = 12000;

std::vector<std::string> bigBoard() {
    std::vector<std::string> codes;
    for (int i = 0; i < kBoardRows; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "E%05d", i + 1);
        codes.emplace_back(text);
    }
    return codes;
}

TEST_F(ListScreenTest, ScrollSmokeOverA12000RowBoard) {
    const auto board = bigBoard();
    blocks.setBoardList(BlockManager::Board::mainBoard, board);
    PagedQuoteListViewController screen(MarketListKind::HongKong, service, environment, user);
    screen.setNotificationCenter(center.get());
    screen.view()->resize(1400, 800);
    screen.view()->show();
    pump();
    clock->advance(400ms);
    pump();
    ASSERT_EQ(screen.list()->rows().size(), static_cast<size_t>(kBoardRows));

    const auto answer = [&] {
        const auto request = service->last();
        ASSERT_TRUE(request);
        std::vector<std::string> codes;
        for (int row = request->pageFirst();
             row < request->pageFirst() + request->pageCount() && row < kBoardRows; ++row) {
            codes.push_back(board[static_cast<size_t>(row)]);
        }
        service->deliver(replyTo(*request, codes));
        pump();
    };
    answer();
    QScrollBar* bar = screen.tableView()->verticalScrollBar();
    int steps = 0;
    while (bar->value() < bar->maximum()) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        pump();
        clock->advance(100ms);  // the scroll settles
        pump();
        answer();
        ++steps;
        const auto visible = screen.visibleRowRange();
        ASSERT_NE(visible.location, PagedListView::kNotFound);
        for (int64_t row = visible.location; row < visible.location + visible.length; ++row) {
            ASSERT_EQ(screen.list()->rows()[static_cast<size_t>(row)]->itemCode(),
                      board[static_cast<size_t>(row)])
                << "row " << row << " after step " << steps;
        }
        ASSERT_FALSE(screen.list()->isScrolling());
    }
    EXPECT_GT(steps, 300);
    const auto visible = screen.visibleRowRange();
    EXPECT_EQ(visible.location + visible.length, kBoardRows);
}

}  // namespace
}  // namespace kq::test
