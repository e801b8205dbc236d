/*
 * Draws a chart with one slot per trade tick: a price line with a gradient below it, an optional
 * overlay, stacked sub-charts, axes and a marker at the newest price. setTickDataWithData() turns
 * the ticks into bars for the indicators, keeping both lists aligned by index. calculateData() has
 * to run before drawing, as it takes the visible range from the shared window, hands it to the
 * indicators and settles the price scale that yOfPrice() reads. Navigation changes the window or
 * the cursor, and a window change reaches the visible range at the next calculation. The layer
 * keys collect the values that kept drawings depend on.
 */
#include "features/chart/core/KQKlineItemTick.h"

#include "features/chart/core/ChartStyle.h"
#include "features/chart/core/FSTimeObject.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace kq {

namespace {

constexpr std::array<double, 2> kTimeDash = {3, 2};
constexpr std::array<double, 2> kNowPriceDash = {6, 4};
constexpr double kGradientTopAlpha = 0.2;
constexpr double kLabelGap = 5;
constexpr double kNowPriceBox = 18;
// A scale margin within this distance of 0 counts as a flat range in calculateData().
constexpr float kFlatRange = 0.0001f;
// Stands for no low found; being the largest float, it loses to any finite price in std::min.
constexpr float kNoLow = std::numeric_limits<float>::max();

bool finite(double value) {
    return std::isfinite(value);
}

}  // namespace

KQKlineItemTick::KQKlineItemTick(std::string stockCode, int32_t mode) : KlineItem(std::move(stockCode), mode) {
    // The other three insets stay as the base set them; the plot area then reaches the right edge.
    EdgeInsets insets = edgeInset();
    insets.right = 0;
    setEdgeInset(insets);
}

ThemeColor KQKlineItemTick::lineColor() {
    return ThemeColor::fromRGB(48, 143, 255);
}

ThemeColor KQKlineItemTick::unknownSideColor() {
    return ThemeColor::fromRGB(160, 160, 160);
}

// --- Data

void KQKlineItemTick::setStockCode(std::string code) {
    // The generation is part of staticLayerKey(), so a layer drawn for the former code cannot
    // match, even where counts and prices agree.
    ++m_dataGeneration;
    KlineItem::setStockCode(std::move(code));
}

void KQKlineItemTick::setTickDataWithData(std::shared_ptr<const Ticks> ticks, bool update) {
    // This comparison needs the former ticks, so it must come before m_tickData is replaced.
    const size_t kept = update ? keptPrefixOf(ticks.get()) : 0;
    m_tickData = std::move(ticks);
    const size_t count = m_tickData ? m_tickData->size() : 0;
    if (m_klineWindow) {
        m_klineWindow->updateDataCount(static_cast<int64_t>(count), !update);
    }
    // The order of the tests matters: m_series is read only when kept is above 0, and kept never
    // exceeds count, so the subtraction cannot wrap. With 500 ticks kept and 503 delivered, three
    // are appended if the tail limit allows it.
    if (kept == 0 || kept != m_series->size() || count - kept > ChartSeries::kTailLimit) {
        // Other ticks than those drawn, or too many new ones to append: the bars are made again.
        ++m_dataGeneration;
        std::vector<DayBarDiao> bars;
        std::vector<int16_t> directions;
        bars.reserve(count);
        directions.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            const ItemTradeTick& tick = *(*m_tickData)[i];
            bars.push_back(barOf(tick));
            directions.push_back(tick.inOutFlag());
        }
        m_series = ChartSeries::make(bars, directions);
    } else {
        // The records handed over before are the quote cache's and never change: the ticks kept draw as
        // before, so the kept layer stays unless the window moved onto the new ones.
        for (size_t i = kept; i < count; ++i) {
            const ItemTradeTick& tick = *(*m_tickData)[i];
            m_series = m_series->appending(barOf(tick), tick.inOutFlag());
        }
    }
    // m_series has been assigned anew, and the indicators hold their own pointer to it. Without
    // this they would go on reading the former series. The visible range handed over here is still
    // the last calculated one; calculateData() hands over the next.
    if (m_klineZB) {
        handToIndicator(*m_klineZB);
    }
    for (auto& indicator : m_JSZBObjs) {
        handToIndicator(*indicator);
    }
    // This is the newest tick of the whole list, whatever part the window shows.
    m_nowPrice = count == 0 ? 0 : m_tickData->back()->price();
}

