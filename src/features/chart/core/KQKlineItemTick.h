#pragma once

#include "features/chart/core/ChartSeries.h"
#include "features/chart/core/KLineWindow.h"
#include "features/chart/core/KQKlineBaseJSZB.h"
#include "features/chart/core/KlineItem.h"
#include "marketdata/model/records/ItemTradeTick.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace kq {

// Today's trade ticks of one security as a price line with one slot per tick, in trade order rather than on a
// time axis, scrolled and zoomed over a visible window like a bar chart, with an optional overlay and the
// sub-charts below, a dashed now-price line with its label, and a dot at its end while the newest tick shows.
//
// The tick list is shared with the quote cache, whose receive queues may still hold the same records: a zero
// price drawn at the price before it is worked out for the frame only and never written back.
class KQKlineItemTick : public KlineItem {
public:
    using Ticks = std::vector<std::shared_ptr<const ItemTradeTick>>;

    static constexpr int64_t kNoIndex = std::numeric_limits<int64_t>::max();
    // The window is made for the view width less this.
    static constexpr double kWindowMargin = 40;
    // Points of price-pane height added above and below the range.
    static constexpr double kScaleMargin = 25;
    static constexpr double kRowStepFull = 38;
    static constexpr double kRowStepSmall = 28;
    static constexpr double kMarkerDiameter = 4;
    // The hover read-out: a value wider than this is squeezed to it; the boxes' sizes.
    static constexpr double kReadOutValueWidth = 56;
    static constexpr double kReadOutGap = 8;
    static constexpr double kPriceBoxHeight = 18;
    static constexpr double kTimeBoxWidth = 80;
    static constexpr double kHoverDotDiameter = 8;

    // The name of a broker seat (grey-market names with `anpan`); nothing when it has none.
    using BrokerNameHandler = std::function<std::optional<std::string>(int32_t broker, bool anpan)>;

    KQKlineItemTick() : KQKlineItemTick(std::string(), kModeFull) {}
    KQKlineItemTick(std::string stockCode, int32_t mode);

    // --- Data
    // A fresh list (`update` false) shows the newest ticks; a live update keeps the scroll position, or
    // follows the newest tick when it was shown. A live update that starts with the very records handed over
    // before only appends the new ones.
    void setTickDataWithData(std::shared_ptr<const Ticks> ticks, bool update);
    const std::shared_ptr<const Ticks>& tickData() const { return m_tickData; }
    // The visible ticks: currentCount() from currentFirst() of tickData().
    size_t currentFirst() const { return m_currentFirst; }
    size_t currentCount() const { return m_currentCount; }
    float prevClose() const { return m_prevClose; }
    void setPrevClose(float value) { m_prevClose = value; }
    float nowPrice() const { return m_nowPrice; }
    void setNowPrice(float value) { m_nowPrice = value; }
    bool isAnpan() const { return m_isAnpan; }
    void setIsAnpan(bool value) { m_isAnpan = value; }
    // Names the counterpart seat of Hong Kong ticks in the read-out; unset: "--".
    void setBrokerNameHandler(BrokerNameHandler handler) { m_brokerName = std::move(handler); }
    float maxPrice() const { return m_maxPrice; }
    float minPrice() const { return m_minPrice; }

    // --- Indicators (told the tick layout)
    void setKlineZBType(int64_t type);
    int64_t klineZBType() const { return m_klineZBType; }
    void setJszbType(int64_t mask);
    int64_t jszbType() const { return m_jszbType; }
    KQKlineBaseJSZB* klineZB() const { return m_klineZB.get(); }
    const std::vector<std::unique_ptr<KQKlineBaseJSZB>>& JSZBObjs() const { return m_JSZBObjs; }

