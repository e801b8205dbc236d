/*
 * Draws a candlestick chart for the run of bars that a KLineWindow selects from a ChartSeries,
 * with an optional overlay indicator in the upper pane and a stack of sub-charts in the lower one.
 * caculateKline() reads the run from the window, hands it to the indicators and derives one price
 * scale from the visible bars and the overlay. The coordinate helpers and the drawing passes read
 * that range and scale, so a calculation has to come before a drawing. Scrolling, zooming and
 * dragging act on the window alone and show up in the scale at the next calculation.
 */
#include "features/chart/core/KlineItemKline.h"

#include "features/chart/core/ChartStyle.h"
#include "marketdata/model/records/ReportBase.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kq {

namespace {

constexpr std::array<double, 2> kDateDash = {3, 2};

// A highest or lowest mark remembered during the candle pass.
struct PriceMark {
    // While false there is no mark and drawMark() returns at once. Otherwise x is the candle's
    // left edge and y the end of its wick.
    bool set = false;
    float x = 0;
    float y = 0;
    float price = 0;
};

// The candle pass's batches: one call per colour for bodies, one for outlines, one for wicks.
struct CandleBatch {
    std::vector<ChartRect> bodies;
    std::vector<ChartRect> outlines;
    // Point pairs, one pair per segment. Besides the wicks this holds the bodies of bars that
    // close where they opened.
    std::vector<ChartPoint> lines;
};

ThemeColor greyMarketColor() {
    constexpr double kGrey = 127.0 / 255.0;
    return ThemeColor(kGrey, kGrey, kGrey, 1);
}

}  // namespace

KlineItemKline::KlineItemKline(std::string stockCode, int32_t mode, int16_t candleStyle)
    : KlineItem(std::move(stockCode), mode) {
    // A style equal to neither constant leaves both flags false, and every candle is then filled.
    m_isYangHollow = candleStyle == kHollowRising;
    m_isYinHollow = candleStyle == kHollowFalling;
    setEdgeInset({21, mode == kModeFull ? 62.0 : 42.0, 1, 0});
}

void KlineItemKline::setStockCode(std::string code) {
    // Indicators keep their own stock code, so a change has to reach those that already exist;
    // later ones get it in handToIndicator().
    KlineItem::setStockCode(code);
    if (m_klineZB) {
        m_klineZB->setStockCode(code);
    }
    for (auto& indicator : m_JSZBObjs) {
        indicator->setStockCode(code);
    }
}

// --- Data

void KlineItemKline::setKlineDataWithData(std::shared_ptr<const ChartSeries> series, bool update) {
    // A null series is replaced by the empty one, because the other methods dereference
    // m_klineData without a check.
    m_klineData = series ? std::move(series) : ChartSeries::empty();
    if (m_klineWindow) {
        m_klineWindow->updateDataCount(static_cast<int64_t>(m_klineData->size()), !update);
    }
    if (m_klineZB) {
        // The indicators are switched to the new series here, but their visible range is only
        // renewed by the next caculateKline().
        m_klineZB->setKline_data(m_klineData);
    }
    for (auto& indicator : m_JSZBObjs) {
        indicator->setKline_data(m_klineData);
    }
}

void KlineItemKline::setKlineDataWithData(std::span<const DayBarDiao> bars, bool update) {
    setKlineDataWithData(ChartSeries::make(bars), update);
}

void KlineItemKline::cleanContext() {
    KlineItem::cleanContext();
    // The next move that is not over mark 0 runs its leave branch, which only resets the cursor.
    m_mouseInsideMark = false;
    m_index = 0;
    removeShowTips();
    m_klineData = ChartSeries::empty();
    // The range is zeroed together with the series: the helpers index the series by it without a
    // bounds check, so an old range must not outlive its bars.
    m_currentFirst = 0;
    m_currentCount = 0;
    setKlineDataWithData(m_klineData, true);
    update();
}

// --- Scale

bool KlineItemKline::calculateData() {
    if (m_klineData->isEmpty()) {
        return false;
    }
    return caculateKline();
}