// Answers the former tick count when the new list starts with the same record objects, otherwise
// 0. Records are compared by address, so equal trades held in other objects cause a rebuild. A
// shorter list, or an empty one on the former side, also gives 0.
size_t KQKlineItemTick::keptPrefixOf(const Ticks* ticks) const {
    if (!m_tickData || !ticks || ticks->size() < m_tickData->size() || m_tickData->empty()) {
        return 0;
    }
    const bool same =
        std::equal(m_tickData->begin(), m_tickData->end(), ticks->begin(),
                   [](const auto& before, const auto& now) { return before.get() == now.get(); });
    return same ? m_tickData->size() : 0;
}

// A trade has one price, so the bar's open, high, low and close are equal and its high-low span is
// 0. Movement appears only between bars.
DayBarDiao KQKlineItemTick::barOf(const ItemTradeTick& tick) {
    DayBarDiao bar;
    bar.setDate(tick.date());
    bar.setTime(tick.time());
    bar.setOpen(tick.price());
    bar.setHigh(tick.price());
    bar.setLow(tick.price());
    bar.setClose(tick.price());
    bar.setShare(tick.shares());
    bar.setTurnover(tick.turnover());
    return bar;
}

// Indicators keep their own copy of the visible range and their own pointers, so this has to be
// repeated after a change to the series, the window or the range. The frame and the price scale
// are set elsewhere, by drawIndicators() and calculateData().
void KQKlineItemTick::handToIndicator(KQKlineBaseJSZB& indicator) const {
    indicator.setIsFS(KLineWindow::kKindTicks);
    indicator.setStockCode(stockCode());
    indicator.setPrevClose(m_prevClose);
    indicator.setKline_data(m_series);
    indicator.setKlineWindow(m_klineWindow);
    indicator.setCurrent_data(m_currentFirst, m_currentCount);
}

void KQKlineItemTick::setKlineZBType(int64_t type) {
    m_klineZBType = type;
    // The result is null for no overlay or a type that is not drawn, so each use of m_klineZB
    // tests it first.
    m_klineZB = KQKlineBaseJSZB::klineZBObjectWithType(type);
    if (m_klineZB) {
        handToIndicator(*m_klineZB);
    }
}

// Sub-charts still wanted are moved over with their state, the others are dropped, and new ones go
// at the end in bit order. Going from VOL and KDJ (1 + 16) to MACD and KDJ (2 + 16) keeps KDJ
// first and adds MACD below it.
void KQKlineItemTick::setJszbType(int64_t mask) {
    m_jszbType = mask;
    int64_t remaining = mask;
    std::vector<std::unique_ptr<KQKlineBaseJSZB>> kept;
    for (auto& indicator : m_JSZBObjs) {
        const int64_t bit = indicator->jszbType();
        if (bit != 0 && (remaining & bit) == bit) {
            // Clearing the bit keeps the loop below from creating a second sub-chart of this type.
            remaining &= ~bit;
            kept.push_back(std::move(indicator));
        }
    }
    m_JSZBObjs = std::move(kept);
    for (int64_t bit = 1; bit < KQKlineBaseJSZB::kFirstUnknownBit; bit <<= 1) {
        if ((remaining & bit) == 0) {
            continue;
        }
        if (auto indicator = KQKlineBaseJSZB::jszbObjectWithType(bit)) {
            handToIndicator(*indicator);
            m_JSZBObjs.push_back(std::move(indicator));
        }
    }
    // The rate counts the sub-charts that were really created, not the bits asked for: none gives
    // 0.2, one 0.3 and three 0.5.
    setTaiHeightRate(0.2 + 0.1 * static_cast<double>(m_JSZBObjs.size()));
}

// --- Navigation

bool KQKlineItemTick::mouseMoved(double /*x*/) {
    // Mouse movement drops the cursor that moveStep() placed.
    m_currentIndex = kNoIndex;
    return true;
}

