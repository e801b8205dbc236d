#pragma once

#include "foundation/KQBrokerSeatSettingModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kq {

// The seats of the broker picked in the seat settings form, as its seat grid ticks them: the seats that a
// filter of the chosen type already covers are ticked, greyed and cannot change; the others are ticked by
// hand, one by one or all at once, and the ticked free seats become filters.
class BrokerSeatGridModel {
public:
    struct Seat {
        std::string title;  // four digits, zero-padded
        bool selected = false;
        bool enabled = true;
    };
    using Filters = std::vector<std::shared_ptr<KQBrokerSeatSettingModel>>;

    // A fresh set of seats, none ticked, all free until the next setFilterArray().
    void setItems(const std::vector<std::string>& titles);
    // Covers the seats that a filter of `type` names; another type covers none.
    void setFilterArray(const Filters& filters, int16_t type);
    // Ticks one free seat by number; a covered or unknown one changes nothing. True when it was found.
    bool selectItem(const std::string& title);
    // Every seat, covered ones included; nothing when every seat is covered.
    void selectAllSeats(bool select);
    // A user's change of one seat's tick; a covered seat keeps its state.
    void setSelected(size_t index, bool selected);
    // The ticked free seats in ascending order.
    std::vector<std::string> selectionsArray() const;
    void deleteCurrentSelections();

    // What the grid's one menu item offers: nothing (no seats, or all covered), tick all, or clear all.
    enum class MenuItem { kNone, kSelectAll, kClearAll };
    MenuItem menuItem() const;
    // The menu item's action.
    void selectAllItemAction();

    const std::vector<Seat>& seats() const { return m_seats; }
    bool buttonEnable() const;
    bool showsNothingNote() const { return m_seats.empty(); }

private:
    size_t coveredCount() const;
    size_t selectedCount() const;

    std::vector<Seat> m_seats;
};

}  // namespace kq
