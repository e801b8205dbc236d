/*
 * Runs at most one page load at a time over a gate and replays what was turned away meanwhile. The
 * news and notice loaders each wrap their server call in a starter and hand it to refreshThrough,
 * which either marks the gate busy and runs it or queues the request. When a load ends, its
 * callback frees the gate, hands over the rows or the failed reply, then lets loadEnded run the
 * queue, which goes back in through refreshData.
 */
#include "features/news/core/KQStockNewsAndNoticeBaseObject.h"

#include "features/news/core/IndividualStocksLogic.h"

#include <algorithm>
#include <utility>

namespace kq {

const std::string& StockListItemText::titleOf(const StockListItem& item) {
    // The spelled-out reference return type matters: without it the lambda would return a copy,
    // and the caller would get a reference to a dead string. The result lives only as long as the
    // item.
    return std::visit([](const auto& row) -> const std::string& { return row.m_title; }, item);
}

const std::string& StockListItemText::timeOf(const StockListItem& item) {
    return std::visit([](const auto& row) -> const std::string& { return row.m_time; }, item);
}

// The token's value is unused; only its lifetime counts, since queued entries hold it weakly to
// learn whether this loader still exists.
KQStockNewsAndNoticeBaseObject::KQStockNewsAndNoticeBaseObject() : m_alive(std::make_shared<int>(0)) {}

KQStockNewsAndNoticeBaseObject::~KQStockNewsAndNoticeBaseObject() = default;

bool KQStockNewsAndNoticeBaseObject::refreshData(int32_t, const std::string&, RowsBlock, FailedBlock) {
    return false;
}

bool KQStockNewsAndNoticeBaseObject::refreshThrough(int32_t page, const std::string& stockCode,
                                                    RowsBlock success, FailedBlock failed, StartLoad start) {
    LoadGate& gate = *m_gate;
    if (gate.busy) {
        auto& waiting = gate.waiting;
        // Drops entries of loaders that are gone and this loader's own earlier one. If a loader
        // asks for page 2 and then page 3 while another load is pending, only page 3 stays, at the
        // queue's end.
        waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                     [this](const auto& entry) {
                                         const auto alive = entry.first.lock();
                                         return !alive || alive == m_alive;
                                     }),
                      waiting.end());
        // The closure holds a bare this, so it may run only after the weak token beside it has
        // been locked.
        waiting.emplace_back(
            m_alive, [this, page, stockCode, success = std::move(success), failed = std::move(failed)] {
                refreshData(page, stockCode, success, failed);
            });
        return false;
    }
    // Set before start runs, so that a load ending inside that call still finds the flag set and
    // clears it last.
    gate.busy = true;
    start(
        [gate = m_gate, success = std::move(success)](std::vector<StockListItem> rows) {
            // Cleared before the callback, so that a refresh made from within it starts at once
            // instead of being queued. The callback holds the gate itself, not the loader.
            gate->busy = false;
            if (success) success(std::move(rows));
            loadEnded(*gate);
        },
        [gate = m_gate, failed = std::move(failed)](std::shared_ptr<const Response> reply) {
            gate->busy = false;
            if (failed) failed(std::move(reply));
            loadEnded(*gate);
        });
    return true;
}

void KQStockNewsAndNoticeBaseObject::loadEnded(LoadGate& gate) {
    // A replayed request that starts a load sets busy and stops the loop; one that starts nothing
    // lets the next entry have its turn.
    while (!gate.busy && !gate.waiting.empty()) {
        // Taken off the queue before it runs, because the call can re-enter this gate and change
        // the queue.
        auto entry = std::move(gate.waiting.front());
        gate.waiting.pop_front();
        // The loader's token is checked first: a loader gone with its window runs nothing.
        if (entry.first.lock()) entry.second();
    }
}

bool KQStockNewsObject::refreshData(int32_t page, const std::string& stockCode, RowsBlock success,
                                    FailedBlock failed) {
    return refreshThrough(
        page, stockCode, std::move(success), std::move(failed),
        [page, stockCode](RowsBlock done, FailedBlock failedDone) {
            IndividualStocksLogic logic;
            logic.getStockNewsLists(
                stockCode, page, kPageSize,
                [done](std::shared_ptr<ResponseStockNewsList> reply) {
                    done(std::vector<StockListItem>(reply->rows().begin(), reply->rows().end()));
                },
                [failedDone](std::shared_ptr<ResponseStockNewsList> reply) { failedDone(reply); });
        });
}

bool KQStockNoticeObject::refreshData(int32_t page, const std::string& stockCode, RowsBlock success,
                                      FailedBlock failed) {
    return refreshThrough(
        page, stockCode, std::move(success), std::move(failed),
        [page, stockCode](RowsBlock done, FailedBlock failedDone) {
            IndividualStocksLogic logic;
            logic.getStockNoticeLists(
                stockCode, page, kPageSize,
                [done](std::shared_ptr<ResponseStockNoticeList> reply) {
                    done(std::vector<StockListItem>(reply->rows().begin(), reply->rows().end()));
                },
                [failedDone](std::shared_ptr<ResponseStockNoticeList> reply) { failedDone(reply); });
        });
}

}  // namespace kq
