// The market lists under live load: pushes applied to the rows in view and their cells invalidated, a row
// found by code in a whole board, and one page reply parsed and merged into its rows.
#include "ListFrames.h"
#include "PixelCounter.h"
#include "features/marketlists/core/PagedQuoteList.h"
#include "features/marketlists/ui/MarketQuoteTableView.h"
#include "features/marketlists/ui/PagedQuoteListTable.h"
#include "foundation/AppUser.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/service/QuoteBook.h"
#include "marketdata/service/QuoteRouter.h"
#include "platform/ManualClock.h"
#include "support/PortLookups.h"
#include "ui/OwnerTimers.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace kq;
namespace frames = kq::test::lists;

// Keeps the last page request and the quote subscriptions; everything else is accepted and forgotten.
class QuietService : public kq::test::PortLookups {
public:
    KQSubscription subscribe(QuoteInterest interest, QuoteHandler handler) override {
        return router->subscribe(std::move(interest.codes), std::move(interest.kinds), std::move(handler));
    }
    KQSubscription request(std::shared_ptr<VEZBaseRequest>, const std::string&, std::weak_ptr<void>,
                           QuoteHandler) override {
        return {};
    }
    // A page reply as the manager hands it on: routed under the empty code, as it names no security.
    void answer(const std::shared_ptr<VEZBaseResponse>& reply) {
        router->route(QuoteUpdate{reply->type(), std::string(), reply, nullptr, UINT64_MAX, {}});
    }
    // A push as the manager hands it on: published in the book, then routed to who asked for it.
    void deliver(const std::shared_ptr<VEZBaseResponse>& push) {
        const auto* item = dynamic_cast<const VEZ_TTFRAME_DATA_ItemResponse*>(push.get());
        if (!item || !item->itemCode() || !router->wants(push->type(), *item->itemCode())) {
            return;
        }
        QuoteUpdate update{push->type(), *item->itemCode(), push, book.apply(*push, 0.0f), 0, {}};
        update.since = update.snapshot ? update.snapshot->version : 0;
        router->route(update);
    }
    void send(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
              std::weak_ptr<void>) override {
        if (code.empty()) {
            last = std::dynamic_pointer_cast<VEZQueryPageSnapShotRequest>(request);
        }
    }
    bool isMarketOpen(const std::string&, float) const override { return true; }

    std::shared_ptr<VEZQueryPageSnapShotRequest> last;
    std::shared_ptr<QuoteRouter> router = std::make_shared<QuoteRouter>();
    QuoteBook book;
};

std::vector<std::string> boardCodes(int count) {
    std::vector<std::string> codes;
    for (int i = 0; i < count; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "N%05d", i + 1);
        codes.push_back(text);
    }
    return codes;
}

// A US list on a board of `members` codes (placeholders carry their codes), its environment kept alive.
struct Board {
    explicit Board(int members) {
        user.setUSBMP(false);
        user.setUSCompliance(true);
        blocks.setBoardList(BlockManager::Board::block_US, boardCodes(members));
        PagedQuoteList::Environment environment;
        environment.user = &user;
        environment.blocks = &blocks;
        list = PagedQuoteList::create(MarketListKind::US, service, environment);
        list->viewDidLoad();
    }

    // The page reply to the request in force, the rows' codes from `first`.
    frames::Frame reply(int first, int count, float price) const {
        frames::Head head;
        head.sortID = service->last->sortID();
        head.pageFirst = service->last->pageFirst();
        head.groupCode = 'N';
        std::vector<frames::Quote> quotes;
        const auto codes = boardCodes(first + count);
        for (int i = first; i < first + count; ++i) {
            frames::Quote quote;
            quote.code = codes[static_cast<size_t>(i)];
            quote.prvClose = 10;
            quote.nominal = price;
            quotes.push_back(quote);
        }
        return frames::pageReplyFrame(head, quotes);
    }

    AppUser user;
    BlockManager blocks;
    std::shared_ptr<QuietService> service = std::make_shared<QuietService>();
    std::shared_ptr<PagedQuoteList> list;
};