    // --- Window and navigation; each answers whether the host should redraw
    const std::shared_ptr<KLineWindow>& klineWindow() const { return m_klineWindow; }
    int64_t currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int64_t index) { m_currentIndex = index; }
    bool mouseMoved(double x);
    bool mouseDragged(double distance, double deltaX);
    bool zoomIn();
    bool zoomOut();
    bool zoomInWithRate(float rate);
    bool zoomOutWithRate(float rate);
    bool moveUp();
    bool moveDown();
    bool moveLeft() { return moveStep(false); }
    bool moveRight() { return moveStep(true); }
    bool moveStep(bool forward);
    bool scrollWheelWithDeltaX(double deltaX);
    bool magnifyWithDeltaZ(double deltaZ);
    void viewFrameChanged(const ChartRect& frame) override;

    // --- Look-ups
    // The visible position whose slot holds x; none off the visible ticks.
    std::optional<int64_t> indexWithX(double x) const;
    double stepWidth() const { return m_klineWindow ? m_klineWindow->currentW() : 0; }
    double yOfPrice(float price) const;
    // The visible position of the label interval: every N-th visible tick carries a time.
    static int64_t labelInterval(double stepWidth);
    bool shouldDrawDotline() const { return !m_tickData || m_tickData->empty(); }

    // --- Drawing hooks
    bool calculateData() override;
    void drawHorizontalSeperatorLine(ChartCanvas& canvas) override;
    void drawShowDataBackground(ChartCanvas& /*canvas*/) override {}
    void drawVerticalText(ChartCanvas& canvas) override;
    // The time labels under the panes and their lines across them, which no text crosses.
    void drawVerticalLabels(ChartCanvas& canvas) override;
    void drawVerticalGrid(ChartCanvas& canvas) override;
    void drawHorizontalText(ChartCanvas& canvas) override;
    void drawBusinessGraph(ChartCanvas& canvas) override;
    // The layer a host keeps holds the price line with its fill and the sub-charts as well: they change
    // with the ticks, the window and the size, not with the pointer.
    std::optional<std::vector<double>> staticLayerKey() const override;
    std::optional<std::vector<double>> baseLayerKey() const override;
    void drawKeptGraph(ChartCanvas& canvas) override;
    void drawGraphOverLayer(ChartCanvas& canvas) override { drawNowPrice(canvas); }
    void setStockCode(std::string code) override;
    // The hover read-out: the cross-hair, the band across the top, the dot and the price and time boxes at
    // the hovered tick; with the mouse away the band shows the last visible tick.
    void drawShowData(ChartCanvas& canvas) override;
    void drawMouseInsideLineWithContext(ChartCanvas& canvas, double x);
    void drawMouseInsideShowDataWithContext(ChartCanvas& canvas, const ItemTradeTick& tick, double startX);
    void drawShowDataCircleWithContext(ChartCanvas& canvas, const ItemTradeTick& tick, double x);
    void drawShowDataTextWithContext(ChartCanvas& canvas, const ItemTradeTick& tick);
    void drawShowDataTimeWithContext(ChartCanvas& canvas, const ItemTradeTick& tick, double x);

    static ThemeColor lineColor();
    static ThemeColor unknownSideColor();

private:
    // What both kept layers are keyed by: the size, the panes' split, the mode and the insets; none before
    // the chart has a host and a window.
    std::optional<std::vector<double>> frameKey() const;
    static void appendColors(std::vector<double>& key, std::initializer_list<ThemeColor> colors);
    const ItemTradeTick& visible(size_t k) const { return *(*m_tickData)[m_currentFirst + k]; }
    void handToIndicator(KQKlineBaseJSZB& indicator) const;
    // How many leading records `ticks` shares with the list handed over before: all of them, or 0.
    size_t keptPrefixOf(const Ticks* ticks) const;
    static DayBarDiao barOf(const ItemTradeTick& tick);
    double rowStep() const { return mode() == kModeSmall ? kRowStepSmall : kRowStepFull; }
    void drawPriceLine(ChartCanvas& canvas);
    void drawIndicators(ChartCanvas& canvas);
    void drawNowPrice(ChartCanvas& canvas);
    void tellIndicators(ChartCanvas& canvas, int64_t index);

    std::shared_ptr<const Ticks> m_tickData;
    // Counts the lists handed over that are not the one before with ticks appended (and codes set): a kept
    // layer of another count shows other ticks.
    uint64_t m_dataGeneration = 0;
    // The ticks as bars for the indicators, made when the list is handed over.
    std::shared_ptr<const ChartSeries> m_series = ChartSeries::empty();
    size_t m_currentFirst = 0;
    size_t m_currentCount = 0;
    std::shared_ptr<KLineWindow> m_klineWindow;
    std::unique_ptr<KQKlineBaseJSZB> m_klineZB;
    std::vector<std::unique_ptr<KQKlineBaseJSZB>> m_JSZBObjs;
    int64_t m_klineZBType = KQKlineBaseJSZB::kNoOverlay;
    int64_t m_jszbType = 0;
    int64_t m_currentIndex = kNoIndex;
    bool m_isAnpan = false;
    float m_maxPrice = 0;
    float m_minPrice = 0;
    float m_nowPrice = 0;
    float m_prevClose = 0;
    BrokerNameHandler m_brokerName;
};

}  // namespace kq
