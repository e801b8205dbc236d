#pragma once

#include "features/chart/core/ChartCanvas.h"
#include "features/chart/core/ChartSeries.h"
#include "features/chart/core/KLineWindow.h"
#include "foundation/ThemeColor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The base of every chart indicator: an overlay drawn over the price pane (its values widen the price scale)
// or a sub-chart in a pane of its own below it. The chart item feeds it the series, the shared window, the
// visible range, the settled price range and the rectangle to draw into, then asks it to calculate, draw and
// print its read-out row.
class KQKlineBaseJSZB {
public:
    // Overlay types of klineZBObjectWithType(); the chart settings use kNoOverlay for none.
    static constexpr int64_t kOverlaySMA = 0;
    static constexpr int64_t kOverlayEMA = 1;
    static constexpr int64_t kOverlayBOLL = 2;
    static constexpr int64_t kOverlayMAHL = 3;
    static constexpr int64_t kOverlaySAR = 4;
    static constexpr int64_t kOverlaySARv = 5;
    static constexpr int64_t kNoOverlay = 1000;
    // Sub-chart bits of jszbObjectWithType(); bits from kFirstUnknownBit up mean nothing.
    static constexpr int64_t kSubChartVOL = 1;
    static constexpr int64_t kSubChartMACD = 2;
    static constexpr int64_t kSubChartRSI = 4;
    static constexpr int64_t kSubChartWRSI = 8;
    static constexpr int64_t kSubChartKDJ = 16;
    static constexpr int64_t kSubChartKD = 32;
    static constexpr int64_t kSubChartWilliam = 64;
    static constexpr int64_t kSubChartDMI = 128;
    static constexpr int64_t kSubChartMtm = 256;
    static constexpr int64_t kFirstUnknownBit = 512;
    // Bars between two saved states of the indicators that smooth over the whole series.
    static constexpr size_t kCheckpointSpacing = 256;
    // Height of the title row above a sub-chart pane.
    static constexpr double kTitleRowHeight = 18;

    // The titles the chart screens show, by overlay type (0 to 5) and by sub-chart bit (1 to 256); empty for
    // a value that names nothing.
    static std::string_view overlayTitle(int64_t type);
    static std::string_view subChartTitle(int64_t bit);

    // A new overlay for `type`; null for a type that names none or is not drawn by this terminal yet.
    static std::unique_ptr<KQKlineBaseJSZB> klineZBObjectWithType(int64_t type);
    // A new sub-chart whose jszbType() is `type`; null likewise.
    static std::unique_ptr<KQKlineBaseJSZB> jszbObjectWithType(int64_t type);

    virtual ~KQKlineBaseJSZB() = default;

    // Computes the values over the visible range; false when there is nothing (the base computes nothing).
    virtual bool caculate() { return false; }
    // The frame lines of a sub-chart pane.
    virtual void draw(ChartCanvas& canvas);
    // The read-out row for the visible position `index`; −1 the last visible bar.
    virtual void mouseMoveAtIndex(ChartCanvas& /*canvas*/, int64_t /*index*/) {}
    // Overlays: the range of the values drawn in the visible window, 0 meaning no bound on that side.
    virtual float getHighestValue() const { return 0; }
    virtual float getLowestValue() const { return 0; }

    // out[0] = data[0]; out[i] = out[i − 1] × (1 − a) + a × data[i] with a = 2 ÷ (n + 1), single precision.
    static std::vector<float> EXSMOOTHWithCoefficientN(int n, std::span<const float> data);
    // y of a price on the scale the item settled; 0 while the top is 0 (no range yet).
    float getRKAvgLineYCoordinateWithValue(float value) const;
    // The centre line of visible position k.
    float centreXOfPosition(int64_t k) const;

