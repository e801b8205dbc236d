#pragma once

#include "marketdata/model/records/DayBarDiao.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace kq {

// A series of chart bars that may begin with a shared, immutable history: the bars of the history followed by
// bars of its own. A day chart is the cached history plus today's bar, and sharing the history means today's
// bar never costs a copy of the years before it. Reading only; the history is never changed through it.
class BarSeries {
public:
    using Bars = std::vector<DayBarDiao>;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = DayBarDiao;
        using difference_type = std::ptrdiff_t;
        using pointer = const DayBarDiao*;
        using reference = const DayBarDiao&;

        const_iterator() = default;
        const_iterator(const BarSeries* series, size_t index) : m_series(series), m_index(index) {}
        reference operator*() const { return (*m_series)[m_index]; }
        pointer operator->() const { return &(*m_series)[m_index]; }
        const_iterator& operator++() {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

    private:
        const BarSeries* m_series = nullptr;
        size_t m_index = 0;
    };

    BarSeries() = default;
    // The bars of `history` (null: none) followed by `tail`.
    BarSeries(std::shared_ptr<const Bars> history, Bars tail)
        : m_history(std::move(history)), m_tail(std::move(tail)) {}
    explicit BarSeries(Bars bars) : m_tail(std::move(bars)) {}

    size_t size() const { return historySize() + m_tail.size(); }
    bool empty() const { return size() == 0; }
    const DayBarDiao& operator[](size_t i) const {
        const size_t shared = historySize();
        return i < shared ? (*m_history)[i] : m_tail[i - shared];
    }
    const DayBarDiao& front() const { return (*this)[0]; }
    const DayBarDiao& back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    void push_back(const DayBarDiao& bar) { m_tail.push_back(bar); }
    // The bars as one array of their own.
    Bars toBars() const {
        Bars bars;
        bars.reserve(size());
        if (m_history) {
            bars.insert(bars.end(), m_history->begin(), m_history->end());
        }
        bars.insert(bars.end(), m_tail.begin(), m_tail.end());
        return bars;
    }
    // Whether the series begins with `history` itself rather than a copy of it.
    bool sharesHistory(const std::shared_ptr<const Bars>& history) const {
        return m_history && m_history == history;
    }

private:
    size_t historySize() const { return m_history ? m_history->size() : 0; }

    std::shared_ptr<const Bars> m_history;
    Bars m_tail;
};

}  // namespace kq
