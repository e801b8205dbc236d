/*
 * Keeps a broker's seats as one list of ticks, in which a seat named by a filter is locked and the
 * rest are free. setItems() starts the list and setFilterArray() locks seats; it must run again
 * after each setItems(), as new seats start free. The counts, the menu item and the result are
 * worked out from the list on each call, so no total has to be kept in step.
 */
#include "features/brokerqueue/core/BrokerSeatGridModel.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace kq {

namespace {

// The seat number of a title; -1 for a title that is no number.
int64_t seatNumberOfTitle(const std::string& title) {
    int64_t value = -1;
    const auto [end, error] = std::from_chars(title.data(), title.data() + title.size(), value);
    // The whole title must parse: "0123" gives 123, while "12a" stops early and an empty title
    // fails, both giving -1.
    return error == std::errc() && end == title.data() + title.size() ? value : -1;
}

}  // namespace

void BrokerSeatGridModel::setItems(const std::vector<std::string>& titles) {
    m_seats.clear();
    for (const auto& title : titles) {
        m_seats.push_back({title, false, true});
    }
}

void BrokerSeatGridModel::setFilterArray(const Filters& filters, int16_t type) {
    std::set<int64_t> covered;
    for (const auto& filter : filters) {
        if (filter && filter->type() == type) covered.insert(filter->brokerSeatNo());
    }
    for (auto& seat : m_seats) {
        // The tick itself is left alone, so a seat that is freed later shows its earlier state
        // again.
        seat.enabled = covered.count(seatNumberOfTitle(seat.title)) == 0;
    }
}

bool BrokerSeatGridModel::selectItem(const std::string& title) {
    for (auto& seat : m_seats) {
        if (seat.title != title) continue;
        if (seat.enabled) seat.selected = true;
        return true;
    }
    return false;
}

void BrokerSeatGridModel::selectAllSeats(bool select) {
    // An empty list also returns here, as 0 equals 0.
    if (coveredCount() == m_seats.size()) return;
    for (auto& seat : m_seats)
        seat.selected = select;
}

void BrokerSeatGridModel::setSelected(size_t index, bool selected) {
    if (index >= m_seats.size() || !m_seats[index].enabled) return;
    m_seats[index].selected = selected;
}

std::vector<std::string> BrokerSeatGridModel::selectionsArray() const {
    std::vector<std::string> out;
    for (const auto& seat : m_seats) {
        if (seat.selected && seat.enabled) out.push_back(seat.title);
    }
    // String order is number order only because the titles share one zero-padded width.
    std::sort(out.begin(), out.end());
    return out;
}

void BrokerSeatGridModel::deleteCurrentSelections() {
    for (auto& seat : m_seats)
        seat.selected = false;
}

BrokerSeatGridModel::MenuItem BrokerSeatGridModel::menuItem() const {
    if (m_seats.empty() || coveredCount() == m_seats.size()) return MenuItem::kNone;
    // With 10 seats, 3 covered and 5 free ones ticked, 8 < 10 offers select all; with 7 ticked, 10
    // < 10 fails and the item clears.
    return selectedCount() + coveredCount() < m_seats.size() ? MenuItem::kSelectAll : MenuItem::kClearAll;
}

void BrokerSeatGridModel::selectAllItemAction() {
    const MenuItem item = menuItem();
    if (item == MenuItem::kNone) return;
    selectAllSeats(item == MenuItem::kSelectAll);
}

bool BrokerSeatGridModel::buttonEnable() const {
    return selectedCount() > 0;
}

size_t BrokerSeatGridModel::coveredCount() const {
    return static_cast<size_t>(
        std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& s) { return !s.enabled; }));
}

size_t BrokerSeatGridModel::selectedCount() const {
    // The free ticked seats: a covered seat shows ticked but is never counted twice.
    return static_cast<size_t>(
        std::count_if(m_seats.begin(), m_seats.end(), [](const Seat& s) { return s.selected && s.enabled; }));
}

}  // namespace kq
