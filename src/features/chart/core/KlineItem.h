#pragma once

#include "features/chart/core/ChartCanvas.h"
#include "foundation/ThemeColor.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kq {

struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
};

// The base of every chart item: the security and mode it is made for, the division of its host view into a
// price pane above and an indicator pane below, the board frame and read-out band, the rise, fall and flat
// colours, the pointer state the host feeds in, and the drawing hooks the host calls in a fixed order.
//
// The host view is known by its bounds and two callbacks, so the item stays free of any toolkit; geometry is
// derived from the bounds on every call.
class KlineItem {
public:
    // Modes: full-size chart, small chart.
    static constexpr int32_t kModeFull = 0;
    static constexpr int32_t kModeSmall = 1;
    static constexpr double kDefaultTaiHeightRate = 0.3;
    // The strip under the price pane for the time axis, and the free strip under the indicator pane.
    static constexpr double kAxisStrip = 18;
    static constexpr double kDateStrip = 20;
    // The read-out band at the top of the host view.
    static constexpr double kReadOutBand = 20;

    KlineItem() : KlineItem(std::string(), kModeFull) {}
    KlineItem(std::string stockCode, int32_t mode);
    virtual ~KlineItem() = default;
    KlineItem(const KlineItem&) = delete;
    KlineItem& operator=(const KlineItem&) = delete;

    // --- The host view
    // The host's bounds; none while the item has no host (every pane is then the zero rectangle).
    void setHostBounds(std::optional<ChartSize> bounds) { m_hostBounds = bounds; }
    const std::optional<ChartSize>& hostBounds() const { return m_hostBounds; }
    // Asks the host to redraw; the host installs it.
    void setNeedsDisplayHandler(std::function<void()> handler) { m_needsDisplay = std::move(handler); }
    void update() const;

    // --- Hooks, in the order the host calls them
    virtual void cleanContext() {}
    void cleanContextRect(ChartCanvas& canvas, const ChartRect& rect);
    void drawBoardFrame(ChartCanvas& canvas);
    virtual void drawHorizontalSeperatorLine(ChartCanvas& /*canvas*/) {}
    virtual void drawShowDataBackground(ChartCanvas& canvas);
    virtual bool calculateData() { return false; }
    virtual void drawVerticalText(ChartCanvas& /*canvas*/) {}
    virtual void drawHorizontalText(ChartCanvas& /*canvas*/) {}
    virtual void drawBusinessGraph(ChartCanvas& /*canvas*/) {}
    virtual void drawShowData(ChartCanvas& /*canvas*/) {}
    virtual void viewFrameChanged(const ChartRect& /*frame*/) {}

    // --- The layer a host may keep drawn between passes
    // What the hooks before the business graph (background, frame, grid, read-out band, axis texts) draw
    // from, once the data is calculated: two passes with equal keys draw that layer alike, so a host may keep
    // it and draw only the business graph and read-out over it. None: the item draws it afresh every pass.
    virtual std::optional<std::vector<double>> staticLayerKey() const { return std::nullopt; }
    // What of the business graph the kept layer holds as well, drawn into it after the axis texts; a pass
    // over the layer then draws drawGraphOverLayer() in place of the business graph.
    virtual void drawKeptGraph(ChartCanvas& /*canvas*/) {}
    virtual void drawGraphOverLayer(ChartCanvas& canvas) { drawBusinessGraph(canvas); }
    // What of the kept layer changes only with the size, the panes, the slots and the skin: background,
    // frame, grid and the time axis's lines. Two layers of equal base keys start alike, so a host may keep
    // that base apart and draw a layer over a copy of it, with drawVerticalLabels() in place of
    // drawVerticalText(). None: the layer is drawn whole.
    virtual std::optional<std::vector<double>> baseLayerKey() const { return std::nullopt; }
    // The base's part of drawVerticalText(), after the grid; and the rest of it.
    virtual void drawVerticalGrid(ChartCanvas& /*canvas*/) {}
    virtual void drawVerticalLabels(ChartCanvas& canvas) { drawVerticalText(canvas); }
    // What of drawHorizontalText() the base leaves to the layer.
    virtual void drawHorizontalLabels(ChartCanvas& canvas) { drawHorizontalText(canvas); }
    // Puts the canvas in the state the board frame leaves the pass in, for a pass that starts over a kept
    // layer instead of drawing the frame.
    static void enterPlotState(ChartCanvas& canvas);

    // --- Geometry
    ChartRect viewFrame() const;
    ChartRect upFrame() const;
    ChartRect downFrame() const;
    double m_x() const { return viewFrame().x; }
    double m_y() const { return viewFrame().y; }
    double m_width() const { return viewFrame().width; }
    double m_height() const { return viewFrame().height; }
    double m_maxX() const { return viewFrame().maxX(); }
    double m_maxY() const { return viewFrame().maxY(); }
    double m_ux() const { return upFrame().x; }
    double m_uy() const { return upFrame().y; }
    double m_uwidth() const { return upFrame().width; }
    double m_uheight() const { return upFrame().height; }
    double m_umaxY() const { return upFrame().maxY(); }
    double m_dx() const { return downFrame().x; }
    double m_dy() const { return downFrame().y; }
    double m_dwidth() const { return downFrame().width; }
    double m_dheight() const { return downFrame().height; }
    double m_dmaxY() const { return downFrame().maxY(); }

    // --- Colours, read on every call so a change of convention or skin shows at the next pass
    static ThemeColor riseColor();
    static ThemeColor fallColor();
    static ThemeColor pingColor();

    // --- Plain accessors
    const std::string& stockCode() const { return m_stockCode; }
    virtual void setStockCode(std::string code) { m_stockCode = std::move(code); }
    int32_t mode() const { return m_mode; }
    void setMode(int32_t mode) { m_mode = mode; }
    int64_t type() const { return m_type; }
    void setType(int64_t type) { m_type = type; }
    const EdgeInsets& edgeInset() const { return m_edgeInset; }
    void setEdgeInset(const EdgeInsets& insets) { m_edgeInset = insets; }
    double taiHeightRate() const { return m_taiHeightRate; }
    void setTaiHeightRate(double rate) { m_taiHeightRate = rate; }
    bool mouseInside() const { return m_mouseInside; }
    void setMouseInside(bool inside) { m_mouseInside = inside; }
    const ChartPoint& mousePoint() const { return m_mousePoint; }
    void setMousePoint(const ChartPoint& point) { m_mousePoint = point; }

private:
    std::string m_stockCode;
    int32_t m_mode = kModeFull;
    int64_t m_type = 0;
    EdgeInsets m_edgeInset;
    double m_taiHeightRate = kDefaultTaiHeightRate;
    bool m_mouseInside = false;
    ChartPoint m_mousePoint;
    std::optional<ChartSize> m_hostBounds;
    std::function<void()> m_needsDisplay;
};

}  // namespace kq
