/*
 * Fetches the ticks of a chosen day and hands them on grouped by price. load sends the query,
 * answer passes the result to a background queue for grouping, and the main queue then calls the
 * shown handler. Each load takes a new generation number, which travels with the request and is
 * compared at both main-thread stops, so a late result cannot replace a newer choice. Both
 * handlers should be set before load, since a refused code fails within that call.
 */
#include "features/stockdetail/core/PricePointDayLoader.h"

#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/BarsPort.h"
#include "marketdata/port/RequirePort.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <cctype>

namespace kq {

std::shared_ptr<PricePointDayLoader> PricePointDayLoader::create(Query query,
                                                                 std::shared_ptr<BarsPort> port) {
    if (!query) {
        // Held weakly, so the loader does not extend the port's life; once the port is gone, the
        // query does nothing.
        const std::weak_ptr<BarsPort> weak = requirePort(std::move(port), "PricePointDayLoader");
        query = [weak](const std::string& code, int32_t date, Completion completion) {
            if (const auto held = weak.lock()) {
                held->queryHistoryTicks(code, date, std::move(completion));
            }
        };
    }
    // The constructor is private, which std::make_shared could not reach. Shared ownership is
    // required because load and answer use weak_from_this.
    return std::shared_ptr<PricePointDayLoader>(new PricePointDayLoader(std::move(query)));
}

PricePointDayLoader::PricePointDayLoader(Query query) : m_query(std::move(query)) {}

bool PricePointDayLoader::isPlainCode(const std::string& code) {
    const std::string bare = ReportBase::getRemovePrefixStockCode(code);
    if (code.empty() || bare.empty()) {
        return false;
    }
    for (const char c : code) {
        // The cast matters: std::isalnum is undefined for a negative char, which a byte of
        // non-ASCII text can be.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

void PricePointDayLoader::load(const std::string& code, int32_t date, int32_t filter) {
    // Advanced before the code is checked, so even a refused code makes the previous load's answer
    // stale.
    const uint64_t generation = ++m_generation;
    m_date = date;
    m_closed = false;
    if (!isPlainCode(code)) {
        if (m_failed) {
            m_failed();
        }
        return;
    }
    std::weak_ptr<PricePointDayLoader> weak = weak_from_this();
    m_query(code, date, [weak, generation, filter](bool done, std::optional<TickList> ticks, bool) {
        if (const auto self = weak.lock()) {
            self->answer(generation, done, std::move(ticks), filter);
        }
    });
}

void PricePointDayLoader::answer(uint64_t generation, bool done, std::optional<TickList> ticks,
                                 int32_t filter) {
    if (!isCurrent(generation)) {
        return;
    }
    if (!done) {
        if (m_failed) {
            m_failed();
        }
        return;
    }
    std::weak_ptr<PricePointDayLoader> weak = weak_from_this();
    // An answer that is done but has no list counts as an empty day: the shown handler gets no
    // table, and the failed handler is not called. The shared pointer lets both queued steps use
    // one list without copying it.
    auto list = std::make_shared<TickList>(ticks.value_or(TickList{}));
    DispatchQueue::global()->async([weak, generation, filter, list] {
        auto table = PricePointStatistics::getTickDataHashTableWithArray(*list, filter);
        MainQueue::shared().async([weak, generation, list, table = std::move(table)]() mutable {
            const auto self = weak.lock();
            // Checked again because another load or close() may have run during the grouping.
            if (!self || !self->isCurrent(generation) || !self->m_shown) {
                return;
            }
            self->m_shown(std::move(table), std::move(*list));
        });
    });
}

void PricePointDayLoader::close() {
    // Lasts until the next load, which opens the loader again.
    m_closed = true;
    ++m_generation;
}

}  // namespace kq
