#pragma once

#include "features/chart/core/DateAndLocationObject.h"
#include "features/chart/core/FSTimeObject.h"
#include "features/chart/core/KlineItem.h"
#include "marketdata/model/records/VQMinutesData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace kq {

// The time-sharing chart of one trading day: the last-price line with its fading fill and the average-price
// line over the security's session axis, the price labels with their percentages against the previous close
// (in a plain range or one symmetric around the previous close), the time labels, and the minute volume in
// the lower pane.
//
// The points are shared and read-only: the quote cache's receive queues may still hold the same records, so a
// price or average carried forward over a zero is worked out for the drawing only and never written back.
class KlineItemFS : public KlineItem {
public:
    using Points = std::vector<VQMinutesData>;

    static constexpr int64_t kNotFound = std::numeric_limits<int64_t>::max();
    // Sub-chart bits; only the volume pane is drawn by this item.
    static constexpr int64_t kJszbVolume = 1;
    static constexpr int64_t kJszbLimit = 512;
    // Row step of the grid and the price labels per mode.
    static constexpr double kRowStepFull = 38;
    static constexpr double kRowStepSmall = 28;
    // Price span of this many points of the pane is added above and below the range.
    static constexpr double kMarginPoints = 25;

    KlineItemFS() : KlineItemFS(std::string(), kModeFull) {}
    KlineItemFS(std::string stockCode, int32_t mode);

    // --- Data
    const std::shared_ptr<const Points>& fsData() const { return m_fsData; }
    // An empty or absent list changes nothing; any other marks the item for a new range.
    void setFsData(std::shared_ptr<const Points> points);
    float prevClose() const { return m_prevClose; }
    void setPrevClose(float prevClose) { m_prevClose = prevClose; }
    const FSTimeObject& timeObject() const { return m_timeObject; }
    // The sessions of the day, HHmmss.
    void setOpenCloseTime(FSTimeObject::SessionList sessions);
    bool isSymmetricFigure() const { return m_symmetricFigure; }
    void setSymmetricFigure(bool symmetric);
    bool isDirty() const { return m_dirty; }
    void setDirty(bool dirty) { m_dirty = dirty; }
    int64_t jszbType() const { return m_jszbType; }
    // Keeps the bits below the limit; the lower pane's share grows 0.1 per sub-chart from 0.2.
    void setJszbType(int64_t mask);
    int32_t jszbCount() const;
    float maxValue() const { return m_maxValue; }
    float minValue() const { return m_minValue; }
    // Whether the user may not see this security's real-time data (a US stock without the US rights), and
    // how a full-size item asks its host for the rights prompt then; read at every range calculation.
    void setWithheld(std::function<bool()> withheld) { m_withheld = std::move(withheld); }
    void setWithheldPrompt(std::function<void()> prompt) { m_withheldPrompt = std::move(prompt); }
    // Told the hover x (in the host view) at every drawing of the hover read-out, so that the host can keep
    // its own views out of the read-out's way.
    void setDrawMouseInsideAtX(std::function<void(double)> handler) {
        m_drawMouseInsideAtX = std::move(handler);
    }

    // --- Calculation
    bool calculateData() override;
    bool calculateFS();
    virtual void calculateMaxAndMinValue();
    virtual void calculateMaxAndMinValue1();
    void checkHighestAndLowestPrice();

    // --- Positions and look-ups x of a minute; a time outside the sessions is held at the pane's edges.
    float getXPositonByTime(int32_t time) const;
    // The point in the column under x, with its carried-forward price and average; none off the pane or for a
    // minute without a point.
    virtual std::optional<VQMinutesData> getShowDataWithX(float x) const;
    std::optional<VQMinutesData> getOL_UnitWithTime(int32_t time) const;
    int64_t indexOfTime(int32_t time) const;
    virtual std::vector<DateAndLocationObject> getTimeAndLocation(ChartCanvas& canvas) const;
    std::vector<DateAndLocationObject> getTimeAndLocation1(ChartCanvas& canvas) const;
    std::vector<DateAndLocationObject> getTimeAndLocation2(ChartCanvas& canvas) const;
    ThemeColor handleFSReadGreen(float value, float reference) const;
    // One column to the left or right of the hover position.
    virtual bool moveLeft();
    virtual bool moveRight();

    // Where the last-price marker goes: nowhere new (`Keep`: no points, or a position that is not finite),
    // away (`Hide`: the last point at or past the pane's right edge), or onto the last point in the colour
    // of the move since the third point from the end.
    struct MarkerPlacement {
        enum class Action { Keep, Hide, Place };
        Action action = Action::Keep;
        ChartRect frame;
        ThemeColor color;
    };
    static constexpr double kMarkerSize = 20;
    virtual MarkerPlacement markerPlacement() const;
    static ThemeColor markerGrey();

