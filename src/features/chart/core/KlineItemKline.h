#pragma once

#include "features/chart/core/ChartSeries.h"
#include "features/chart/core/DateAndLocationObject.h"
#include "features/chart/core/FuquanIconFrameObject.h"
#include "features/chart/core/KLineWindow.h"
#include "features/chart/core/KQKlineBaseJSZB.h"
#include "features/chart/core/KlineItem.h"
#include "features/chart/core/KlineMarkHost.h"
#include "features/chart/core/KlineTrendDic.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kq {

class THongKongPowerClass;
class VQPowerDataClass;

// The candlestick item: every bar of one period of one security, the window over them that scrolling and
// zooming move, the price scale of the visible bars, one overlay over the candles and the sub-charts below.
// A frame reads only the visible bars and their look-back; the series is never copied.
class KlineItemKline : public KlineItem {
public:
    // "No bar" for the cross-hair index.
    static constexpr int64_t kNoIndex = std::numeric_limits<int64_t>::max();
    // Points of price-pane height added above and below the visible range.
    static constexpr double kScaleMargin = 35;
    // A range narrower than this is flat: it is padded by a tenth of its top, or by 1 at 0.
    static constexpr float kFlatRange = 1e-4f;
    // Candle styles of the chart settings.
    static constexpr int16_t kHollowRising = 0;
    static constexpr int16_t kHollowFalling = 1;

    // The ex-rights marks: icon size, and how far above the foot of the price pane it stands.
    static constexpr double kFuquanIconSize = 10;
    static constexpr double kFuquanIconLift = 20;
    // The trading-signal marks: line length, the latest signal's disc and the other signals' icon.
    static constexpr double kSignalLine = 24;
    static constexpr double kSignalDisc = 35;
    static constexpr double kSignalIcon = 13;
    static constexpr double kSignalFontSize = 9;

    using PowerList = std::vector<std::shared_ptr<VQPowerDataClass>>;
    using HKPowerList = std::vector<std::shared_ptr<THongKongPowerClass>>;

    // (hide, above, x, y, width): places or hides the grey-market sign beside the leftmost bar.
    using AnPanSignHandler = std::function<void(bool, bool, float, float, float)>;
    using WindowHandler = std::function<void(const std::shared_ptr<KLineWindow>&)>;
    // The security's last price, for the yield in the signal tip; nothing when no quote is known.
    using LastPriceHandler = std::function<std::optional<double>(const std::string&)>;
    // A price as it traded on `date`, brought onto the chart's prices (adjusted as its bars are).
    using PriceOnChartHandler = std::function<double(int32_t date, double price)>;

    KlineItemKline() : KlineItemKline(std::string(), kModeFull) {}
    // `candleStyle`: the chart settings' lztuType.
    KlineItemKline(std::string stockCode, int32_t mode, int16_t candleStyle = kHollowRising);

    void setStockCode(std::string code) override;

    // --- Data
    // A fresh load (`update` false) shows the newest bars; a live update keeps the scroll position.
    void setKlineDataWithData(std::shared_ptr<const ChartSeries> series, bool update);
    void setKlineDataWithData(std::span<const DayBarDiao> bars, bool update);
    const std::shared_ptr<const ChartSeries>& kline_data() const { return m_klineData; }
    // The visible bars: currentCount() bars from currentFirst().
    size_t currentFirst() const { return m_currentFirst; }
    size_t currentCount() const { return m_currentCount; }
    void cleanContext() override;

    // --- Scale
    bool calculateData() override;
    bool caculateKline();
    float getHighestKlineValue();
    float getLowestKlineValue();
    void checkHighestAndLowestPrice();
    float getYcoordinateWithKlineUnits(size_t bar) const;
    float getHeightWithUnits(size_t bar) const;
    float getHighPriceYcoordinateWithKlineUnits(size_t bar) const;
    float getHighLowPriceHeightWithUnits(size_t bar) const;
    float getRKAvgLineYCoordinateWithValue(float price) const;
    // A price against the close before the visible bar `index`.
    float compareWithYesterdayCloseWithPrice(float price, int64_t index) const;
    float highestKline() const { return m_highestKline; }
    float lowestKline() const { return m_lowestKline; }
    float highestPrice() const { return m_highestPrice; }
    float lowestPrice() const { return m_lowestPrice; }