// One last-price push on one of 40 rows in view: the row's record changes, its three price cells flash and
// the row is invalidated; the repaint itself is left to the event loop, which coalesces it.
void BM_PushApplyAndInvalidate(benchmark::State& state) {
    Board board(2000);
    PagedQuoteListTable table(board.list, AppUser::defaultUser());
    table.resize(2400, 24 + 40 * QuoteTableView::kRowHeight);
    table.setMainWindowHeightProvider([] { return 1100.0; });
    table.show();
    QApplication::processEvents();
    board.list->viewWillAppear();
    board.list->GetMarkSockInfor(std::nullopt, std::string("全部美股"), std::string(), std::string());
    const auto visible = table.visibleRowRange();
    board.list->requestASnapshotData();
    board.service->answer(VEZQueryPageSnapShotResponse::objectWithData(
        board.reply(static_cast<int>(visible.location), static_cast<int>(visible.length), 10)));
    QApplication::processEvents();
    std::vector<std::shared_ptr<VEZBaseResponse>> pushes;
    const auto codes = boardCodes(static_cast<int>(visible.location + visible.length));
    for (int64_t row = visible.location; row < visible.location + visible.length; ++row) {
        for (float price : {10.5f, 9.5f}) {
            pushes.push_back(frames::floatPush(codes[static_cast<size_t>(row)], 4, price));
        }
    }
    size_t next = 0;
    int64_t pushed = 0;
    for (auto _ : state) {
        board.service->deliver(pushes[next]);
        next = (next + 1) % pushes.size();
        ++pushed;
        // One event-loop pass per 33 pushes, as 2,000 pushes a second meet a 60 Hz loop.
        if (pushed % 33 == 0) {
            state.PauseTiming();
            QApplication::processEvents();
            state.ResumeTiming();
        }
    }
    state.counters["visible_rows"] = static_cast<double>(visible.length);
}
BENCHMARK(BM_PushApplyAndInvalidate)->Unit(benchmark::kMicrosecond);

// The list shown with its 40 rows in view filled by a page; the codes of those rows.
std::vector<std::string> showFortyRows(Board& board, PagedQuoteListTable& table) {
    table.resize(2400, 24 + 40 * QuoteTableView::kRowHeight);
    table.show();
    QApplication::processEvents();
    board.list->viewWillAppear();
    board.list->GetMarkSockInfor(std::nullopt, std::string("全部美股"), std::string(), std::string());
    const auto visible = table.visibleRowRange();
    board.list->requestASnapshotData();
    board.service->answer(VEZQueryPageSnapShotResponse::objectWithData(
        board.reply(static_cast<int>(visible.location), static_cast<int>(visible.length), 10)));
    QApplication::processEvents();
    const auto codes = boardCodes(static_cast<int>(visible.length));
    return codes;
}

// The price of push `push` when the pushes go to `rows` rows in turn: each row's price moves at each of its
// pushes. (Alternating by the push's own number would give a row the same price every time whenever the
// number of rows is even, and a table that repaints what changed would then paint nothing.)
float movedPrice(size_t push, size_t rows) {
    return (push / rows) % 2 ? 10.5f : 9.5f;
}

// Repaints that 2,000 pushes cause when the event loop runs every 16 ms of their arrival (60 Hz): every
// push invalidates, and Qt paints once per pass whatever was invalidated.
void BM_RepaintsPerSecondOfPushes(benchmark::State& state) {
    Board board(2000);
    PagedQuoteListTable table(board.list, AppUser::defaultUser());
    const auto codes = showFortyRows(board, table);
    struct PaintCounter : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint;
            return false;
        }
        int paints = 0;
    } counter;
    table.tableView()->viewport()->installEventFilter(&counter);
    for (auto _ : state) {
        counter.paints = 0;
        for (int push = 0; push < 2000; ++push) {
            board.service->deliver(frames::floatPush(codes[static_cast<size_t>(push) % codes.size()], 4,
                                                     movedPrice(static_cast<size_t>(push), codes.size())));
            if (push % 33 == 32) {  // 2,000 a second: a 16 ms pass every 33 pushes
                QApplication::processEvents();
            }
        }
        QApplication::processEvents();
        state.counters["paints_per_2000_pushes"] = counter.paints;
    }
}
BENCHMARK(BM_RepaintsPerSecondOfPushes)->Unit(benchmark::kMillisecond)->Iterations(3);

// The pixels the list repaints in one real second of 2,000 pushes a second (an event-loop pass every 16 ms,
// 33 pushes each, the flash frames on their own timer), the pushes spread over `changed` rows of the 40 in
// view. Repainting by damage, the pixels follow the rows that change; the yardstick (`whole`: the table
// repaints its whole viewport on every change and flash frame, as it did before) repaints the viewport
// whatever changes.
void BM_PixelsRepaintedPerSecond(benchmark::State& state) {
    const auto changed = static_cast<size_t>(state.range(0));
    const bool whole = state.range(1) != 0;
    Board board(2000);
    PagedQuoteListTable table(board.list, AppUser::defaultUser());
    table.tableView()->setRepaintsWholeViewport(whole);
    const auto codes = showFortyRows(board, table);
    kq::bench::PixelCounter counter;
    QWidget* viewport = table.tableView()->viewport();
    viewport->installEventFilter(&counter);
    int push = 0;
    for (auto _ : state) {
        counter.paints = 0;
        counter.pixels = 0;
        auto pass = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 60; ++frame) {
            for (int i = 0; i < 33; ++i, ++push) {
                board.service->deliver(frames::floatPush(codes[static_cast<size_t>(push) % changed], 4,
                                                         movedPrice(static_cast<size_t>(push), changed)));
            }
            pass += std::chrono::milliseconds(16);
            std::this_thread::sleep_until(pass);
            QApplication::processEvents();
        }
        state.counters["changed_rows"] = static_cast<double>(changed);
        state.counters["paints"] = counter.paints;
        state.counters["pixels_per_second"] = static_cast<double>(counter.pixels);
        state.counters["viewport_pixels"] = static_cast<double>(viewport->width()) * viewport->height();
    }
}
BENCHMARK(BM_PixelsRepaintedPerSecond)
    ->ArgNames({"changed", "whole"})
    ->ArgsProduct({{1, 4, 16, 40}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A row found by its code in a board of 12,000 rows.
void BM_RowLookupIn12000(benchmark::State& state) {
    Board board(12000);
    board.list->GetMarkSockInfor(std::nullopt, std::string("全部美股"), std::string(), std::string());
    const auto codes = boardCodes(12000);
    std::mt19937 random(7);
    std::vector<const std::string*> order;
    for (int i = 0; i < 4096; ++i) {
        order.push_back(&codes[random() % codes.size()]);
    }
    board.list->indexOfStockCode(codes[0]);  // the index is built once after the rows change
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.list->indexOfStockCode(*order[next]));
        next = (next + 1) & 4095;
    }
}
BENCHMARK(BM_RowLookupIn12000)->Unit(benchmark::kNanosecond);

