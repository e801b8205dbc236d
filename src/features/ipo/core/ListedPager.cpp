#include "features/ipo/core/ListedPager.h"

#include <limits>

namespace kq {

ListedPager::Ticket ListedPager::reload() {
    ++m_generation;
    m_pageIndex = 0;
    m_exhausted = false;
    m_outstanding = 1;
    return {m_generation, 1};
}

std::optional<ListedPager::Ticket> ListedPager::nextPage() {
    if (m_outstanding || m_exhausted || m_pageIndex == 0) return std::nullopt;
    if (m_pageIndex == std::numeric_limits<int32_t>::max()) return std::nullopt;
    m_outstanding = m_pageIndex + 1;
    return Ticket{m_generation, *m_outstanding};
}

bool ListedPager::awaits(const Ticket& ticket) const {
    return ticket.generation == m_generation && m_outstanding && *m_outstanding == ticket.page;
}

ListedPager::Outcome ListedPager::fail(const Ticket& ticket) {
    if (!awaits(ticket)) return Outcome::Drop;
    m_outstanding.reset();
    return Outcome::Nothing;
}

ListedPager::Outcome ListedPager::take(const Ticket& ticket, size_t rows) {
    if (!awaits(ticket)) return Outcome::Drop;
    m_outstanding.reset();
    if (rows == 0) {
        // An empty first page leaves the rows shown; an empty later page ends the paging.
        if (ticket.page > 1) m_exhausted = true;
        return Outcome::Nothing;
    }
    m_pageIndex = ticket.page;
    return ticket.page == 1 ? Outcome::Replace : Outcome::Append;
}

}  // namespace kq