    // --- Indicators
    void setKlineZBType(int64_t type);
    int64_t klineZBType() const { return m_klineZBType; }
    // Keeps the sub-charts still asked for in their order, appends new ones in ascending bit order.
    void setJszbType(int64_t mask);
    int64_t jszbType() const { return m_jszbType; }
    KQKlineBaseJSZB* klineZB() const { return m_klineZB.get(); }
    const std::vector<std::unique_ptr<KQKlineBaseJSZB>>& JSZBObjs() const { return m_JSZBObjs; }

    // --- Window and navigation
    const std::shared_ptr<KLineWindow>& klineWindow() const { return m_klineWindow; }
    void setKlineWindow(std::shared_ptr<KLineWindow> window);
    // Told when the item makes its own window, so the host can keep it for the next item.
    void setWindowHandler(WindowHandler handler) { m_windowHandler = std::move(handler); }
    void viewFrameChanged(const ChartRect& frame) override;
    bool moveLeft() { return moveStep(false); }
    bool moveRight() { return moveStep(true); }
    bool moveStep(bool forward);
    bool moveUp();
    bool moveDown();
    bool zoomIn();
    bool zoomOut();
    bool zoomInWithRate(float rate);
    bool zoomOutWithRate(float rate);
    bool scrollWheelWithDeltaX(double deltaX);
    bool magnifyWithDeltaZ(double deltaZ);
    bool mouseDragged(double distance, double deltaX);
    bool mouseMoved(double x);

    // --- Drawing
    bool shouldDrawDotline() const;
    void drawHorizontalSeperatorLine(ChartCanvas& canvas) override;
    void drawHorizontalText(ChartCanvas& canvas) override;
    void drawHorizontalTextWithContext(ChartCanvas& canvas);
    void drawDateWithContext(ChartCanvas& canvas);
    void drawBusinessGraph(ChartCanvas& canvas) override;
    void drawRKLZ(ChartCanvas& canvas);
    void drawKlineZB(ChartCanvas& canvas);
    void drawRK_JSZB(ChartCanvas& canvas);
    void drawShowData(ChartCanvas& canvas) override;
    // The cross-hair at visible bar `index`: the strip, the dashed lines, the date and price boxes.
    void drawCrossHairReadOut(ChartCanvas& canvas, int64_t index);
    void drawCrossHairBarValues(ChartCanvas& canvas, int64_t index, double startX);
    // The date box's text: "MM/dd HH:mm" here; the day, week, month and year items show the date alone.
    virtual std::string mouseInsideDateText(int32_t date, int32_t time) const;
    // The date labels of the visible bars; the period items give them, this class none.
    virtual std::vector<DateAndLocationObject> getDateAndLocation(ChartCanvas& measurer) const;

    // --- Ex-rights and trading-signal marks
    void setPowerData(PowerList records) { m_powerData = std::move(records); }
    const PowerList& powerData() const { return m_powerData; }
    void setHkPowerData(HKPowerList records) { m_hkPowerData = std::move(records); }
    const HKPowerList& hkPowerData() const { return m_hkPowerData; }
    // The marks the last pass drew, in record order.
    const std::vector<FuquanIconFrameObject>& fuquanFrameArray() const { return m_fuquanFrameArray; }
    // The visible bar that carries an event of `date`: the first whose date reaches it after an earlier one.
    int32_t indexOfPowerData(int32_t date) const;
    // Signals are marked on the day chart only (type 1).
    void setTrendDic(std::shared_ptr<const KlineTrendDic> dic) { m_trendDic = std::move(dic); }
    // The latest signal's disc writes its price on the chart's prices; without a handler as it traded.
    void setPriceOnChartHandler(PriceOnChartHandler handler) { m_priceOnChart = std::move(handler); }
    double signalPriceOnChart(const TradingSignalInList& signal) const;
    const std::shared_ptr<const KlineTrendDic>& trendDic() const { return m_trendDic; }
    // Where the latest signal's disc was drawn last.
    const ChartRect& turnoverSignRect() const { return m_turnoverSignRect; }
    void drawPowerData(ChartCanvas& canvas);
    void drawHKPowerData(ChartCanvas& canvas);
    void drawTradingSignalWithKlineUnits(ChartCanvas& canvas, size_t bar, float x, float y, float w, float h);