bool KQKlineItemTick::mouseDragged(double distance, double deltaX) {
    const double w = stepWidth();
    if (!m_klineWindow || w <= 0) {
        return false;
    }
    // Only whole slots scroll: with slots 4 wide, a distance of 10 gives 2 steps, while a distance
    // of 3 gives none and answers false.
    const int64_t steps = KLineWindow::truncated(std::fabs(distance / w));
    if (steps < 1) {
        return false;
    }
    if (deltaX > 0) {
        m_klineWindow->scrollToLeft(steps);
    } else if (deltaX < 0) {
        m_klineWindow->scrollToRight(steps);
    }
    return true;
}

bool KQKlineItemTick::zoomIn() {
    // The window is created by the first successful look at the data in calculateData(); until
    // then zooming answers false.
    return m_klineWindow && m_klineWindow->zoomIn();
}

bool KQKlineItemTick::zoomOut() {
    return m_klineWindow && m_klineWindow->zoomOut();
}

bool KQKlineItemTick::zoomInWithRate(float rate) {
    return m_klineWindow && m_klineWindow->zoomInWithRate(rate);
}

bool KQKlineItemTick::zoomOutWithRate(float rate) {
    return m_klineWindow && m_klineWindow->zoomOutWithRate(rate);
}

bool KQKlineItemTick::moveUp() {
    return zoomInWithRate(4);
}

bool KQKlineItemTick::moveDown() {
    return zoomOutWithRate(4);
}

// The cursor moves through the visible slots first. At the edge it keeps its slot and the window
// scrolls by one instead, so the tick under it changes. Without a cursor, a forward step scrolls
// at once, while a backward step places the cursor.
bool KQKlineItemTick::moveStep(bool forward) {
    if (!mouseInside() || !m_klineWindow) {
        return false;
    }
    const int64_t count = static_cast<int64_t>(m_currentCount);
    if (forward) {
        // The none value (the largest index) is never below the last position.
        if (static_cast<uint64_t>(m_currentIndex) < static_cast<uint64_t>(count - 1) && count > 0) {
            ++m_currentIndex;
            return true;
        }
        return m_klineWindow->scrollToRight(1);
    }
    if (m_currentIndex > 0 && m_currentIndex != kNoIndex) {
        --m_currentIndex;
        return true;
    }
    if (m_currentIndex == kNoIndex) {
        // No cursor yet: it starts on the newest visible tick.
        if (count == 0) {
            return false;
        }
        m_currentIndex = count - 1;
        return true;
    }
    return m_klineWindow->scrollToLeft(1);
}

bool KQKlineItemTick::scrollWheelWithDeltaX(double deltaX) {
    if (!m_klineWindow || deltaX == 0) {
        return false;
    }
    // The delta is doubled and cut to whole steps: 1.3 gives 2 steps and 0.4 gives 0.
    const int64_t steps = KLineWindow::truncated(std::fabs(2 * deltaX));
    return deltaX > 0 ? m_klineWindow->scrollToLeft(steps) : m_klineWindow->scrollToRight(steps);
}

bool KQKlineItemTick::magnifyWithDeltaZ(double deltaZ) {
    if (!m_klineWindow || deltaZ == 0) {
        return false;
    }
    // Only the sign of deltaZ counts; its size does not change the rate.
    return deltaZ > 0 ? m_klineWindow->zoomInWithRate(2) : m_klineWindow->zoomOutWithRate(2);
}

void KQKlineItemTick::viewFrameChanged(const ChartRect& /*frame*/) {
    if (m_klineWindow) {
        // The width must be worked out as in calculateData(), where the window is created, or the
        // first resize would change the usable width by the margin.
        m_klineWindow->updateFrameWithWidth(static_cast<float>(m_width() - kWindowMargin));
    }
}

// --- Look-ups

std::optional<int64_t> KQKlineItemTick::indexWithX(double x) const {
    const double w = stepWidth();
    if (w <= 0) {
        return std::nullopt;
    }
    // A slot owns its right edge but not its left one. With slots 4 wide, an offset of 9 gives
    // ceil(2.25) − 1 = 2, an offset of 8 gives 1, and an offset of 0 gives −1, which is no slot.
    const int64_t index = KLineWindow::truncated(std::ceil((x - m_ux()) / w)) - 1;
    if (index < 0 || index >= static_cast<int64_t>(m_currentCount)) {
        return std::nullopt;
    }
    return index;
}

