// The candlestick item's marks on the price pane: ex-rights events under their bars, and on the day chart the
// server's trading signals around their candles.
#include "features/chart/core/KlineItemKline.h"

#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/THongKongPowerClass.h"
#include "marketdata/model/records/VQPowerDataClass.h"
#include "platform/Bundle.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace kq {

namespace {

// The signal colours are fixed: a turn to short is green and a turn to long red whatever the user's rise and
// fall colours are.
ThemeColor signalColor(bool isShort) {
    return isShort ? ThemeColor::fromRGB(7, 170, 63) : ThemeColor::fromRGB(244, 69, 69);
}

// Takes either case, but only a one-letter type; an empty or longer text counts as a long signal.
// The cast matters because toupper is undefined for negative char values.
bool isShortSignal(const TradingSignalInList& signal) {
    return signal.m_type.size() == 1 && std::toupper(static_cast<unsigned char>(signal.m_type[0])) == 'S';
}

// On a standard-density screen marks sit on whole points, widened outwards.
ChartRect integral(const ChartRect& rect, ChartCanvas& canvas) {
    if (canvas.backingScaleFactor() > 1) {
        return rect;
    }
    // The width is measured from the floored left edge, so the right edge lands on a whole point
    // too: x 10.4 with width 12 ends at 22.4 and becomes 10 to 23, width 13.
    const double x = std::floor(rect.x);
    const double y = std::floor(rect.y);
    return {x, y, std::ceil(rect.maxX()) - x, std::ceil(rect.maxY()) - y};
}

}  // namespace

// The answer counts from m_currentFirst, not from the start of the series. It is the first visible
// bar on or after the date whose predecessor lies before it: with bars of 20240105 and 20240108,
// an event of 20240106 gives 1. The result 0 also covers a date for which no such pair exists, so
// callers filter by the visible range first.
int32_t KlineItemKline::indexOfPowerData(int32_t date) const {
    for (size_t i = 1; i < m_currentCount; ++i) {
        const size_t bar = m_currentFirst + i;
        if (m_klineData->date(bar - 1) < date && m_klineData->date(bar) >= date) {
            return static_cast<int32_t>(i);
        }
    }
    return 0;
}

// Centres the icon on its bar. The centre lies (w - 2) / 2 into the slot, so with w = 10 and j = 3
// it is 34 points right of m_x().
ChartRect KlineItemKline::fuquanIconFrame(int32_t date, ChartCanvas& canvas) const {
    const double w = m_klineWindow->currentW();
    const double j = indexOfPowerData(date);
    const ChartRect frame{m_x() + w * j + (w - 2) / 2 - kFuquanIconSize / 2, m_umaxY() - kFuquanIconLift,
                          kFuquanIconSize, kFuquanIconSize};
    return integral(frame, canvas);
}

// Draws the icons and rebuilds m_fuquanFrameArray, the list that mouseMove and mouseDown test the
// pointer against, so what is drawn and what answers the pointer come from the same frames.
void KlineItemKline::drawPowerData(ChartCanvas& canvas) {
    if (m_currentCount == 0 || !m_klineWindow) {
        return;
    }
    const int32_t first = m_klineData->date(m_currentFirst);
    const int32_t last = m_klineData->date(m_currentFirst + m_currentCount - 1);
    std::vector<FuquanIconFrameObject> frames;
    for (size_t k = 0; k < m_powerData.size(); ++k) {
        const auto& record = m_powerData[k];
        // Both ends of the range are included. Without this filter an event outside the view would
        // get index 0 and be drawn under the first visible bar.
        if (!record || record->m_time < first || record->m_time > last) {
            continue;
        }
        FuquanIconFrameObject mark(stockCode(), fuquanIconFrame(record->m_time, canvas));
        canvas.drawImage("k_dl", mark.frameValue());
        mark.setPowerData(record);
        // The index is the place in the whole m_powerData, not in frames: if records 0 and 1 lie
        // before the view, the first mark drawn carries 2. A click passes it on to the table.
        mark.setIndex(static_cast<int64_t>(k));
        frames.push_back(std::move(mark));
    }
    // Replaces the list even when no event is in view, so marks that were scrolled away stop
    // answering the pointer.
    m_fuquanFrameArray = std::move(frames);
}

// Works as drawPowerData does, on records dated by todt. Both fill the same m_fuquanFrameArray, so
// the one called last decides which marks the pointer finds.
void KlineItemKline::drawHKPowerData(ChartCanvas& canvas) {
    if (m_currentCount == 0 || !m_klineWindow) {
        return;
    }
    const int64_t first = m_klineData->date(m_currentFirst);
    const int64_t last = m_klineData->date(m_currentFirst + m_currentCount - 1);
    std::vector<FuquanIconFrameObject> frames;
    for (size_t k = 0; k < m_hkPowerData.size(); ++k) {
        const auto& record = m_hkPowerData[k];
        if (!record || record->todt < first || record->todt > last) {
            continue;
        }
        // The narrowing loses nothing: the range test above has already bounded todt by two bar
        // dates.
        FuquanIconFrameObject mark(stockCode(), fuquanIconFrame(static_cast<int32_t>(record->todt), canvas));
        canvas.drawImage("k_dl", mark.frameValue());
        mark.setHkPowerData(record);
        mark.setIndex(static_cast<int64_t>(k));
        frames.push_back(std::move(mark));
    }
    m_fuquanFrameArray = std::move(frames);
}