    int64_t jszbType() const { return m_jszbType; }
    void setJszbType(int64_t value) { m_jszbType = value; }
    const std::string& stockCode() const { return m_stockCode; }
    void setStockCode(std::string value) { m_stockCode = std::move(value); }
    int16_t isFS() const { return m_isFS; }
    void setIsFS(int16_t value) { m_isFS = value; }
    float prevClose() const { return m_prevClose; }
    void setPrevClose(float value) { m_prevClose = value; }
    const ChartRect& frame() const { return m_frame; }
    void setFrame(const ChartRect& value) { m_frame = value; }
    const std::shared_ptr<KLineWindow>& klineWindow() const { return m_klineWindow; }
    void setKlineWindow(std::shared_ptr<KLineWindow> value) { m_klineWindow = std::move(value); }
    const std::shared_ptr<const ChartSeries>& kline_data() const { return m_klineData; }
    void setKline_data(std::shared_ptr<const ChartSeries> value) { m_klineData = std::move(value); }
    // The visible bars: `count` bars from `first` of kline_data().
    size_t currentFirst() const { return m_currentFirst; }
    size_t currentCount() const { return m_currentCount; }
    void setCurrent_data(size_t first, size_t count) {
        m_currentFirst = first;
        m_currentCount = count;
    }
    float highestKline() const { return m_highestKline; }
    void setHighestKline(float value) { m_highestKline = value; }
    float lowestKline() const { return m_lowestKline; }
    void setLowestKline(float value) { m_lowestKline = value; }

    double x() const { return m_frame.x; }
    double y() const { return m_frame.y; }
    double w() const { return m_frame.width; }
    double h() const { return m_frame.height; }
    static ThemeColor riseColor();
    static ThemeColor fallColor();
    static ThemeColor pingColor();
    // The colour of overlay line 0, 1 or 2: one set on bar charts, another on time-sharing and tick charts.
    static const ThemeColor& overlayLineColor(int line, bool timeSharing);

protected:
    // Where the values an indicator keeps for the whole series must be made again from. Within a lineage no
    // bar before the last one it saw can have changed, so values up to there are kept; another lineage
    // starts from bar 0.
    class SeriesMark {
    public:
        size_t resumeFrom(const ChartSeries& series) const {
            if (series.lineage() != m_lineage || m_count == 0) {
                return 0;
            }
            return std::min(m_count, series.size()) - 1;
        }
        void settle(const ChartSeries& series) {
            m_lineage = series.lineage();
            m_count = series.size();
        }

    private:
        uint64_t m_lineage = 0;
        size_t m_count = 0;
    };

    // The running state of an indicator over the whole series (smoothed averages), kept at every
    // kSpacing-th bar: values for any window are made again from the checkpoint before it, so a frame costs
    // at most kSpacing bars more than it shows, a live bar at most kSpacing + 1, and a long history no
    // memory per bar.
    template <typename State>
    class SeriesCheckpoints {
    public:
        static constexpr size_t kSpacing = kCheckpointSpacing;

        // Brings the checkpoints up to `series`, running `step(state, bar)` from the last one still valid;
        // answers how many bars it ran.
        template <typename Step>
        size_t follow(const ChartSeries& series, Step step) {
            const size_t from = m_mark.resumeFrom(series);  // the first bar that may differ
            m_states.resize(std::min(from / kSpacing + 1, m_states.size()));
            if (m_states.empty()) {
                m_states.emplace_back();
            }
            const size_t start = (m_states.size() - 1) * kSpacing;
            State state = m_states.back();
            for (size_t bar = start; bar < series.size(); ++bar) {
                if (bar % kSpacing == 0 && bar / kSpacing == m_states.size()) {
                    m_states.push_back(state);  // the state before bar `bar`
                }
                step(state, bar);
            }
            m_mark.settle(series);
            return series.size() - start;
        }
        // Runs `step` from the checkpoint before `first` and hands `emit(state, bar)` the state after each
        // bar from `first` to `end` − 1.
        template <typename Step, typename Emit>
        void replay(size_t first, size_t end, Step step, Emit emit) const {
            if (m_states.empty() || first >= end) {
                return;
            }
            const size_t checkpoint = std::min(first / kSpacing, m_states.size() - 1);
            State state = m_states[checkpoint];
            for (size_t bar = checkpoint * kSpacing; bar < end; ++bar) {
                step(state, bar);
                if (bar >= first) {
                    emit(state, bar);
                }
            }
        }

