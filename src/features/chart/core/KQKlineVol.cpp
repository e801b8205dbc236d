/*
 * Scales the visible volumes to the pane's height and paints them as columns over a labelled
 * scale. The largest visible volume is found once per draw and serves both the scale steps and the
 * column heights, so the two agree. Columns are gathered by colour first and filled at the end,
 * one call for each colour. The read-out fetches its volume straight from the series, so it does
 * not depend on an earlier draw.
 */
#include "features/chart/core/KQKlineVol.h"

#include "features/chart/core/ChartStyle.h"
#include "features/chart/core/KLineWindow.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace kq {

double KQKlineVol::getRKMaxVol() const {
    double highest = 0;
    if (!kline_data()) {
        return highest;
    }
    const auto& series = *kline_data();
    // The end is held to the series size, in case the window reaches past the last bar.
    const size_t end = std::min(currentFirst() + currentCount(), series.size());
    for (size_t i = currentFirst(); i < end; ++i) {
        highest = std::max(highest, series.share(i));
    }
    return highest;
}

// A share of 50 against a highest of 200 in a pane 76 points high gives 19 points. The early
// return keeps an all-zero window from dividing by zero.
float KQKlineVol::getHightOfShareWithUnits(double share, float highest) const {
    if (highest == 0) {
        return 0;
    }
    return static_cast<float>(share / static_cast<double>(highest) * h());
}

void KQKlineVol::draw(ChartCanvas& canvas) {
    KQKlineBaseJSZB::draw(canvas);
    const float slot = klineWindow() ? klineWindow()->currentW() : 0;
    const auto highest = static_cast<float>(getRKMaxVol());

    // The scale: the unit left of the bottom corner, then a label every 38 points with a dashed line.
    const ThemeColor gray = ThemeColor::colorWithName("kline-GrayColor");
    const std::string unit = LocalizedString("股");
    const ChartSize unitSize = canvas.textSize(unit, kChartFontSize);
    canvas.drawText(unit, {x() - unitSize.width - 5, y() + h() - unitSize.height}, gray, kChartFontSize);
    std::vector<ChartPoint> dashes;
    const float valueStep = highest * static_cast<float>(kScaleStep) / static_cast<float>(h());
    float value = 0;
    // With a height of 114 and a highest of 3000 the labels read 1000, 2000 and 3000 from the
    // bottom up. The last sits on the pane's top edge, where the label is still drawn but the
    // dashed line, which must lie more than 5 points below the edge, is not.
    for (double level = y() + h() - kScaleStep; level > y() - 9; level -= kScaleStep) {
        value += valueStep;
        const std::string label = ReportBase::ZXG_alloc_bigFloatPrecision_2(value);
        const ChartSize size = canvas.textSize(label, kChartFontSize);
        canvas.drawText(label, {std::max(0.0, x() - size.width - 5), level - size.height / 2}, gray,
                        kChartFontSize);
        if (level > y() + 5) {
            dashes.push_back({x(), level});
            dashes.push_back({x() + w(), level});
        }
    }
    static constexpr std::array<double, 2> kDash = {2, 3};
    if (!dashes.empty()) {
        canvas.strokeSegments(dashes, ThemeColor::colorWithName("kline-frameboard"), 1, kDash);
    }

    // Columns, batched by colour.
    if (!kline_data()) {
        return;
    }
    const auto& series = *kline_data();
    std::vector<std::pair<ThemeColor, std::vector<ChartRect>>> batches;
    // One draw yields at most three colours, so a linear search through the batches is enough.
    const auto add = [&batches](const ThemeColor& color, const ChartRect& column) {
        for (auto& [batchColor, columns] : batches) {
            if (batchColor == color) {
                columns.push_back(column);
                return;
            }
        }
        batches.push_back({color, {column}});
    };
    const size_t end = std::min(currentFirst() + currentCount(), series.size());
    for (size_t i = currentFirst(); i < end; ++i) {
        const size_t position = i - currentFirst();
        const double slotLeft = x() + static_cast<double>(slot * static_cast<float>(position));
        const float height = getHightOfShareWithUnits(series.share(i), highest);
        const double top = y() + h() - height;
        if (isFS() == KLineWindow::kKindBars) {
            add(series.close(i) >= series.open(i) ? riseColor() : fallColor(),
                {slotLeft, top, static_cast<double>(slot - 2), height});
            continue;
        }
        // Time-sharing and ticks: a hairline per point, at the slot's right end or in its middle.
        const double width = std::min(static_cast<double>(slot), 1.0);
        if (isFS() == KLineWindow::kKindTimeSharing) {
            // The first visible point is compared with the previous close, which also keeps i - 1
            // from going below 0 at the start of the series.
            const float reference = i == currentFirst() ? prevClose() : series.close(i - 1);
            // In a slot of 5 points the hairline starts 4 points in; in a slot of 1 or less it
            // starts at the slot's left edge.
            add(handleFSReadGreen(series.close(i), reference),
                {slot > 1 ? slotLeft + static_cast<double>(slot - 1) : slotLeft, top, width, height});
        } else {
            const int16_t direction = series.direction(i);
            // The sign is reversed for the colour lookup: direction -1 passes 1, direction 1
            // passes -1 and other values pass 0.
            add(ThemeColor::colorWithValue(direction == -1  ? 1.0f
                                           : direction == 1 ? -1.0f
                                                            : 0.0f),
                {slotLeft + (static_cast<double>(slot) - width) / 2, top, width, height});
        }
    }
    // Smoothing would blur the edges of columns a point or less wide. It is turned back on
    // afterwards because later drawing shares the canvas.
    canvas.setAntialiasing(false);
    for (const auto& [color, columns] : batches) {
        canvas.fillRects(columns, color);
    }
    canvas.setAntialiasing(true);
}

ThemeColor KQKlineVol::handleFSReadGreen(float price, float reference) {
    if (price > reference) {
        return riseColor();
    }
    if (price < reference) {
        return fallColor();
    }
    return ThemeColor::fromRGB(102, 102, 102);
}

void KQKlineVol::mouseMoveAtIndex(ChartCanvas& canvas, int64_t index) {
    KQKlineBaseJSZB::mouseMoveAtIndex(canvas, index);
    const auto count = static_cast<int64_t>(currentCount());
    // In an empty window an index of -1 gives position -1, which the next test rejects.
    const int64_t position = index == -1 ? count - 1 : index;
    if (position < 0 || position >= count || !kline_data()) {
        return;
    }
    const double share = kline_data()->share(currentFirst() + static_cast<size_t>(position));
    canvas.drawText("VOL:" + ReportBase::ZXG_alloc_bigFloatPrecision_2(share),
                    {x() + 8, y() - kTitleRowHeight}, ThemeColor::colorWithName("g-appColor"),
                    kChartFontSize);
}

}  // namespace kq
