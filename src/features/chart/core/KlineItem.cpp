/*
 * Divides the host view into panes and does the drawing that chart items share. viewFrame() takes
 * the insets off the host's bounds, and upFrame() and downFrame() split the rest by the indicator
 * rate. drawBoardFrame() leaves its shift and smoothing on the canvas for the hooks that follow.
 */
#include "features/chart/core/KlineItem.h"

#include "foundation/AppSetting.h"

#include <array>

namespace kq {

KlineItem::KlineItem(std::string stockCode, int32_t mode) : m_stockCode(std::move(stockCode)), m_mode(mode) {
    // The order is top, left, bottom, right. The insets are chosen once here: setMode() does not
    // change them later.
    m_edgeInset = mode == kModeFull ? EdgeInsets{21, 62, 1, 60} : EdgeInsets{21, 42, 1, 48};
}

void KlineItem::update() const {
    if (m_needsDisplay) {
        m_needsDisplay();
    }
}

ChartRect KlineItem::viewFrame() const {
    if (!m_hostBounds) {
        return {};
    }
    const ChartSize& bounds = *m_hostBounds;
    // An empty host gets no insets, which would otherwise make the size negative, such as 0 - 62 -
    // 60 = -122.
    if (bounds.width == 0 || bounds.height == 0) {
        return {0, 0, bounds.width, bounds.height};
    }
    return {m_edgeInset.left, m_edgeInset.top, bounds.width - m_edgeInset.left - m_edgeInset.right,
            bounds.height - m_edgeInset.top - m_edgeInset.bottom};
}

ChartRect KlineItem::upFrame() const {
    const ChartRect area = viewFrame();
    // With an area 400 high at y 21 and a rate of 0.3, this pane is 400 - 120 - 18 = 262 high and
    // ends at 283. downFrame() starts at 21 + 280 = 301, which leaves the axis strip of 18 between
    // them.
    return {area.x, area.y, area.width, area.height - area.height * m_taiHeightRate - kAxisStrip};
}

ChartRect KlineItem::downFrame() const {
    const ChartRect area = viewFrame();
    return {area.x, area.y + area.height * (1 - m_taiHeightRate), area.width,
            m_taiHeightRate * area.height - kDateStrip};
}

void KlineItem::cleanContextRect(ChartCanvas& canvas, const ChartRect& rect) {
    const std::array<ChartRect, 1> rects = {rect};
    canvas.fillRects(rects, ThemeColor::colorWithName(ThemeColor::kBackground1));
}

void KlineItem::drawBoardFrame(ChartCanvas& canvas) {
    // On fine screens the whole pass is shifted by half a point, so one-point lines fall on whole pixels.
    if (canvas.backingScaleFactor() > 1) {
        canvas.translate(0.5, 0.5);
    } else {
        canvas.setAntialiasing(false);
    }
    const ChartRect area = viewFrame();
    const std::array<ChartRect, 1> board = {ChartRect{area.x, area.y, area.width, area.height - kDateStrip}};
    canvas.strokeRects(board, ThemeColor::colorWithName("kline-frameboard"), 1);
    canvas.setAntialiasing(true);
}

void KlineItem::enterPlotState(ChartCanvas& canvas) {
    if (canvas.backingScaleFactor() > 1) {
        canvas.translate(0.5, 0.5);
    }
    canvas.setAntialiasing(true);
}

void KlineItem::drawShowDataBackground(ChartCanvas& canvas) {
    const double width = m_hostBounds ? m_hostBounds->width : 0;
    const std::array<ChartRect, 1> band = {ChartRect{0, 0, width, kReadOutBand}};
    canvas.fillRects(band, ThemeColor::colorWithName("kline-showdata"));
}

ThemeColor KlineItem::riseColor() {
    return ThemeColor::colorWithName(AppSetting::defaultSetting().isGreenUP() ? "g-green" : "g-red");
}

ThemeColor KlineItem::fallColor() {
    return ThemeColor::colorWithName(AppSetting::defaultSetting().isGreenUP() ? "g-red" : "g-green");
}

ThemeColor KlineItem::pingColor() {
    return ThemeColor::colorWithName(ThemeColor::kAppColor);
}

}  // namespace kq
