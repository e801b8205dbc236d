#pragma once

#include <cstdint>

namespace kq {

// Which part of a chart's data array is visible and how wide one element is drawn. The items scroll and zoom
// it; the indicators read it to place their lines. Only the array's length is known here.
//
// Widths are single precision on purpose: the quotients decide how many slots fit, and a double would give a
// different whole number at some widths and so shift the window by one slot. Every float-to-integer step
// goes through a guarded conversion.
class KLineWindow {
public:
    // Layout kinds (`isFS`).
    static constexpr int16_t kKindBars = 0;
    static constexpr int16_t kKindTimeSharing = 1;
    static constexpr int16_t kKindTicks = 2;

    KLineWindow(int64_t count, float viewWidth, int16_t isFS = kKindBars);

    void updateFrameWithWidth(float width);
    int64_t amount() const { return m_rightCursor - m_leftCursor + 1; }
    // Whether the window already sits at the first, respectively the last, element.
    bool canScrollToLeft() const { return m_leftCursor == 0; }
    bool canScrollToRight() const { return m_rightCursor == m_totalCount - 1; }
    bool scrollToLeft(int64_t step);
    bool scrollToRight(int64_t step);
    bool zoomIn();
    bool zoomOut();
    bool zoomInWithRate(float rate);
    bool zoomOutWithRate(float rate);
    void updateCursorWithOffset(int64_t offset);
    // A fresh load (`resetCursor`) shows the newest elements; a live update keeps the position, or follows
    // the newest element when it was shown.
    void updateDataCount(int64_t count, bool resetCursor);
    float convertWidthWithValue(float value) const;

    int16_t isFS() const { return m_isFS; }
    void setIsFS(int16_t value) { m_isFS = value; }
    float currentW() const { return m_currentW; }
    void setCurrentW(float value) { m_currentW = value; }
    float viewWidth() const { return m_viewWidth; }
    float maxW() const { return m_maxW; }
    float minW() const { return m_minW; }
    int64_t leftCursor() const { return m_leftCursor; }
    void setLeftCursor(int64_t value) { m_leftCursor = value; }
    int64_t rightCursor() const { return m_rightCursor; }
    void setRightCursor(int64_t value) { m_rightCursor = value; }
    int64_t normalAmount() const { return m_normalAmount; }
    void setNormalAmount(int64_t value) { m_normalAmount = value; }
    int64_t totalCount() const { return m_totalCount; }
    void setTotalCount(int64_t value) { m_totalCount = value; }

    // The integer part of a float, 0 for NaN and the nearest bound for a value outside int64: a plain cast
    // of those is undefined behaviour.
    static int64_t truncated(float value);
    static int64_t truncated(double value);

private:
    void anchorRight();
    // After a live update that shrank the data below the window: back inside it.
    void clampCursors();

    int16_t m_isFS = kKindBars;
    float m_currentW = 0;
    float m_viewWidth = 0;
    float m_maxW = 0;
    float m_minW = 0;
    int64_t m_leftCursor = 0;
    int64_t m_rightCursor = -1;
    int64_t m_normalAmount = 0;
    int64_t m_totalCount = 0;
};

}  // namespace kq
