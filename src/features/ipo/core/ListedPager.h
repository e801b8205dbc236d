#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kq {

// The paging of a list of listed new stocks: a reload asks for page 1 and replaces the rows, the bottom of
// the table asks for the page after the last one that came with rows. One next page is out at a time, an
// empty page ends the paging until the next reload, and a reply of an earlier reload, or of a page the
// pager no longer waits for, is dropped. Qt-free; main thread only.
class ListedPager {
public:
    struct Ticket {
        uint64_t generation = 0;
        int32_t page = 0;
        std::string pageText() const { return std::to_string(page); }
    };
    enum class Outcome { Replace, Append, Nothing, Drop };

    // Page 1, from the start: whatever was on its way is dropped.
    Ticket reload();
    // The next page, or none while a page is out or after an empty page.
    std::optional<Ticket> nextPage();
    // What to do with a successful reply to `ticket` that came with `rows` rows.
    Outcome take(const Ticket& ticket, size_t rows);
    // A failed reply: the page may be asked for again.
    Outcome fail(const Ticket& ticket);

    int32_t pageIndex() const { return m_pageIndex; }
    bool isLoading() const { return m_outstanding.has_value(); }
    bool isExhausted() const { return m_exhausted; }

private:
    bool awaits(const Ticket& ticket) const;

    uint64_t m_generation = 0;
    int32_t m_pageIndex = 0;  // the last page that came with rows
    std::optional<int32_t> m_outstanding;
    bool m_exhausted = false;
};

}  // namespace kq