bool KlineItemKline::caculateKline() {
    const auto count = static_cast<int64_t>(m_klineData->size());
    if (count == 0) {
        return false;
    }
    if (!m_klineWindow) {
        // The window is made at the first calculation that has bars, since it needs their count
        // and the item's width. m_windowHandler is told of a window made here, not of one passed
        // to setKlineWindow().
        m_klineWindow = std::make_shared<KLineWindow>(count, static_cast<float>(m_width()));
        if (m_windowHandler) {
            m_windowHandler(m_klineWindow);
        }
    }
    // Reset before the window is checked, so that a rejected window leaves an empty range instead
    // of the previous one. With 100 bars, a left cursor of 90 and an amount of 20 end at 110: the
    // result is false and drawRKLZ() draws nothing.
    m_currentFirst = 0;
    m_currentCount = 0;
    const int64_t left = m_klineWindow->leftCursor();
    const int64_t amount = m_klineWindow->amount();
    if (left < 0 || amount < 0 || left + amount > count) {
        return false;
    }
    m_currentFirst = static_cast<size_t>(left);
    m_currentCount = static_cast<size_t>(amount);
    std::vector<KQKlineBaseJSZB*> indicators;
    if (m_klineZB) {
        indicators.push_back(m_klineZB.get());
    }
    for (auto& indicator : m_JSZBObjs) {
        indicators.push_back(indicator.get());
    }
    // Series, range and window go to every indicator before the overlay is asked to calculate
    // below. The sub-charts receive the same but are not calculated in this method.
    for (KQKlineBaseJSZB* indicator : indicators) {
        indicator->setKline_data(m_klineData);
        indicator->setCurrent_data(m_currentFirst, m_currentCount);
        indicator->setKlineWindow(m_klineWindow);
    }

    const float visibleHigh = getHighestKlineValue();
    const float visibleLow = getLowestKlineValue();
    // Neutral starting values: -1 loses against any visible high, which is at least 0, and the
    // largest float loses against any smaller low. Without an overlay result the visible bars
    // alone set the scale.
    float overlayHigh = -1;
    float overlayLow = std::numeric_limits<float>::max();
    if (m_klineZB && m_klineZB->caculate()) {
        const float high = m_klineZB->getHighestValue();
        const float low = m_klineZB->getLowestValue();
        // An overlay bound of exactly 0 counts as no value; taken literally, a low of 0 would
        // stretch the scale down to zero and flatten the candles.
        overlayHigh = high == 0 ? -1 : high;
        overlayLow = low == 0 ? std::numeric_limits<float>::max() : low;
    }
    m_highestKline = std::max(visibleHigh, overlayHigh);
    m_lowestKline = std::isnan(visibleLow) ? overlayLow : std::min(visibleLow, overlayLow);
    checkHighestAndLowestPrice();
    return true;
}

float KlineItemKline::getHighestKlineValue() {
    float highest = 0;
    for (size_t i = m_currentFirst; i < m_currentFirst + m_currentCount; ++i) {
        const float high = m_klineData->high(i);
        if (high > highest) {
            highest = high;
        }
    }
    // Kept without the scale's margin, because drawRKLZ() finds the bar for the highest mark by
    // comparing highs with this value for equality.
    m_highestPrice = highest;
    return highest;
}

float KlineItemKline::getLowestKlineValue() {
    float lowest = std::numeric_limits<float>::max();
    for (size_t i = m_currentFirst; i < m_currentFirst + m_currentCount; ++i) {
        const float low = m_klineData->low(i);
        if (low < lowest) {
            lowest = low;
        }
    }
    // The raw low is kept for the lowest mark, while the scale gets it held at zero. With a lowest
    // low of -0.5, m_lowestPrice is -0.5 and the returned value is 0.
    m_lowestPrice = lowest;
    return lowest < 0 ? 0 : lowest;
}