// On a scale from 100 to 110, a price of 105 lands halfway down the upper pane. Equal ends divide
// by 0 and give a y that is not finite, which drawPriceLine() checks for.
double KQKlineItemTick::yOfPrice(float price) const {
    return m_uy() + (static_cast<double>(m_maxPrice) - price) / (static_cast<double>(m_maxPrice) - m_minPrice) *
                        m_uheight();
}

// The narrower the slots, the more of them lie between two labels: at width 1 labels are 50 points
// apart, at width 4 they are 80 apart.
int64_t KQKlineItemTick::labelInterval(double stepWidth) {
    if (stepWidth < 1.5) {
        return 50;
    }
    if (stepWidth < 3) {
        return 40;
    }
    if (stepWidth < 4) {
        return 30;
    }
    return 20;
}

// --- Drawing

bool KQKlineItemTick::calculateData() {
    // Clearing the range first means that a failed calculation leaves no visible ticks for drawing
    // or indexWithX().
    m_currentFirst = 0;
    m_currentCount = 0;
    if (!m_tickData || m_tickData->empty()) {
        return false;
    }
    const auto total = static_cast<int64_t>(m_tickData->size());
    if (!m_klineWindow) {
        m_klineWindow = std::make_shared<KLineWindow>(total, static_cast<float>(m_width() - kWindowMargin),
                                                      KLineWindow::kKindTicks);
    }
    const int64_t left = m_klineWindow->leftCursor();
    const int64_t amount = m_klineWindow->amount();
    // A window that does not fit the ticks is refused, not clipped; the look-ups of visible ticks
    // below rely on this.
    if (left < 0 || amount < 0 || left + amount > total) {
        return false;
    }
    m_currentFirst = static_cast<size_t>(left);
    m_currentCount = static_cast<size_t>(amount);
    // The overlay needs the new range before caculate() runs further down.
    if (m_klineZB) {
        handToIndicator(*m_klineZB);
    }
    for (auto& indicator : m_JSZBObjs) {
        handToIndicator(*indicator);
    }
    float low = kNoLow;
    float high = 0;
    for (size_t k = 0; k < m_currentCount; ++k) {
        const ItemTradeTick& tick = visible(k);
        low = std::min(low, tick.price());
        high = std::max({high, tick.price(), tick.avg()});
    }
    m_minPrice = low == kNoLow ? 0 : low;
    m_maxPrice = high;
    float zbHigh = -1;
    float zbLow = kNoLow;
    if (m_klineZB && m_klineZB->caculate()) {
        zbHigh = m_klineZB->getHighestValue();
        zbLow = m_klineZB->getLowestValue();
        // An overlay answers 0 for no bound. Taken literally, that would pull the bottom of the
        // scale to 0, so it is swapped for a value that loses against real prices in max and min.
        zbHigh = zbHigh == 0 ? -1 : zbHigh;
        zbLow = zbLow == 0 ? kNoLow : zbLow;
    }
    // NaN is sorted out by hand because the result of std::max and std::min with NaN depends on
    // the order of the arguments. If one side is NaN the other is taken.
    m_maxPrice = std::isnan(m_maxPrice) ? zbHigh : std::isnan(zbHigh) ? m_maxPrice : std::max(m_maxPrice, zbHigh);
    m_minPrice = std::isnan(m_minPrice) ? zbLow : std::isnan(zbLow) ? m_minPrice : std::min(m_minPrice, zbLow);
    // Turns a margin in points into a price distance at the present scale. If all values are 20
    // the margin is 0, so a tenth of the price is used and the scale becomes 18 to 22, which keeps
    // yOfPrice() from dividing by 0.
    float pad = static_cast<float>((m_maxPrice - m_minPrice) / m_uheight() * kScaleMargin);
    if (pad >= -kFlatRange && pad <= kFlatRange) {
        pad = m_maxPrice * 0.1f;
    }
    m_maxPrice += pad;
    m_minPrice -= pad;
    // The overlay gets the scale after padding, so its line and the price line share the same
    // mapping.
    if (m_klineZB) {
        m_klineZB->setHighestKline(m_maxPrice);
        m_klineZB->setLowestKline(m_minPrice);
    }
    return std::isfinite(m_maxPrice) && std::isfinite(m_minPrice);
}

