#pragma once

#include "marketdata/model/records/DayBarDiao.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace kq {

// The bars of one chart as an immutable, versioned series with its columns built once: a chart frame reads
// floats out of arrays instead of walking bar objects, and an indicator can tell from the lineage and the
// size whether its saved state still holds.
//
// A live update makes a new version that shares the settled bars: the last bar replaced, or bars appended.
// Only the short tail after the shared block is copied, so a tick costs the same on a million bars as on a
// thousand. Within one lineage no bar before the previous version's last bar ever changes; an indicator
// that kept values for n bars of an earlier version may keep the first n − 1 of them.
class ChartSeries {
public:
    struct Columns {
        std::vector<int32_t> date;
        std::vector<int32_t> time;
        std::vector<float> open;
        std::vector<float> high;
        std::vector<float> low;
        std::vector<float> close;
        std::vector<double> share;
        std::vector<double> turnover;
        // A tick's trade direction (its inOutFlag: -1 up-tick, 1 down-tick); 0 for bars and points.
        std::vector<int16_t> direction;

        size_t size() const { return date.size(); }
        void reserve(size_t count);
        void push_back(const DayBarDiao& bar, int16_t tradeDirection = 0);
        void append(const Columns& other, size_t from);
    };

    // The tail is folded into a new shared block once it grows past this many bars.
    static constexpr size_t kTailLimit = 512;

    static std::shared_ptr<const ChartSeries> make(std::span<const DayBarDiao> bars);
    // Ticks as bars, each with its trade direction (missing directions read 0).
    static std::shared_ptr<const ChartSeries> make(std::span<const DayBarDiao> bars,
                                                   std::span<const int16_t> directions);
    static std::shared_ptr<const ChartSeries> make(std::span<const std::shared_ptr<DayBarDiao>> bars);
    static std::shared_ptr<const ChartSeries> empty();

    // The next versions of this lineage.
    std::shared_ptr<const ChartSeries> replacingLast(const DayBarDiao& bar) const;
    // `tradeDirection` as for ticks (`make` with directions).
    std::shared_ptr<const ChartSeries> appending(const DayBarDiao& bar, int16_t tradeDirection = 0) const;
    // A live bar: the last one replaced when it has the same date and time, else appended.
    std::shared_ptr<const ChartSeries> updatingWith(const DayBarDiao& bar) const;

    size_t size() const { return m_blockSize + m_tail.size(); }
    bool isEmpty() const { return size() == 0; }
    uint64_t lineage() const { return m_lineage; }
    uint64_t version() const { return m_version; }

    int32_t date(size_t i) const { return i < m_blockSize ? m_block->date[i] : m_tail.date[i - m_blockSize]; }
    int32_t time(size_t i) const { return i < m_blockSize ? m_block->time[i] : m_tail.time[i - m_blockSize]; }
    float open(size_t i) const { return i < m_blockSize ? m_block->open[i] : m_tail.open[i - m_blockSize]; }
    float high(size_t i) const { return i < m_blockSize ? m_block->high[i] : m_tail.high[i - m_blockSize]; }
    float low(size_t i) const { return i < m_blockSize ? m_block->low[i] : m_tail.low[i - m_blockSize]; }
    float close(size_t i) const {
        return i < m_blockSize ? m_block->close[i] : m_tail.close[i - m_blockSize];
    }
    double share(size_t i) const {
        return i < m_blockSize ? m_block->share[i] : m_tail.share[i - m_blockSize];
    }
    double turnover(size_t i) const {
        return i < m_blockSize ? m_block->turnover[i] : m_tail.turnover[i - m_blockSize];
    }
    int16_t direction(size_t i) const {
        return i < m_blockSize ? m_block->direction[i] : m_tail.direction[i - m_blockSize];
    }
    // The bar at `i` as a record.
    DayBarDiao bar(size_t i) const;

private:
    static uint64_t nextNumber();
    std::shared_ptr<ChartSeries> nextVersion() const;
    void foldTailIfLong();

    std::shared_ptr<const Columns> m_block;
    size_t m_blockSize = 0;
    Columns m_tail;
    uint64_t m_lineage = 0;
    uint64_t m_version = 0;
};

}  // namespace kq