void KlineItemKline::checkHighestAndLowestPrice() {
    const auto paneHeight = static_cast<float>(m_uheight());
    // The price span of kScaleMargin points, measured on the range before it is widened. For a
    // range of 10 to 12 on a pane 200 points high, each point of margin is worth 0.01.
    float margin = (m_highestKline - m_lowestKline) / paneHeight * static_cast<float>(kScaleMargin);
    // A flat range would leave the candles without a scale: it gets the time-sharing chart's padding.
    if (!(m_highestKline - m_lowestKline > kFlatRange)) {
        // Bars all at 50 get a margin of 5 and a scale from 45 to 55; bars all at zero get 1 and a
        // scale from 0 to 1. The negated comparison also brings a NaN range here.
        margin = (m_highestKline == 0 && m_lowestKline == 0) ? 1.0f : std::fabs(m_highestKline) * 0.1f;
    }
    m_highestKline += margin;
    m_lowestKline = std::max(m_lowestKline - margin, 0.0f);
    if (m_klineZB) {
        // Has to follow the widening: the overlay shares the upper pane with the candles and would
        // be offset from them on any other bounds.
        m_klineZB->setHighestKline(m_highestKline);
        m_klineZB->setLowestKline(m_lowestKline);
    }
}

float KlineItemKline::getRKAvgLineYCoordinateWithValue(float price) const {
    // A highest value of 0 is taken to mean that there is no scale, and avoids dividing by an
    // empty range.
    if (m_highestKline == 0) {
        return 0;
    }
    // Prices run downwards from the highest at the pane's top. On a scale from 10 to 12, a price
    // of 11 gives (12 - 11) / 2 = 0.5, the middle of the pane.
    const float fraction = (m_highestKline - price) / (m_highestKline - m_lowestKline);
    return static_cast<float>(m_uy() + static_cast<double>(fraction) * m_uheight());
}

float KlineItemKline::getYcoordinateWithKlineUnits(size_t bar) const {
    // The body starts at the higher of open and close, whichever way the bar moved.
    const float top = std::max(m_klineData->open(bar), m_klineData->close(bar));
    return static_cast<float>(m_uy() +
                              static_cast<double>((m_highestKline - top) / (m_highestKline - m_lowestKline)) *
                                  m_uheight());
}

float KlineItemKline::getHeightWithUnits(size_t bar) const {
    // May come out as 0 for a bar that closes where it opened; drawRKLZ() raises it to one point.
    const float body = std::fabs(m_klineData->open(bar) - m_klineData->close(bar));
    return static_cast<float>(static_cast<double>(body / (m_highestKline - m_lowestKline)) * m_uheight());
}

float KlineItemKline::getHighPriceYcoordinateWithKlineUnits(size_t bar) const {
    // The close is considered as well, so that a high recorded below the close does not start the
    // wick inside the body.
    const float top = std::max(m_klineData->close(bar), m_klineData->high(bar));
    return static_cast<float>(m_uy() +
                              static_cast<double>((m_highestKline - top) / (m_highestKline - m_lowestKline)) *
                                  m_uheight());
}

float KlineItemKline::getHighLowPriceHeightWithUnits(size_t bar) const {
    // The same top as in getHighPriceYcoordinateWithKlineUnits(), so that top plus length lands on
    // the bar's low.
    const float top = std::max(m_klineData->close(bar), m_klineData->high(bar));
    const float span = std::fabs(top - m_klineData->low(bar));
    return static_cast<float>(static_cast<double>(span / (m_highestKline - m_lowestKline)) * m_uheight());
}

float KlineItemKline::compareWithYesterdayCloseWithPrice(float price, int64_t index) const {
    if (m_currentCount == 0) {
        return 0;
    }
    float reference = 0;
    // The index counts from the first visible bar, and the reference is the close one bar earlier.
    // With m_currentFirst at 40, index 3 reads bar 42 and index 0 reads bar 39, just outside the
    // window. At the very first bar of the series there is no earlier close, and the price itself
    // is returned.
    if (index > 0 && static_cast<size_t>(index) <= m_currentCount) {
        reference = m_klineData->close(m_currentFirst + static_cast<size_t>(index) - 1);
    } else if (index <= 0 && m_currentFirst > 0) {
        reference = m_klineData->close(m_currentFirst - 1);
    }
    return price - reference;
}

// --- Indicators

