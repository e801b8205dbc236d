#pragma once

#include <string>

namespace kq {

// One time-axis label: its text, the x of the slot it belongs to, and whether it is left out.
struct DateAndLocationObject {
    std::string date;
    float x = 0;
    bool hidden = false;

    static DateAndLocationObject objectWithDate(std::string text, float location, bool hidden = false) {
        return {std::move(text), location, hidden};
    }
    bool isHidden() const { return hidden; }
};

}  // namespace kq
