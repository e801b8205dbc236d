#pragma once

#include <cstdint>
#include <string>

namespace kq {

// The read mark and new-trades tip of the historical tick list, free of any drawing. The list follows the
// newest tick unless the user is reading back; then the tip counts the ticks that arrived since the list was
// last followed to its end.
class HisTickTip {
public:
    // Takes a new list of `count` ticks. `readingBack`: more than two rows lie below the visible part. True
    // when the list must follow (scroll to) its newest tick.
    bool showTickData(uint64_t count, bool readingBack);
    // The list was followed to its end: every tick read, the tip hidden.
    void scrollNewDataVisiable();
    // The user scrolled the last row into view: while the tip shows, every tick is read.
    void didScrollToBottom();
    void removeDataSource();

    uint64_t count() const { return m_count; }
    uint64_t lastReadCount() const { return m_lastReadCount; }
    bool isTipShown() const { return m_tipShown; }
    uint64_t tipCount() const { return m_tipShown ? m_count - m_lastReadCount : 0; }
    // "↓ n笔新成交".
    std::string tipTitle() const;

private:
    uint64_t m_count = 0;
    uint64_t m_lastReadCount = 0;
    bool m_tipShown = false;
};

}  // namespace kq