void KlineItemKline::handToIndicator(KQKlineBaseJSZB& indicator) const {
    // Brings an indicator created between two calculations up to the current state.
    // caculateKline() repeats all of this except the stock code.
    indicator.setStockCode(stockCode());
    indicator.setKline_data(m_klineData);
    indicator.setKlineWindow(m_klineWindow);
    indicator.setCurrent_data(m_currentFirst, m_currentCount);
}

void KlineItemKline::setKlineZBType(int64_t type) {
    m_klineZBType = type;
    m_klineZB = KQKlineBaseJSZB::klineZBObjectWithType(type);
    if (m_klineZB) {
        handToIndicator(*m_klineZB);
    }
}

void KlineItemKline::setJszbType(int64_t mask) {
    m_jszbType = mask;
    int64_t remaining = mask;
    std::vector<std::unique_ptr<KQKlineBaseJSZB>> kept;
    // Sub-charts whose bit is still wanted are moved over rather than rebuilt, and stay in their
    // order. Taking each bit out of `remaining` keeps the loop below from creating a second one.
    for (auto& indicator : m_JSZBObjs) {
        const int64_t bit = indicator->jszbType();
        if (bit != 0 && (remaining & bit) == bit) {
            remaining &= ~bit;
            kept.push_back(std::move(indicator));
        }
    }
    m_JSZBObjs = std::move(kept);
    // New sub-charts are appended in bit order after the kept ones, so the order on screen depends
    // on history: adding bit 1 to an existing bit 4 puts bit 1 last.
    for (int64_t bit = 1; bit < KQKlineBaseJSZB::kFirstUnknownBit; bit <<= 1) {
        if ((remaining & bit) == 0) {
            continue;
        }
        if (auto indicator = KQKlineBaseJSZB::jszbObjectWithType(bit)) {
            handToIndicator(*indicator);
            m_JSZBObjs.push_back(std::move(indicator));
        }
    }
    // Counts the sub-charts that really exist, not the bits asked for: two of them give the lower
    // pane a share of 0.4.
    setTaiHeightRate(0.2 + 0.1 * static_cast<double>(m_JSZBObjs.size()));
}

// --- Window and navigation

void KlineItemKline::setKlineWindow(std::shared_ptr<KLineWindow> window) {
    // Null is accepted: the next calculation with bars makes a new window.
    m_klineWindow = std::move(window);
    if (m_klineWindow) {
        // A window kept from an earlier item may count other bars.
        m_klineWindow->updateDataCount(static_cast<int64_t>(m_klineData->size()), true);
    }
}

void KlineItemKline::viewFrameChanged(const ChartRect& /*frame*/) {
    if (m_klineWindow) {
        m_klineWindow->updateFrameWithWidth(static_cast<float>(m_width()));
    }
}

bool KlineItemKline::moveStep(bool forward) {
    if (!mouseInside() || !m_klineWindow) {
        return false;
    }
    if (forward) {
        // The hover index moves within the visible bars first, and the window scrolls only from
        // the edge. With 50 bars shown, index 48 goes to 49; the next step forward scrolls by one
        // and leaves the index at 49, which then stands for the following bar. Without an index
        // the window scrolls at once.
        if (m_currentIndex != kNoIndex && m_currentIndex < static_cast<int64_t>(m_currentCount) - 1) {
            ++m_currentIndex;
            return true;
        }
        return m_klineWindow->scrollToRight(1);
    }
    if (m_currentIndex != kNoIndex && m_currentIndex > 0) {
        --m_currentIndex;
        return true;
    }
    return m_klineWindow->scrollToLeft(1);
}

bool KlineItemKline::moveUp() {
    return zoomInWithRate(4);
}

bool KlineItemKline::moveDown() {
    return zoomOutWithRate(4);
}

bool KlineItemKline::zoomIn() {
    return m_klineWindow && m_klineWindow->zoomIn();
}

bool KlineItemKline::zoomOut() {
    return m_klineWindow && m_klineWindow->zoomOut();
}

bool KlineItemKline::zoomInWithRate(float rate) {
    return m_klineWindow && m_klineWindow->zoomInWithRate(rate);
}

bool KlineItemKline::zoomOutWithRate(float rate) {
    return m_klineWindow && m_klineWindow->zoomOutWithRate(rate);
}