void KQKlineItemTick::drawHorizontalSeperatorLine(ChartCanvas& canvas) {
    const double s = rowStep();
    std::vector<ChartPoint> lines;
    const double bottom = m_umaxY();
    // Grid lines are counted down from the top, and one within 5 points of the bottom edge is left
    // out.
    for (double y = m_uy() + s; y < bottom - 5; y += s) {
        lines.push_back({m_ux(), y});
        lines.push_back({m_ux() + m_uwidth(), y});
    }
    if (shouldDrawDotline()) {
        // The lower area is counted upwards from its bottom instead.
        for (double y = m_dmaxY() - s; y > m_dy(); y -= s) {
            lines.push_back({m_dx(), y});
            lines.push_back({m_dx() + m_dwidth(), y});
        }
    }
    canvas.strokeSegments(lines, ThemeColor::colorWithName("kline-frameboard"), 1, kChartGridDash);
}

void KQKlineItemTick::drawHorizontalText(ChartCanvas& canvas) {
    const ThemeColor color = ThemeColor::colorWithName(ThemeColor::kAppColor);
    const std::string top = ReportBase::formatPrice(stockCode(), m_maxPrice);
    const ChartSize topSize = canvas.textSize(top, kChartFontSize);
    // All labels share the left edge worked out from the top label, and it is never below 0.
    const double left = std::max(0.0, m_ux() - topSize.width - kLabelGap);
    canvas.drawText(top, {left, m_uy()}, color, kChartFontSize);
    const double s = rowStep();
    // The price drop for one row: a range of 10 over 200 points with rows of 50 gives 2.5.
    const double step = (static_cast<double>(m_maxPrice) - m_minPrice) * s / m_uheight();
    double price = m_maxPrice;
    for (double y = m_uy() + s; y <= m_umaxY(); y += s) {
        price -= step;
        canvas.drawText(ReportBase::formatPrice(stockCode(), static_cast<float>(price)),
                        {left, y - topSize.height / 2}, color, kChartFontSize);
    }
}

void KQKlineItemTick::drawVerticalText(ChartCanvas& canvas) {
    drawVerticalLabels(canvas);
    drawVerticalGrid(canvas);
}

void KQKlineItemTick::drawVerticalLabels(ChartCanvas& canvas) {
    const double w = stepWidth();
    const auto interval = static_cast<size_t>(labelInterval(w));
    const ThemeColor color = ThemeColor::colorWithName(ThemeColor::kAppColor);
    for (size_t k = 0; k < m_currentCount; k += interval) {
        // Labels are centred on the left edge of their slot, where drawVerticalGrid() puts its
        // line, not on the slot's centre.
        const double x = m_x() + w * static_cast<double>(k);
        const std::string text = FSTimeObject::textOfTime(visible(k).time());
        const ChartSize size = canvas.textSize(text, kChartFontSize);
        canvas.drawText(text, {x - size.width / 2, m_dmaxY() + 3}, color, kChartFontSize);
    }
}

void KQKlineItemTick::drawVerticalGrid(ChartCanvas& canvas) {
    const double w = stepWidth();
    const auto interval = static_cast<size_t>(labelInterval(w));
    std::vector<ChartPoint> lines;
    // Start and interval must stay the same as in drawVerticalLabels(), or lines and times would
    // drift apart.
    for (size_t k = 0; k < m_currentCount; k += interval) {
        const double x = m_x() + w * static_cast<double>(k);
        lines.push_back({x, m_y()});
        lines.push_back({x, m_dmaxY()});
    }
    canvas.strokeSegments(lines, ThemeColor::colorWithName("kline-frameboard"), 1, kTimeDash);
}

void KQKlineItemTick::drawBusinessGraph(ChartCanvas& canvas) {
    drawPriceLine(canvas);
    drawIndicators(canvas);
    // Drawn last so that the marker lies over the price line and the indicators.
    drawNowPrice(canvas);
}