    // --- Tips and clicks on the marks
    // Non-owning; the host view installs itself and clears the link before it lets the item go.
    void setMarkHost(KlineMarkHost* host) { m_markHost = host; }
    KlineMarkHost* markHost() const { return m_markHost; }
    void setLastPriceHandler(LastPriceHandler handler) { m_lastPrice = std::move(handler); }
    // Every pointer move over the item, before any cross-hair handling: the tip of the mark or the signal
    // disc under the pointer, shown once on entry and taken away on leaving.
    void mouseMove(const ChartPoint& at);
    // A single click: the first mark under the pointer opens the ex-rights table. True when one did.
    bool mouseDown(const ChartPoint& at);
    void delayShowTips(const FuquanIconFrameObject& mark);
    void delayShowTrend(const TradingSignalInList* signal);
    void removeShowTips();
    void powerDataClicked(const FuquanIconFrameObject& mark, const ChartPoint& location);
    // The signal tip: direction, date, entry price, days and yield against the last price, in aligned lines.
    std::string getTrendShowTips(const TradingSignalInList& signal) const;
    // The position in fuquanFrameArray() of the mark under the pointer; kNoIndex when none.
    int64_t hoveredMarkIndex() const { return m_index; }
    // A bubble has been shown for the mark or disc under the pointer.
    bool isMarkTipShown() const { return m_mouseInsideMark; }

    // --- State
    int32_t anpanDate() const { return m_anpanDate; }
    void setAnpanDate(int32_t date) { m_anpanDate = date; }
    void setAnPanSignHandler(AnPanSignHandler handler) { m_anPanSign = std::move(handler); }
    bool hasAnPanSignHandler() const { return static_cast<bool>(m_anPanSign); }
    bool isYangHollow() const { return m_isYangHollow; }
    void setIsYangHollow(bool hollow) { m_isYangHollow = hollow; }
    bool isYinHollow() const { return m_isYinHollow; }
    void setIsYinHollow(bool hollow) { m_isYinHollow = hollow; }
    bool isDoubeClicked() const { return m_isDoubeClicked; }
    void setIsDoubeClicked(bool on) { m_isDoubeClicked = on; }
    int64_t currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int64_t index) { m_currentIndex = index; }

private:
    void handToIndicator(KQKlineBaseJSZB& indicator) const;
    void drawTurnoverSign(ChartCanvas& canvas, const TradingSignalInList& signal, bool latest, double cx,
                          double cy, double ringWidth);
    ChartRect fuquanIconFrame(int32_t date, ChartCanvas& canvas) const;
    // The price-grid step: closer lines on the small chart.
    double gridStep() const { return mode() == kModeSmall ? 28 : 38; }

    std::shared_ptr<const ChartSeries> m_klineData = ChartSeries::empty();
    size_t m_currentFirst = 0;
    size_t m_currentCount = 0;
    std::shared_ptr<KLineWindow> m_klineWindow;
    WindowHandler m_windowHandler;
    std::unique_ptr<KQKlineBaseJSZB> m_klineZB;
    std::vector<std::unique_ptr<KQKlineBaseJSZB>> m_JSZBObjs;
    int64_t m_klineZBType = KQKlineBaseJSZB::kNoOverlay;
    int64_t m_jszbType = 0;
    float m_highestKline = 0;
    float m_lowestKline = 0;
    float m_highestPrice = 0;
    float m_lowestPrice = 0;
    int32_t m_anpanDate = 0;
    AnPanSignHandler m_anPanSign;
    bool m_isYangHollow = false;
    bool m_isYinHollow = false;
    bool m_isDoubeClicked = false;
    int64_t m_currentIndex = 0;
    PowerList m_powerData;
    HKPowerList m_hkPowerData;
    std::vector<FuquanIconFrameObject> m_fuquanFrameArray;
    std::shared_ptr<const KlineTrendDic> m_trendDic;
    ChartRect m_turnoverSignRect;
    KlineMarkHost* m_markHost = nullptr;
    LastPriceHandler m_lastPrice;
    PriceOnChartHandler m_priceOnChart;
    int64_t m_index = kNoIndex;
    bool m_mouseInsideMark = false;
};

}  // namespace kq