bool KlineItemKline::scrollWheelWithDeltaX(double deltaX) {
    if (deltaX == 0 || std::isnan(deltaX) || !m_klineWindow) {
        return false;
    }
    // Two bars per unit of delta, so 1.5 scrolls by three. The sign only picks the direction, a
    // positive delta going left.
    const int64_t count = KLineWindow::truncated(2 * std::fabs(deltaX));
    return deltaX > 0 ? m_klineWindow->scrollToLeft(count) : m_klineWindow->scrollToRight(count);
}

bool KlineItemKline::magnifyWithDeltaZ(double deltaZ) {
    if (deltaZ > 0) {
        return zoomInWithRate(2);
    }
    if (deltaZ < 0) {
        return zoomOutWithRate(2);
    }
    return false;
}

bool KlineItemKline::mouseDragged(double distance, double deltaX) {
    if (!m_klineWindow) {
        return false;
    }
    // Only whole candle slots count: with slots 8 points wide, a distance of 24 scrolls by three
    // bars, and one of 5 returns false and moves nothing.
    const int64_t count =
        KLineWindow::truncated(std::fabs(distance / static_cast<double>(m_klineWindow->currentW())));
    if (count < 1) {
        return false;
    }
    // The direction comes from deltaX, not from the distance.
    if (deltaX > 0) {
        m_klineWindow->scrollToLeft(count);
    } else if (deltaX < 0) {
        m_klineWindow->scrollToRight(count);
    }
    return true;
}

bool KlineItemKline::mouseMoved(double /*x*/) {
    // Drops an index set by moveStep(), so that the next drawShowData() follows the mouse again.
    m_currentIndex = kNoIndex;
    return true;
}

// --- Drawing

bool KlineItemKline::shouldDrawDotline() const {
    // The lower pane gets its own grid only while there are no bars.
    return m_klineData->isEmpty();
}

void KlineItemKline::drawHorizontalSeperatorLine(ChartCanvas& canvas) {
    canvas.save();
    const double step = gridStep();
    const ThemeColor color = ThemeColor::colorWithName("kline-frameboard");
    std::vector<ChartPoint> lines;
    // Starts one step below the pane's top and stops 5 points short of its bottom, so that no grid
    // line crowds the frame.
    for (double y = m_uy() + step; y < m_umaxY() - 5; y += step) {
        lines.push_back({m_ux(), y});
        lines.push_back({m_ux() + m_uwidth(), y});
    }
    if (!lines.empty()) {
        canvas.strokeSegments(lines, color, 1, kChartGridDash);
    }
    if (shouldDrawDotline()) {
        lines.clear();
        for (double y = m_dmaxY() - step; y > m_dy(); y -= step) {
            lines.push_back({m_dx(), y});
            lines.push_back({m_dx() + m_dwidth(), y});
        }
        if (!lines.empty()) {
            canvas.strokeSegments(lines, color, 1, kChartGridDash);
        }
    }
    canvas.restore();
}

void KlineItemKline::drawHorizontalText(ChartCanvas& canvas) {
    drawHorizontalTextWithContext(canvas);
    drawDateWithContext(canvas);
}

void KlineItemKline::drawHorizontalTextWithContext(ChartCanvas& canvas) {
    const ThemeColor color = ThemeColor::colorWithName(ThemeColor::kAppColor);
    const std::string top = ReportBase::formatPrice(stockCode(), m_highestKline);
    const ChartSize topSize = canvas.textSize(top, kChartFontSize);
    // One x for all rows, taken from the width of the top label and held at 0 so that a long price
    // is not cut off on the left.
    const double x = std::max(0.0, m_ux() - topSize.width - 5);
    canvas.drawText(top, {x, m_uy()}, color, kChartFontSize);
    const double step = gridStep();
    // The price covered by one grid step: a range of 20 over a pane of 200 points with a step of
    // 40 gives 4 per row.
    const float priceStep =
        (m_highestKline - m_lowestKline) * static_cast<float>(step) / static_cast<float>(m_uheight());
    float value = m_highestKline;
    // A range narrower than the price's last digit rounds neighbouring rows to one text: each is shown once.
    std::string shown = top;
    for (double y = m_uy() + step; y <= upFrame().maxY(); y += step) {
        value -= priceStep;
        std::string text = ReportBase::formatPrice(stockCode(), value);
        if (text == shown) {
            continue;
        }
        shown = text;
        canvas.drawText(text, {x, y - topSize.height / 2}, color, kChartFontSize);
    }
}