// The part common to both layer keys: size, pane split, mode and insets. Without bounds or a
// window there is no key at all.
std::optional<std::vector<double>> KQKlineItemTick::frameKey() const {
    const auto& bounds = hostBounds();
    if (!bounds || !m_klineWindow) {
        return std::nullopt;
    }
    const EdgeInsets& insets = edgeInset();
    return std::vector<double>{bounds->width, bounds->height, taiHeightRate(), static_cast<double>(mode()),
                               insets.top,    insets.left,    insets.bottom,   insets.right};
}

void KQKlineItemTick::appendColors(std::vector<double>& key, std::initializer_list<ThemeColor> colors) {
    for (const ThemeColor& color : colors) {
        key.insert(key.end(), {color.red(), color.green(), color.blue(), color.alpha()});
    }
}

std::optional<std::vector<double>> KQKlineItemTick::staticLayerKey() const {
    auto key = frameKey();
    if (!key) {
        return std::nullopt;
    }
    // The generation is needed because replaced ticks can leave the range and count unchanged.
    key->insert(key->end(), {static_cast<double>(m_dataGeneration), static_cast<double>(m_currentFirst),
                             static_cast<double>(m_currentCount), stepWidth()});
    key->insert(key->end(), {m_maxPrice, m_minPrice, m_prevClose, static_cast<double>(m_jszbType),
                             static_cast<double>(m_klineZBType)});
    // Colours are resolved on every pass: a change of skin or of the rise convention draws the layer again.
    appendColors(
        *key,
        {ThemeColor::colorWithName(ThemeColor::kBackground1), ThemeColor::colorWithName("kline-frameboard"),
         ThemeColor::colorWithName("kline-showdata"), ThemeColor::colorWithName(ThemeColor::kAppColor),
         ThemeColor::colorWithName("kline-GrayColor"), riseColor(), fallColor(), pingColor()});
    return key;
}

std::optional<std::vector<double>> KQKlineItemTick::baseLayerKey() const {
    auto key = frameKey();
    if (!key) {
        return std::nullopt;
    }
    // The time axis's lines: one every interval of the visible slots.
    const auto interval = static_cast<size_t>(labelInterval(stepWidth()));
    // The key holds the number of lines, rounded up, instead of the tick count: 101 ticks at an
    // interval of 50 give 3 lines, at slots 0, 50 and 100. More ticks within the same interval
    // leave this entry as it is.
    key->insert(key->end(), {stepWidth(), static_cast<double>((m_currentCount + interval - 1) / interval),
                             static_cast<double>(shouldDrawDotline())});
    appendColors(*key, {ThemeColor::colorWithName(ThemeColor::kBackground1),
                        ThemeColor::colorWithName("kline-frameboard")});
    return key;
}

// Leaves out the newest-price marker, because m_nowPrice is not part of staticLayerKey() and may
// change while that key stays the same.
void KQKlineItemTick::drawKeptGraph(ChartCanvas& canvas) {
    drawPriceLine(canvas);
    drawIndicators(canvas);
}

void KQKlineItemTick::drawPriceLine(ChartCanvas& canvas) {
    const double w = stepWidth();
    std::vector<ChartPoint> path;
    path.reserve(m_currentCount + 3);
    float last = 0;
    float highest = 0;
    for (size_t k = 0; k < m_currentCount; ++k) {
        float price = visible(k).price();
        highest = std::max(highest, price);
        // A price of 0 repeats the last one drawn: prices 0, 5, 0, 6 leave slot 0 empty and draw
        // 5, 5, 6.
        if (price == 0) {
            if (last == 0) {
                continue;  // nothing traded yet: the slot stays empty
            }
            price = last;
        }
        const double x = m_ux() + (static_cast<double>(k) + 0.5) * w;
        const double y = yOfPrice(price);
        // One unusable coordinate gives up the whole line, and nothing has been painted by then.
        if (!finite(x) || !finite(y)) {
            return;
        }
        path.push_back({x, y});
        last = price;
    }
    if (path.empty() || highest == 0) {
        return;
    }
    canvas.strokePolyline(path, lineColor(), 1);
    const ChartPoint end = path.back();
    // The outline is stroked before these points are added, so the closing edges are filled but
    // not drawn as lines. The fill runs one slot beyond the last centre, then down to the bottom
    // and back to the left edge.
    path.push_back({end.x + w, end.y});
    path.push_back({end.x + w, m_umaxY()});
    path.push_back({m_ux(), m_umaxY()});
    canvas.fillPolygonGradient(path, lineColor(), yOfPrice(highest), m_umaxY(), kGradientTopAlpha);
}