// One page of 40 rows: the 18018 frame parsed, matched against the request in force and merged into its
// rows of a 12,000-row board, then the channels of the rows in view brought in line (no view: none).
void BM_PageOf40ParsedAndMerged(benchmark::State& state) {
    Board board(12000);
    board.list->GetMarkSockInfor(std::nullopt, std::string("全部美股"), std::string(), std::string());
    const frames::Frame even = board.reply(0, 40, 10.5f);
    const frames::Frame odd = board.reply(0, 40, 9.5f);
    bool flip = false;
    for (auto _ : state) {
        const auto reply = VEZQueryPageSnapShotResponse::objectWithData(flip ? odd : even);
        board.list->onReceiveVEZQueryPageSnapShotResponse(*reply);
        flip = !flip;
    }
    state.counters["rows"] = 40;
}
BENCHMARK(BM_PageOf40ParsedAndMerged)->Unit(benchmark::kMicrosecond);

// One full paint of a list of 60 rows in view and 31 columns while 200 of its cells flash: every row's bands
// and selection, every cell through the cell values, the flashes behind their cells. The flashes are held at
// their start on a stopped clock, so each paint draws all 200. `itemViewPass`: the same cells painted by a
// plain quote table over the same rows instead, through the item view's per-cell pass and a text layout per
// cell (no bands): the yardstick the list's own painting is measured against.
void paintSixtyRowsWithFlashes(benchmark::State& state, bool itemViewPass) {
    constexpr int kRows = 60;
    constexpr int kFlashing = 200;
    auto clock = std::make_shared<ManualClock>();
    OwnerTimers::setClock(clock);
    {
        Board board(2000);
        PagedQuoteListTable table(board.list, AppUser::defaultUser());
        table.resize(2600, 24 + kRows * QuoteTableView::kRowHeight + 4);
        table.setMainWindowHeightProvider([] { return 1700.0; });
        table.show();
        QApplication::processEvents();
        board.list->viewWillAppear();
        board.list->GetMarkSockInfor(std::nullopt, std::string("全部美股"), std::string(), std::string());
        const auto visible = table.visibleRowRange();
        board.list->requestASnapshotData();
        board.service->answer(VEZQueryPageSnapShotResponse::objectWithData(
            board.reply(static_cast<int>(visible.location), static_cast<int>(visible.length), 10.5f)));
        QApplication::processEvents();
        MarketQuoteTableView* listView = table.tableView();
        QuoteTableView plain(&table);
        plain.setColumns(listView->columns());
        plain.resize(listView->size());
        plain.show();
        QApplication::processEvents();
        QuoteTableView* view = itemViewPass ? &plain : static_cast<QuoteTableView*>(listView);
        const auto& columns = view->columns();
        std::mt19937 random(7);
        for (int i = 0; i < kFlashing; ++i) {
            const auto offset = random() % static_cast<uint32_t>(visible.length);
            const int64_t row = visible.location + static_cast<int64_t>(offset);
            const auto& column = columns[random() % columns.size()];
            view->flashCell(row, column.identifier, i % 2 ? QColor(246, 202, 206) : QColor(180, 235, 179));
        }
        QImage image(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        for (auto _ : state) {
            view->viewport()->render(&image);
        }
        state.counters["rows"] = static_cast<double>(visible.length);
        state.counters["columns"] = static_cast<double>(columns.size());
    }
    OwnerTimers::setClock(nullptr);
}

void BM_PaintSixtyRowsWithFlashes(benchmark::State& state) {
    paintSixtyRowsWithFlashes(state, false);
}
BENCHMARK(BM_PaintSixtyRowsWithFlashes)->Unit(benchmark::kMillisecond);

void BM_PaintSixtyRowsItemViewPass(benchmark::State& state) {
    paintSixtyRowsWithFlashes(state, true);
}
BENCHMARK(BM_PaintSixtyRowsItemViewPass)->Unit(benchmark::kMillisecond);

}  // namespace