void KlineItemKline::drawDateWithContext(ChartCanvas& canvas) {
    const std::vector<DateAndLocationObject> labels = getDateAndLocation(canvas);
    if (labels.empty()) {
        return;
    }
    canvas.save();
    const ThemeColor color = ThemeColor::colorWithName(ThemeColor::kAppColor);
    const double firstWidth = canvas.textSize(labels.front().date, kChartFontSize).width;
    std::vector<ChartPoint> lines;
    lines.reserve(labels.size() * 2);
    for (size_t i = 0; i < labels.size(); ++i) {
        const double x = labels[i].x;
        // A label that would start within the first label's width of the pane's left edge is left
        // out, but its line is still drawn. With the edge at 40 and a first label 60 wide, a label
        // at 90 is skipped and one at 101 is shown.
        if (i == 0 || x - m_ux() > firstWidth) {
            canvas.drawText(labels[i].date, {x, m_dmaxY() + 3}, color, kChartFontSize);
        }
        lines.push_back({x, m_y()});
        lines.push_back({x, m_dmaxY()});
    }
    canvas.strokeSegments(lines, ThemeColor::colorWithName("kline-frameboard"), 1, kDateDash);
    canvas.restore();
}

std::vector<DateAndLocationObject> KlineItemKline::getDateAndLocation(ChartCanvas& /*measurer*/) const {
    // With no labels, drawDateWithContext() returns before it draws anything.
    return {};
}

void KlineItemKline::drawBusinessGraph(ChartCanvas& canvas) {
    // The candles come first because the overlay is drawn into the same pane and has to lie on top
    // of them.
    drawRKLZ(canvas);
    drawKlineZB(canvas);
    drawRK_JSZB(canvas);
}

