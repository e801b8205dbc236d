/*
 * Builds bar series and derives new versions from them without altering the old ones. A series is
 * a shared block of columns, of which the first m_blockSize entries count, followed by a private
 * tail. make() starts a lineage with all bars in the block; replacingLast() and appending() copy
 * the series, change the copy's tail and return it as const. Once the tail grows too long, block
 * and tail are merged into a fresh block for that version alone.
 */
#include "features/chart/core/ChartSeries.h"

#include <atomic>

namespace kq {

void ChartSeries::Columns::reserve(size_t count) {
    date.reserve(count);
    time.reserve(count);
    open.reserve(count);
    high.reserve(count);
    low.reserve(count);
    close.reserve(count);
    share.reserve(count);
    turnover.reserve(count);
    direction.reserve(count);
}

void ChartSeries::Columns::push_back(const DayBarDiao& bar, int16_t tradeDirection) {
    date.push_back(bar.date());
    time.push_back(bar.time());
    open.push_back(bar.open());
    high.push_back(bar.high());
    low.push_back(bar.low());
    close.push_back(bar.close());
    share.push_back(bar.share());
    turnover.push_back(bar.turnover());
    direction.push_back(tradeDirection);
}

// Copies the entries of `other` from index `from` to its end; `from` must not exceed its size. The
// columns must stay equally long, since size() looks at the dates alone.
void ChartSeries::Columns::append(const Columns& other, size_t from) {
    const auto tailOf = [from](const auto& column) { return column.begin() + static_cast<ptrdiff_t>(from); };
    date.insert(date.end(), tailOf(other.date), other.date.end());
    time.insert(time.end(), tailOf(other.time), other.time.end());
    open.insert(open.end(), tailOf(other.open), other.open.end());
    high.insert(high.end(), tailOf(other.high), other.high.end());
    low.insert(low.end(), tailOf(other.low), other.low.end());
    close.insert(close.end(), tailOf(other.close), other.close.end());
    share.insert(share.end(), tailOf(other.share), other.share.end());
    turnover.insert(turnover.end(), tailOf(other.turnover), other.turnover.end());
    direction.insert(direction.end(), tailOf(other.direction), other.direction.end());
}

// Lineages and versions draw from this one atomic counter, so no number is handed out twice in a
// run, even across threads. It starts at 1, leaving 0 to a default-constructed series.
uint64_t ChartSeries::nextNumber() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

std::shared_ptr<const ChartSeries> ChartSeries::make(std::span<const DayBarDiao> bars) {
    return make(bars, {});
}

std::shared_ptr<const ChartSeries> ChartSeries::make(std::span<const DayBarDiao> bars,
                                                     std::span<const int16_t> directions) {
    auto columns = std::make_shared<Columns>();
    columns->reserve(bars.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        // Three bars with one direction get that direction, 0 and 0; surplus directions are
        // ignored.
        columns->push_back(bars[i], i < directions.size() ? directions[i] : int16_t{0});
    }
    auto series = std::make_shared<ChartSeries>();
    // Read before the move below, which leaves `columns` null.
    series->m_blockSize = columns->size();
    series->m_block = std::move(columns);
    series->m_lineage = nextNumber();
    series->m_version = nextNumber();
    return series;
}

std::shared_ptr<const ChartSeries> ChartSeries::make(std::span<const std::shared_ptr<DayBarDiao>> bars) {
    std::vector<DayBarDiao> values;
    values.reserve(bars.size());
    for (const auto& bar : bars) {
        // Null entries are skipped, so later bars sit at lower indices than in the input.
        if (bar) {
            values.push_back(*bar);
        }
    }
    return make(values);
}

std::shared_ptr<const ChartSeries> ChartSeries::empty() {
    return make(std::span<const DayBarDiao>());
}

std::shared_ptr<ChartSeries> ChartSeries::nextVersion() const {
    // The copy shares the block through its pointer and duplicates only the tail. It keeps the
    // lineage, and may be changed freely until it is returned as const.
    auto next = std::make_shared<ChartSeries>(*this);
    next->m_version = nextNumber();
    return next;
}

void ChartSeries::foldTailIfLong() {
    // A tail of 512 bars stays; at 513 it is folded, so a block part of 1000 bars becomes a block
    // of 1513 with an empty tail. Older versions keep their own block.
    if (m_tail.size() <= kTailLimit) {
        return;
    }
    auto block = std::make_shared<Columns>();
    block->reserve(size());
    if (m_block) {
        block->append(*m_block, 0);
        // A block may be longer than the part this version uses: a sibling version may have folded more.
        block->date.resize(m_blockSize);
        block->time.resize(m_blockSize);
        block->open.resize(m_blockSize);
        block->high.resize(m_blockSize);
        block->low.resize(m_blockSize);
        block->close.resize(m_blockSize);
        block->share.resize(m_blockSize);
        block->turnover.resize(m_blockSize);
        block->direction.resize(m_blockSize);
    }
    // Must follow the trimming above: otherwise bars this version no longer uses would end up
    // between its block part and its tail.
    block->append(m_tail, 0);
    m_blockSize = block->size();
    m_block = std::move(block);
    m_tail = Columns();
}

std::shared_ptr<const ChartSeries> ChartSeries::replacingLast(const DayBarDiao& bar) const {
    if (isEmpty()) {
        return appending(bar);
    }
    auto next = nextVersion();
    if (next->m_tail.size() == 0) {
        // The last bar lies in the shared block: it moves into the tail.
        next->m_blockSize -= 1;
    } else {
        Columns& tail = next->m_tail;
        tail.date.pop_back();
        tail.time.pop_back();
        tail.open.pop_back();
        tail.high.pop_back();
        tail.low.pop_back();
        tail.close.pop_back();
        tail.share.pop_back();
        tail.turnover.pop_back();
        tail.direction.pop_back();
    }
    // The tail either grows from 0 to 1 or keeps its length here, so no fold is needed.
    next->m_tail.push_back(bar);
    return next;
}

std::shared_ptr<const ChartSeries> ChartSeries::appending(const DayBarDiao& bar,
                                                          int16_t tradeDirection) const {
    auto next = nextVersion();
    next->m_tail.push_back(bar, tradeDirection);
    next->foldTailIfLong();
    return next;
}

std::shared_ptr<const ChartSeries> ChartSeries::updatingWith(const DayBarDiao& bar) const {
    // Only the last bar is compared. A bar matching an earlier one is appended like any other,
    // without reordering.
    if (!isEmpty() && date(size() - 1) == bar.date() && time(size() - 1) == bar.time()) {
        return replacingLast(bar);
    }
    return appending(bar);
}

// `i` must be below size(). The record does not carry the trade direction, which is read with
// direction().
DayBarDiao ChartSeries::bar(size_t i) const {
    DayBarDiao bar;
    bar.setDate(date(i));
    bar.setTime(time(i));
    bar.setOpen(open(i));
    bar.setHigh(high(i));
    bar.setLow(low(i));
    bar.setClose(close(i));
    bar.setShare(share(i));
    bar.setTurnover(turnover(i));
    return bar;
}

}  // namespace kq
