/*
 * Keeps the visible slice of a data array as two inclusive cursors plus the width of one element.
 * Construction picks the width limits by layout kind, then scrolling, zooming and data updates
 * move the cursors against the total count. The slot count in m_normalAmount is what the view can
 * hold, so it exceeds the visible amount when the data is short. Scroll and zoom calls return
 * false when they leave the window as it was.
 */
#include "features/chart/core/KLineWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kq {

namespace {

template <typename F>
int64_t truncatedValue(F value) {
    // NaN goes first: each comparison below is false for it, so it would otherwise reach the cast.
    if (std::isnan(value)) {
        return 0;
    }
    // 2^63 is exactly representable; everything at or above it (and at or below -2^63) is clamped.
    constexpr F kLimit = static_cast<F>(9223372036854775808.0);
    if (value >= kLimit) {
        return std::numeric_limits<int64_t>::max();
    }
    if (value <= -kLimit) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(value);
}

int64_t ceilingOf(float value) {
    return truncatedValue(std::ceil(value));
}

}  // namespace

int64_t KLineWindow::truncated(float value) {
    return truncatedValue(value);
}

int64_t KLineWindow::truncated(double value) {
    return truncatedValue(value);
}

KLineWindow::KLineWindow(int64_t count, float viewWidth, int16_t isFS)
    : m_isFS(isFS), m_viewWidth(viewWidth), m_totalCount(count) {
    if (isFS == kKindTimeSharing) {
        m_currentW = viewWidth / static_cast<float>(count);
        m_maxW = m_currentW;
        m_minW = m_currentW;
        m_normalAmount = count;
    } else {
        if (isFS == kKindTicks) {
            m_maxW = convertWidthWithValue(7);
            m_minW = convertWidthWithValue(1);
            m_currentW = convertWidthWithValue(2);
        } else {
            m_maxW = convertWidthWithValue(26);
            m_minW = convertWidthWithValue(2);
            m_currentW = convertWidthWithValue(7);
        }
        m_normalAmount = truncated(viewWidth / m_currentW);
    }
    anchorRight();
}

float KLineWindow::convertWidthWithValue(float value) const {
    // Rounding the slots up makes them fill the view exactly, so the result is at most the wanted
    // width: a view of 100 and a value of 7 give 15 slots of about 6.67.
    const int64_t slots = ceilingOf(m_viewWidth / value);
    return m_viewWidth / static_cast<float>(slots);
}

void KLineWindow::anchorRight() {
    // With 300 elements and 100 slots this shows 200 to 299; with 30 it shows 0 to 29; with none,
    // right becomes -1 and amount() 0.
    m_leftCursor = std::max<int64_t>(0, m_totalCount - m_normalAmount);
    m_rightCursor = std::min(m_leftCursor + m_normalAmount - 1, m_totalCount - 1);
}

void KLineWindow::updateFrameWithWidth(float width) {
    m_viewWidth = width;
    if (m_isFS == kKindTimeSharing) {
        m_currentW = width / static_cast<float>(m_totalCount);
        m_maxW = m_currentW;
        m_minW = m_currentW;
        m_normalAmount = m_totalCount;
        return;
    }
    const int64_t slots = truncated(width / m_currentW);
    const int64_t delta = slots - m_normalAmount;
    m_normalAmount = slots;
    // New slots are filled with older elements on the left, while a narrower view gives up its
    // oldest ones and keeps the right edge: growing from 100 to 110 slots moves 200..299 to
    // 190..299.
    if (delta > 0) {
        m_leftCursor = std::max<int64_t>(0, m_leftCursor - delta);
        m_rightCursor = std::min(m_leftCursor + slots - 1, m_totalCount - 1);
    } else if (delta < 0) {
        m_leftCursor = std::max<int64_t>(0, m_rightCursor - slots + 1);
        m_rightCursor = std::min(m_leftCursor + slots - 1, m_totalCount - 1);
    }
}

bool KLineWindow::scrollToLeft(int64_t step) {
    if (m_leftCursor == 0) {
        return false;
    }
    const int64_t s = step < 0 ? -step : step;
    m_leftCursor = std::max<int64_t>(0, m_leftCursor - s);
    m_rightCursor = std::min(m_leftCursor + m_normalAmount - 1, m_totalCount - 1);
    return true;
}

