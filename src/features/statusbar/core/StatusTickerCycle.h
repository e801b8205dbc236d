#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// The desktop quote ticker's list and position: it cycles through the watchlist, steps back and forth and
// shows the user's last explicit choice first. The caller shows what it is told to.
class StatusTickerCycle {
public:
    struct Change {
        enum class Kind { kNone, kShow, kClear };
        Kind kind = Kind::kNone;
        std::string code;
    };

    // A new list. Only when the previous one was empty is a security chosen: the last choice, else the entry
    // at the index; a list that stays empty without a last choice clears the ticker.
    Change setStockCodeArray(std::vector<std::string> codes, const std::optional<std::string>& lastChoice);
    // Next and previous wrap around; none for an empty list.
    std::optional<std::string> nextButtonAction();
    std::optional<std::string> previousButtonAction();
    // The entry at the index, or none when the index lies beyond the list.
    std::optional<std::string> currentEntry() const;

    // Play, previous and next act only on a list of more than one entry.
    bool buttonsEnabled() const { return m_stockArray.size() > 1; }
    int64_t index() const { return m_index; }
    const std::vector<std::string>& stockArray() const { return m_stockArray; }

private:
    std::vector<std::string> m_stockArray;
    int64_t m_index = 0;
};

}  // namespace kq