    // --- What a new set of points changes
    // Background, frame, grid, read-out band and axis texts draw from the scale, the previous close, the
    // sessions, the bounds and the colours only.
    std::optional<std::vector<double>> staticLayerKey() const override;
    // The layer key without the scale's part: two layers of one such key differ only where the marks of
    // drawScaleMarks() fall.
    std::optional<std::vector<double>> layerKeyBesideScale() const;
    // The layer's base is all of it but the price labels and the previous close's line: the time axis is
    // its grid.
    std::optional<std::vector<double>> baseLayerKey() const override { return layerKeyBesideScale(); }
    void drawVerticalGrid(ChartCanvas& canvas) override { drawTimeWithContext(canvas); }
    void drawHorizontalLabels(ChartCanvas& canvas) override { drawHorizontalTextWithContext(canvas); }
    // What the marks of drawScaleMarks() draw from: the range, the previous close and the volume pane's
    // maximum.
    std::vector<double> scaleKey() const;
    // The marks that move with scaleKey(): the price labels, the previous close's line and the volume
    // labels, as a pass draws them; a host draws them on a measuring canvas to learn what a rescale repaints.
    void drawScaleMarks(ChartCanvas& canvas);
    // The span of x (in points, widened for the lines' smoothing) outside which the plot of the points now is
    // the plot of `drawn`: from the segment before the first point that differs to the later of the two last
    // points, or from the pane's left edge when every point moved (`rescaled`: drawn on another scale) or
    // the fill's shade did (another highest price). Empty (`first` == `second`) when nothing differs; none
    // when points were dropped. Read after calculateData().
    struct Span {
        double first = 0;
        double second = 0;
    };
    std::optional<Span> changedSpan(const Points& drawn, bool rescaled = false) const;

    // The points with every zero price and average carried forward from the one before (the leading zeros
    // stay zero: nothing is drawn for them).
    static Points carriedForward(const Points& points);

    // --- Drawing hooks
    void cleanContext() override;
    void drawHorizontalSeperatorLine(ChartCanvas& canvas) override;
    void drawShowDataBackground(ChartCanvas& canvas) override;
    void drawHorizontalText(ChartCanvas& canvas) override;
    void drawBusinessGraph(ChartCanvas& canvas) override;
    void drawShowData(ChartCanvas& canvas) override;

    double rowStep() const { return mode() == kModeFull ? kRowStepFull : kRowStepSmall; }

    static ThemeColor priceLineColor();
    static ThemeColor avgLineColor();
    static ThemeColor equalColor();

protected:
    // Whether there is anything to draw; without points the lower pane gets the grid.
    virtual bool hasPoints() const { return m_fsData && !m_fsData->empty(); }
    // The highest and lowest of the points' prices and averages, starting from `high` and `low`.
    static std::pair<float, float> highAndLow(const Points& points, float high, float low);
    static double maxVolume(const Points& points);
    void drawTimeWithContext(ChartCanvas& canvas);
    void drawHorizontalTextWithContext(ChartCanvas& canvas);
    void privateDrawJSZB(ChartCanvas& canvas, const std::string& danwei, double maxValue);
    double unit() const;
    // `xs`: the x of every point, worked out once for the three runs.
    // The price line of one run of carried-forward points folded per pixel column, and the run's highest
    // price; not finite when a position was not, which ends the line.
    struct PriceRun {
        std::vector<ChartPoint> line;
        float highest = 0;
        bool finite = true;
    };
    struct AvgRun {
        std::vector<ChartPoint> line;
        bool finite = true;
    };
    // The bars of one run in their three colours (rising, falling, unchanged); `dense` when they were
    // widened to whole device pixels and fill without antialiasing.
    struct VolumeBars {
        std::array<std::vector<ChartRect>, 3> bars;
        bool dense = false;
    };
    PriceRun priceRun(const Points& points, float hi, float lo, std::span<const double> xs) const;
    AvgRun avgRun(const Points& points, float hi, float lo, std::span<const double> xs) const;
    // `scale`: device pixels per point.
    VolumeBars volumeBars(const Points& points, double maxValue, bool isVol, double width,
                          std::span<const double> xs, double scale) const;
    // The line and its fill closed along the bottom to `left`; false when the run was not finite.
    bool drawPriceRun(ChartCanvas& canvas, const PriceRun& run, float hi, float lo, double left);
    bool drawAvgRun(ChartCanvas& canvas, const AvgRun& run);
    void drawVolumeBars(ChartCanvas& canvas, const VolumeBars& volume);
    // The line and fill of one run of carried-forward points, the fill closed along the bottom to `left`;
    // false when a position was not finite, which ends the line.
    bool drawPriceRun(ChartCanvas& canvas, const Points& points, float hi, float lo, double left,
                      std::span<const double> xs);
    bool drawAvgRun(ChartCanvas& canvas, const Points& points, float hi, float lo,
                    std::span<const double> xs);
    // The bars of one run, coloured against the point before, the first against the previous close.
    void drawVolumeRun(ChartCanvas& canvas, const Points& points, double maxValue, bool isVol, double width,
                       std::span<const double> xs);

    std::shared_ptr<const Points> m_fsData;
    float m_prevClose = 0;
    float m_maxValue = 0;
    float m_minValue = 0;
    bool m_symmetricFigure = false;
    bool m_dirty = false;
    int64_t m_jszbType = 0;
    FSTimeObject m_timeObject;
    std::function<bool()> m_withheld;
    std::function<void()> m_withheldPrompt;
    std::function<void(double)> m_drawMouseInsideAtX;
};

}  // namespace kq