void KlineItemKline::drawRKLZ(ChartCanvas& canvas) {
    if (m_currentCount == 0 || !m_klineWindow) {
        return;
    }
    const bool standardScreen = canvas.backingScaleFactor() <= 1;
    if (standardScreen) {
        // Stays off for the candle batches on a screen with one device pixel per point, and is
        // turned on again before the signal marks and the price marks.
        canvas.setAntialiasing(false);
    }
    const float slot = m_klineWindow->currentW();
    const auto left = static_cast<float>(m_x());
    const auto paneLeft = static_cast<float>(m_ux());
    CandleBatch rising;
    CandleBatch falling;
    CandleBatch flat;
    CandleBatch grey;
    PriceMark highest;
    PriceMark lowest;
    // Declared outside the loop because the circles of the highest and lowest marks take it as
    // their diameter. The 2 points taken off the slot are the gap between neighbouring candles.
    float width = slot - 2;
    for (size_t i = 0; i < m_currentCount; ++i) {
        const size_t bar = m_currentFirst + i;
        const float x = left + slot * static_cast<float>(i);
        const float y = getYcoordinateWithKlineUnits(bar);
        float h = getHeightWithUnits(bar);
        // Keeps a very small body visible: 0.01 on a range of 10 over 200 points would be only 0.2
        // points high.
        if (h < 1 || std::isnan(h)) {
            h = 1;
        }
        width = slot - 2;
        if (!std::isfinite(y)) {
            continue;  // no scale range
        }
        const float wickTop = getHighPriceYcoordinateWithKlineUnits(bar);
        const float wickLength = getHighLowPriceHeightWithUnits(bar);
        const float open = m_klineData->open(bar);
        const float close = m_klineData->close(bar);

        // The grey-market bar is the leftmost one before the grey-market date; the sign follows it.
        const bool leftmost = x == paneLeft;
        const bool greyMarket = m_anpanDate != 0 && m_klineData->date(bar) < m_anpanDate && leftmost;
        // The handler is called for the leftmost bar in either case. Its first argument is true,
        // with zeros for the position, when that bar is not a grey-market one. Otherwise the
        // second argument tells whether the position is above the body: with m_umaxY() at 400, a y
        // of 150 gives 148, above it, while a y of 60 has little room overhead and gives the
        // body's lower edge.
        if (m_anPanSign && leftmost) {
            if (!greyMarket) {
                m_anPanSign(true, true, 0, 0, 0);
            } else if (y > static_cast<float>(m_umaxY()) / 4) {
                m_anPanSign(false, true, x, y - 2, width);
            } else {
                m_anPanSign(false, false, x, y + h, width);
            }
        }
        const bool up = close > open;
        const bool down = close < open;
        CandleBatch& batch = greyMarket ? grey : up ? rising : down ? falling : flat;
        const bool hollow = !greyMarket && ((up && m_isYangHollow) || (down && m_isYinHollow));
        if (up || down) {
            (hollow ? batch.outlines : batch.bodies).push_back({x, y, width, h});
        } else {
            // Without a difference between open and close there is no box, only a horizontal line
            // at the price.
            batch.lines.push_back({x, y});
            batch.lines.push_back({x + width, y});
        }
        if (wickLength > 0) {
            const float cx = x + width / 2;
            // wickTop leaves the open out of account, so a high below the open would otherwise
            // start the wick inside the body.
            const float top = std::min(wickTop, y);
            if (hollow) {
                // A hollow body must not show the wick through it, so the wick is split. With a
                // body from 100 to 120 and a wick from 90 to 130, the pieces are 90 to 100 and 120
                // to 130; a wick ending at 115 has no lower piece.
                batch.lines.push_back({cx, top});
                batch.lines.push_back({cx, y});
                if (top + wickLength > y + h) {
                    batch.lines.push_back({cx, y + h});
                    batch.lines.push_back({cx, top + wickLength});
                }
            } else {
                batch.lines.push_back({cx, top});
                batch.lines.push_back({cx, top + wickLength});
            }
        }
        // Overwritten at each match, so among equal highs the rightmost bar gets the mark.
        if (m_klineData->high(bar) == m_highestPrice) {
            highest = {true, x, wickTop, m_klineData->high(bar)};
        }
        // Unlike the highest mark, the first match is kept, so among equal lows the leftmost bar
        // gets it.
        if (!lowest.set && m_klineData->low(bar) == m_lowestPrice) {
            lowest = {true, x, wickTop + wickLength, m_klineData->low(bar)};
        }
    }
    const auto flush = [&canvas](const CandleBatch& batch, const ThemeColor& color) {
        if (!batch.bodies.empty()) {
            canvas.fillRects(batch.bodies, color);
        }
        if (!batch.outlines.empty()) {
            canvas.strokeRects(batch.outlines, color, 1);
        }
        if (!batch.lines.empty()) {
            canvas.strokeSegments(batch.lines, color, 1);
        }
    };
    flush(rising, riseColor());
    flush(falling, fallColor());
    flush(flat, pingColor());
    flush(grey, greyMarketColor());

    // The candles go out in one batch per colour, so the signal marks follow all of them rather than each
    // candle: a disc reaching over a later candle stays visible.
    if (m_trendDic && type() == 1) {
        if (standardScreen) {
            canvas.setAntialiasing(true);
        }
        for (size_t i = 0; i < m_currentCount; ++i) {
            const size_t bar = m_currentFirst + i;
            const float y = getYcoordinateWithKlineUnits(bar);
            float h = getHeightWithUnits(bar);
            // The same minimum height as in the candle pass, so that a signal is placed against
            // the body as it was drawn.
            if (h < 1 || std::isnan(h)) {
                h = 1;
            }
            if (std::isfinite(y)) {
                drawTradingSignalWithKlineUnits(canvas, bar, left + slot * static_cast<float>(i), y, slot - 2,
                                                h);
            }
        }
    }
    if (ReportBase::isHK(stockCode())) {
        drawHKPowerData(canvas);
    } else {
        drawPowerData(canvas);
    }

    // Needed even when no signal marks were drawn: antialiasing may still be off from the candle
    // pass, and the canvas is used further after this method.
    canvas.setAntialiasing(true);
    const ThemeColor markColor = ThemeColor::colorWithName("g-appSecondColor");
    const auto drawMark = [&](const PriceMark& mark, bool above) {
        if (!mark.set) {
            return;
        }
        // The circle keeps one point of distance from the wick. For a candle 8 wide with its wick
        // ending at 50, the upper circle spans 41 to 49 and a lower one starts at 51.
        const ChartRect circle{mark.x, above ? mark.y - width - 1 : mark.y + 1.0, width, width};
        canvas.strokeEllipse(circle, markColor, 1);
        const std::string text = ReportBase::formatPrice(stockCode(), mark.price);
        const ChartSize size = canvas.textSize(text, kChartFontSize);
        double textX = mark.x + width + 6;
        // A label that would run past the right edge moves to the left side of its circle.
        if (textX + size.width > m_maxX()) {
            textX = mark.x - 6 - size.width;
        }
        canvas.drawText(text, {textX, circle.y + width / 2.0 - size.height / 2}, markColor, kChartFontSize);
    };
    drawMark(highest, true);
    drawMark(lowest, false);
}

