#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kq {

// The paging of a money-flow ranking table: rows appended page by page in arrival order, the start of the
// next page, the end of the list. Every reset (a sort change) begins a new generation; a page is taken only
// when it belongs to the current generation and starts where the rows end, so a page of an earlier order, or
// one asked for twice, never mixes into or repeats rows. A page brings at most the page size.
template <class Row>
class RankingPages {
public:
    enum class Outcome { Dropped, Appended, Ended };

    RankingPages(int defaultNumberOfCell, int defaultPageNmuber)
        : m_defaultNumberOfCell(defaultNumberOfCell), m_defaultPageNmuber(defaultPageNmuber) {}

    // 0 reads as the default.
    int numberOfCell() const { return m_numberOfCell > 0 ? m_numberOfCell : m_defaultNumberOfCell; }
    void setNumberOfCell(int value) { m_numberOfCell = value; }
    int pageNmuber() const { return m_pageNmuber > 0 ? m_pageNmuber : m_defaultPageNmuber; }
    void setPageNmuber(int value) { m_pageNmuber = value; }

    int startIndex() const { return m_startIndex; }
    bool hadINDown() const { return m_hadINDown; }
    uint64_t generation() const { return m_generation; }
    const std::vector<Row>& rows() const { return m_rows; }

    void clean() {
        ++m_generation;
        m_startIndex = 0;
        m_hadINDown = false;
        m_rows.clear();
        m_inFlight.reset();
    }

    // The start of the next page to ask for; nothing at the end of the list or while that page is on its way.
    std::optional<int> nextStart() {
        if (m_hadINDown || m_inFlight == m_startIndex) return std::nullopt;
        m_inFlight = m_startIndex;
        return m_startIndex;
    }

    Outcome accept(uint64_t generation, int start, std::vector<Row> page) {
        if (generation != m_generation || start != m_startIndex) return Outcome::Dropped;
        m_inFlight.reset();
        if (page.empty()) {
            m_hadINDown = true;
            return Outcome::Ended;
        }
        if (page.size() > static_cast<size_t>(pageNmuber())) page.resize(static_cast<size_t>(pageNmuber()));
        m_hadINDown = false;
        m_startIndex += static_cast<int>(page.size());
        m_rows.insert(m_rows.end(), std::make_move_iterator(page.begin()),
                      std::make_move_iterator(page.end()));
        return Outcome::Appended;
    }

    // A fresh copy of rows already shown, asked for again from `start`: it takes their places, never more
    // than there are rows, when it belongs to the current generation. The paging itself is left as it was.
    // Answers how many rows it replaced.
    size_t refresh(uint64_t generation, int start, std::vector<Row> page) {
        if (generation != m_generation || start < 0 || static_cast<size_t>(start) >= m_rows.size()) return 0;
        const size_t count = std::min(
            {page.size(), static_cast<size_t>(pageNmuber()), m_rows.size() - static_cast<size_t>(start)});
        std::move(page.begin(), page.begin() + static_cast<std::ptrdiff_t>(count), m_rows.begin() + start);
        return count;
    }

    // A failed page leaves the rows and the end as they were; it may be asked for again.
    void failed(uint64_t generation, int start) {
        if (generation == m_generation && m_inFlight == start) m_inFlight.reset();
    }

    // Whether a page has been asked for and neither arrived nor failed.
    bool isAsking() const { return m_inFlight.has_value(); }

    // The automatic chain goes on while fewer rows than numberOfCell have arrived.
    bool wantsMore() const { return m_startIndex < numberOfCell(); }

private:
    const int m_defaultNumberOfCell;
    const int m_defaultPageNmuber;
    int m_numberOfCell = 0;
    int m_pageNmuber = 0;
    int m_startIndex = 0;
    bool m_hadINDown = false;
    uint64_t m_generation = 0;
    std::optional<int> m_inFlight;
    std::vector<Row> m_rows;
};

}  // namespace kq