void KQKlineItemTick::drawIndicators(ChartCanvas& canvas) {
    if (m_klineZB) {
        // The frame has to be set before draw(), since the overlay places its values by it.
        m_klineZB->setFrame(upFrame());
        m_klineZB->draw(canvas);
    }
    const size_t n = m_JSZBObjs.size();
    if (n == 0) {
        return;
    }
    const double gap = KQKlineBaseJSZB::kTitleRowHeight;
    // The gaps between panes hold the title rows of the lower ones. A height of 218 with two
    // sub-charts leaves 100 for each, the second starting 118 below the first.
    const double pane = (m_dheight() - gap * static_cast<double>(n - 1)) / static_cast<double>(n);
    double y = m_dy();
    for (auto& indicator : m_JSZBObjs) {
        indicator->setFrame({m_dx(), y, m_dwidth(), pane});
        indicator->draw(canvas);
        y += pane + gap;
    }
}

void KQKlineItemTick::drawNowPrice(ChartCanvas& canvas) {
    const double y = yOfPrice(m_nowPrice);
    // Scrolled back, the newest price can lie outside the visible scale, and then box, line and
    // dot are all left out.
    if (std::isnan(y) || y < m_uy() || y > m_umaxY()) {
        return;
    }
    // The box fills the left inset and is centred on the price.
    const ChartRect box{0, y - kNowPriceBox / 2, edgeInset().left, kNowPriceBox};
    canvas.fillRects(std::span(&box, 1), ThemeColor::colorWithName("kline-PriceBackGroundColor"));
    canvas.strokeRects(std::span(&box, 1), ThemeColor::colorWithName("kline-GrayColor"), 1);
    const ThemeColor priceColor = m_nowPrice > m_prevClose   ? riseColor()
                                  : m_nowPrice < m_prevClose ? fallColor()
                                                             : ThemeColor::colorWithName(ThemeColor::kAppColor);
    const std::string text = ReportBase::formatPrice(stockCode(), m_nowPrice);
    const ChartSize size = canvas.textSize(text, kChartFontSize);
    canvas.drawText(text, {(box.width - size.width) / 2, y - size.height / 2}, priceColor, kChartFontSize);
    const double w = stepWidth();
    // Half a slot past the last slot's right edge, which is one slot past its centre, as far as
    // the gradient fill reaches.
    const double endX = m_ux() + w / 2 + w * static_cast<double>(m_currentCount);
    const std::array<ChartPoint, 2> line = {ChartPoint{m_ux(), y}, ChartPoint{endX, y}};
    canvas.strokeSegments(line, ThemeColor::colorWithName("g-appSecondColor"), 1, kNowPriceDash);
    // The dot marks the newest tick only: scrolled back, the line stays but the dot goes.
    if (m_currentCount == 0 || m_currentFirst + m_currentCount != m_tickData->size()) {
        return;
    }
    // The count was tested above, so the subtraction cannot wrap; a side that is neither outer nor
    // inner gets the neutral colour.
    const int16_t side = visible(m_currentCount - 1).inOutFlag();
    const ThemeColor dot = side == ItemTradeTick::kOuter   ? riseColor()
                           : side == ItemTradeTick::kInner ? fallColor()
                                                           : unknownSideColor();
    // A circle of half the diameter stroked as wide as its radius fills the whole disc.
    const double r = kMarkerDiameter / 4;
    // For a diameter of 8, the circle has radius 2 and a stroke of 4, which covers everything from
    // the centre out to 4.
    canvas.strokeEllipse({endX - r, y - r, 2 * r, 2 * r}, dot, kMarkerDiameter / 2);
}

}  // namespace kq