void KlineItemKline::drawKlineZB(ChartCanvas& canvas) {
    if (!m_klineZB) {
        return;
    }
    m_klineZB->setFrame(upFrame());
    m_klineZB->draw(canvas);
    // In the m_isDoubeClicked state drawShowData() passes the index of the bar under the
    // cross-hair instead; -1 stands for no particular bar.
    if (!m_isDoubeClicked) {
        m_klineZB->mouseMoveAtIndex(canvas, -1);
    }
}

void KlineItemKline::drawRK_JSZB(ChartCanvas& canvas) {
    const size_t n = m_JSZBObjs.size();
    if (n == 0) {
        return;
    }
    const double gap = KQKlineBaseJSZB::kTitleRowHeight;
    // The gaps lie only between the panes, hence n - 1 of them. If the gap were 20, three
    // sub-charts in 200 points would get 160 / 3, about 53.3 each.
    const double pane = (m_dheight() - gap * static_cast<double>(n - 1)) / static_cast<double>(n);
    double y = m_dy();
    for (auto& indicator : m_JSZBObjs) {
        indicator->setFrame({m_dx(), y, m_dwidth(), pane});
        indicator->draw(canvas);
        if (!m_isDoubeClicked) {
            indicator->mouseMoveAtIndex(canvas, -1);
        }
        y += pane + gap;
    }
}

void KlineItemKline::drawShowData(ChartCanvas& canvas) {
    if (!mouseInside() || !m_isDoubeClicked || !m_klineWindow) {
        m_currentIndex = kNoIndex;
        return;
    }
    const double px = mousePoint().x;
    if (px <= m_x() || px >= m_maxX()) {
        return;
    }
    // Rounding up and taking one off gives the slot under the mouse: with slots 8 wide, 20 points
    // from the left is 2.5 slots, rounded up to 3, so index 2. Exactly on a boundary, the bar to
    // the left is chosen.
    const double slots = std::ceil((px - m_x()) / static_cast<double>(m_klineWindow->currentW()));
    int64_t i = std::clamp<int64_t>(KLineWindow::truncated(slots), INT32_MIN, INT32_MAX) - 1;
    // An index moved by moveStep() wins over the mouse position until mouseMoved() clears it;
    // otherwise each redraw would undo the step.
    if (m_currentIndex == kNoIndex || m_currentIndex == i) {
        m_currentIndex = i;
    } else {
        i = m_currentIndex;
    }
    // The visible bars may not fill the width, so the mouse can stand beyond the last one, and
    // there is then nothing to read out.
    if (i < 0 || i >= static_cast<int64_t>(m_currentCount) || !m_klineData) {
        return;
    }
    drawCrossHairReadOut(canvas, i);
    // The values of the bar under the cross-hair in the overlay's and the sub-charts' title rows.
    if (m_klineZB) {
        m_klineZB->mouseMoveAtIndex(canvas, i);
    }
    for (auto& indicator : m_JSZBObjs) {
        indicator->mouseMoveAtIndex(canvas, i);
    }
}

}  // namespace kq