// x, y, w and h are the candle's rectangle. Without trend data, or without a signal on the bar's
// date, nothing is drawn.
void KlineItemKline::drawTradingSignalWithKlineUnits(ChartCanvas& canvas, size_t bar, float x, float y,
                                                     float w, float h) {
    if (type() != 1 || !m_trendDic) {
        return;
    }
    const int32_t date = m_klineData->date(bar);
    const TradingSignalInList* signal = m_trendDic->signalOfDate(date);
    if (!signal) {
        return;
    }
    // The ring is 3 wider than the candle and starts 1.5 to its left, so both share one centre:
    // for w = 7 the ring is 10 across, centred at x + 3.5.
    const double ring = static_cast<double>(w) + 3;
    const double cy = static_cast<double>(y) + static_cast<double>(h) / 2;
    canvas.strokeEllipse({static_cast<double>(x) - 1.5, cy - ring / 2, ring, ring},
                         ThemeColor::colorWithName("kline-trendQuan"), 0.5);
    drawTurnoverSign(canvas, *signal, m_trendDic->isLast(date),
                     static_cast<double>(x) + static_cast<double>(w) / 2, cy, ring);
}

// Text that holds no number parses as 0. The tip bubble shows the parsed price without this
// conversion, so the two can differ on an adjusted chart.
double KlineItemKline::signalPriceOnChart(const TradingSignalInList& signal) const {
    // The disc stands beside the bars, so its price is on their scale: an adjusted chart's.
    const double traded = std::strtod(signal.m_price.c_str(), nullptr);
    return m_priceOnChart ? m_priceOnChart(static_cast<int32_t>(signal.m_date), traded) : traded;
}

void KlineItemKline::drawTurnoverSign(ChartCanvas& canvas, const TradingSignalInList& signal, bool latest,
                                      double cx, double cy, double ringWidth) {
    const double r = ringWidth / 2;
    // A ring in the lower half of the pane gets its mark above it, one in the upper half below it.
    const double threshold = m_umaxY() / 2 - 1;
    const bool isShort = isShortSignal(signal);
    const ThemeColor color = signalColor(isShort);
    double centreX = cx;
    // Keeps the whole disc between coordinate 0 and m_maxX(). Only centreX moves; the ring's own
    // centre cx stays.
    if (centreX + kSignalDisc / 2 > m_maxX()) {
        centreX = m_maxX() - kSignalDisc / 2;
    } else if (centreX < kSignalDisc / 2) {
        centreX = kSignalDisc / 2;
    }
    const bool above = cy >= threshold;
    // One end stays on the ring at cx and the other goes to centreX, so the line slants when the
    // disc was pulled in from an edge.
    const std::array<ChartPoint, 2> line =
        above ? std::array<ChartPoint, 2>{{{centreX, cy - r - kSignalLine}, {cx, cy - r}}}
              : std::array<ChartPoint, 2>{{{cx, cy + r}, {centreX, cy + r + kSignalLine}}};
    canvas.strokeSegments(line, color, 1);
    // The latest signal gets a disc with word and price in place of the icon, and its rectangle is
    // kept because mouseMove tests it for the trend tip.
    if (latest) {
        const double top = above ? cy - r - kSignalLine - kSignalDisc : cy + r + kSignalLine;
        m_turnoverSignRect = {centreX - kSignalDisc / 2, top, kSignalDisc, kSignalDisc};
        canvas.fillEllipse(m_turnoverSignRect, color);
        const ThemeColor white(1, 1, 1, 1);
        const std::string word = LocalizedString(isShort ? "转空" : "转多");
        canvas.drawText(word, {m_turnoverSignRect.x + 9, top + 5}, white, kSignalFontSize);
        const std::string price = ReportBase::formatPrice(stockCode(), signalPriceOnChart(signal));
        const ChartSize priceSize = canvas.textSize(price, kSignalFontSize);
        // The price varies in length, so it is measured and centred, while the word above it has a
        // fixed inset.
        canvas.drawText(price, {centreX - priceSize.width / 2, top + 15}, white, kSignalFontSize);
        return;
    }
    // The icon stays over the ring even when the line's far end was pulled in from an edge.
    const ChartRect icon =
        above ? ChartRect{cx - kSignalIcon / 2, cy - r - kSignalLine - kSignalIcon, kSignalIcon, kSignalIcon}
              : ChartRect{cx - kSignalIcon / 2, cy + r + kSignalLine, kSignalIcon, kSignalIcon};
    canvas.drawImage(isShort ? "kong" : "duo", integral(icon, canvas));
}

}  // namespace kq