        // The records `make(state)` of the bars from `first` to `end` − 1 of a series of `size` bars.
        template <typename Record, typename Step, typename Make>
        std::vector<Record> records(size_t size, size_t first, size_t end, Step step, Make make) const {
            std::vector<Record> out;
            end = std::min(end, size);
            out.reserve(end > first ? end - first : 0);
            replay(first, end, step,
                   [&out, &make](const State& state, size_t) { out.push_back(make(state)); });
            return out;
        }

    private:
        std::vector<State> m_states;  // entry c: the state before bar c × kSpacing
        SeriesMark m_mark;
    };

    // The read-out row's pairs of label and value, left to right from x(), in the band above the price pane.
    struct ReadOutPair {
        std::string label;
        std::string value;
        ThemeColor color;
    };
    void drawReadOutRow(ChartCanvas& canvas, std::span<const ReadOutPair> pairs) const;

    // A value an indicator cannot give at a bar (a window without bars, a flat range, a band edge at or
    // below 0, a hostile price): no point, no part in a range, 0 in the read-out.
    static constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();
    static bool hasValue(double value) { return std::isfinite(value); }
    // The value with `decimals` decimals, locale-free; "0" with those decimals for no value.
    static std::string valueText(double value, int decimals);

    // The record a read-out index picks among `count`: −1 the last, else the position itself; none when
    // that lies outside.
    static std::optional<size_t> readOutPosition(int64_t index, size_t count);
    // A sub-chart's read-out row: the title at (x + 8, y − 18), then each text 4 points right of the one
    // before.
    struct ReadOutText {
        std::string text;
        ThemeColor color;
    };
    void drawSubChartReadOut(ChartCanvas& canvas, std::string_view title,
                             std::span<const ReadOutText> texts) const;
    // The scale of a sub-chart without fixed levels: its top, middle and bottom values at the pane's left
    // and a dashed line across its middle.
    void drawRangeScale(ChartCanvas& canvas, float highest, float lowest) const;
    // The centre of visible position k in a sub-chart pane (no candle gap).
    float subChartCentreX(int64_t k) const;
    // Strokes the points whose coordinates are finite, each joined to the one drawn before it.
    static void strokeDrawnPoints(ChartCanvas& canvas, std::vector<ChartPoint>& points,
                                  const ThemeColor& color);
    // Line `line` of `lineCount` through the records of the visible positions: the value `valueOf(record,
    // line)` placed by `yOf(value)` on the centre of its slot, in `colorOf(line)`.
    template <typename Record, typename ValueOf, typename YOf, typename ColorOf>
    void strokeSubChartLines(ChartCanvas& canvas, std::span<const Record> records, int lineCount,
                             ValueOf valueOf, YOf yOf, ColorOf colorOf) const {
        std::vector<ChartPoint> points;
        points.reserve(records.size());
        for (int line = 0; line < lineCount; ++line) {
            points.clear();
            for (size_t k = 0; k < records.size(); ++k) {
                points.push_back({subChartCentreX(static_cast<int64_t>(k)), yOf(valueOf(records[k], line))});
            }
            strokeDrawnPoints(canvas, points, colorOf(line));
        }
    }
    // y of `value` in a pane whose bottom is `lowest` and top `highest`: the fraction in single precision,
    // NaN when the range is empty or the value is none.
    float rangeY(float value, float highest, float lowest) const;
    // An overlay line through the centres of the visible positions, values on the price scale, held inside
    // the pane; positions without a value are left out.
    void drawOverlayLine(ChartCanvas& canvas, std::span<const float> values, const ThemeColor& color) const;

private:
    int64_t m_jszbType = 0;
    std::string m_stockCode;
    int16_t m_isFS = 0;
    float m_prevClose = 0;
    ChartRect m_frame;
    std::shared_ptr<KLineWindow> m_klineWindow;
    std::shared_ptr<const ChartSeries> m_klineData;
    size_t m_currentFirst = 0;
    size_t m_currentCount = 0;
    float m_highestKline = 0;
    float m_lowestKline = 0;
};

}  // namespace kq