bool KLineWindow::scrollToRight(int64_t step) {
    if (m_rightCursor == m_totalCount - 1) {
        return false;
    }
    const int64_t s = step < 0 ? -step : step;
    m_rightCursor = std::min(m_rightCursor + s, m_totalCount - 1);
    m_leftCursor = std::max<int64_t>(0, m_rightCursor - m_normalAmount + 1);
    return true;
}

bool KLineWindow::zoomIn() {
    if (m_totalCount > amount()) {
        // Zooming in drops the two oldest visible elements and holds the right edge, so 100
        // visible elements become 98 wider ones.
        const int64_t left = m_leftCursor + 2;
        const int64_t right = m_rightCursor;
        if (right - left + 1 < 1) {
            return false;  // fewer than three elements visible
        }
        const float width = m_viewWidth / static_cast<float>(right - left + 1);
        if (width > m_maxW) {
            return false;
        }
        m_currentW = width;
        m_normalAmount = truncated(m_viewWidth / width);
        m_leftCursor = left;
        m_rightCursor = right;
        return true;
    }
    const float width = convertWidthWithValue(m_currentW + 1);
    if (width >= m_maxW) {
        return false;
    }
    m_currentW = width;
    m_normalAmount = truncated(m_viewWidth / width);
    anchorRight();
    return true;
}

bool KLineWindow::zoomOut() {
    if (m_totalCount > amount()) {
        int64_t left = m_leftCursor - 2;
        int64_t right = m_rightCursor;
        // When two steps left would pass the first element, the right edge gives way as well:
        // given enough data, 1..50 becomes 0..52.
        right = left < 0 ? std::min(right + 2, m_totalCount - 1) : std::min(right, m_totalCount - 1);
        left = std::max<int64_t>(0, left);
        const float width = m_viewWidth / static_cast<float>(right - left + 1);
        if (width <= m_minW) {
            return false;
        }
        m_currentW = width;
        m_normalAmount = truncated(m_viewWidth / width);
        m_leftCursor = left;
        m_rightCursor = right;
        return true;
    }
    const float width = convertWidthWithValue(m_currentW - 1);
    // Written as a negation so that a NaN width is refused too.
    if (!(width > m_minW)) {
        return false;
    }
    m_currentW = width;
    m_normalAmount = truncated(m_viewWidth / width);
    anchorRight();
    return true;
}

bool KLineWindow::zoomInWithRate(float rate) {
    bool changed = false;
    // The rate counts whole steps: 2.9 gives up to two, and anything below 1 none.
    for (int64_t i = 0; i < truncated(rate); ++i) {
        if (!zoomIn()) {
            break;
        }
        changed = true;
    }
    return changed;
}

bool KLineWindow::zoomOutWithRate(float rate) {
    bool changed = false;
    for (int64_t i = 0; i < truncated(rate); ++i) {
        if (!zoomOut()) {
            break;
        }
        changed = true;
    }
    return changed;
}

void KLineWindow::updateCursorWithOffset(int64_t offset) {
    // Shifting all three by the same number keeps the same elements in view after that many are
    // put in front of them.
    m_leftCursor += offset;
    m_rightCursor += offset;
    m_totalCount += offset;
}

void KLineWindow::updateDataCount(int64_t count, bool resetCursor) {
    // Whether the newest element was shown must be judged against the old count, so this comes
    // before m_totalCount changes.
    if (count != m_totalCount && !resetCursor && m_rightCursor == m_totalCount - 1) {
        resetCursor = true;
    }
    m_totalCount = count;
    if (resetCursor) {
        anchorRight();
    } else {
        clampCursors();
    }
}

void KLineWindow::clampCursors() {
    if (m_rightCursor <= m_totalCount - 1) {
        return;
    }
    // The data shrank under a window scrolled into the past: keep its width, end it at the last element.
    m_rightCursor = m_totalCount - 1;
    m_leftCursor = std::max<int64_t>(0, m_rightCursor - m_normalAmount + 1);
    if (m_totalCount == 0) {
        m_leftCursor = 0;
        m_rightCursor = -1;
    }
}

}  // namespace kq
