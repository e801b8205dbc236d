/*
 * Turns a day's minute points into a time-sharing chart: a price line with a shaded fill, an
 * average line, volume bars, axis texts and a read-out at the pointer. The setters store their
 * input and mark the item dirty; calculateData() then works out the value range that the drawing
 * methods map to pixels, so it has to succeed before the graph is drawn. Horizontal positions come
 * from the sessions in the time object, vertical ones from that range. The runs of points are
 * computed apart from their painting, and the keys and changedSpan() tell a host how much of an
 * earlier pass still holds.
 */
#include "features/chart/core/KlineItemFS.h"

#include "features/chart/core/ChartStyle.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kq {

namespace {

constexpr std::array<double, 2> kSeparatorDash = {3, 2};
constexpr double kLabelGap = 4;
constexpr double kGradientTopAlpha = 0.2;
// Serves two tests: a price range this small counts as flat, and a padding this small is replaced
// by a tenth of the price.
constexpr float kFlatDay = 0.0001f;

std::string percentText(double value) {
    // A day without a previous close or a price has no per cent to show: 0 over 0 is no "-nan%".
    if (!std::isfinite(value)) return "--";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", value);
    return text;
}

bool finite(double value) {
    return std::isfinite(value);
}

// Appends a vertex to a line, folding the vertices that fall in one pixel column into the column's first,
// highest, lowest and last: the stroke looks the same, and a day of minutes on a narrow pane costs the
// rasteriser a few vertices a column instead of every minute.
class ColumnFolder {
public:
    // Writes into the caller's vector, which must outlive the folder. The last column stays inside
    // the folder until the caller runs flush(); without that call the end of the line is missing.
    explicit ColumnFolder(std::vector<ChartPoint>& path) : m_path(path) {}

    void add(ChartPoint point) {
        const double column = std::floor(point.x);
        // The count is tested first because m_column starts at 0: a first point at x 0.4 would
        // otherwise be merged into a column that holds nothing yet.
        if (m_count > 0 && column == m_column) {
            // y grows downwards, so the smallest y is the highest point on screen.
            if (point.y < m_top.y) {
                m_top = point;
            }
            if (point.y > m_bottom.y) {
                m_bottom = point;
            }
            m_last = point;
            ++m_count;
            return;
        }
        flush();
        m_column = column;
        // A new column starts with all four marks on its first point. If the y values 50, 20, 80
        // and 60 then fall in this column, flush() writes them all; a hundred values between 20
        // and 80 would still give at most four vertices.
        m_first = m_top = m_bottom = m_last = point;
        m_count = 1;
    }

    void flush() {
        if (m_count == 0) {
            return;
        }
        m_path.push_back(m_first);
        if (m_count > 1) {
            // Extremes in the order they came, so the stroke keeps its direction.
            const bool topFirst = m_top.x <= m_bottom.x;
            for (const ChartPoint& p : {topFirst ? m_top : m_bottom, topFirst ? m_bottom : m_top, m_last}) {
                // One point can be first, highest and last at once, so a vertex equal to the one
                // just written is skipped.
                if (p.x != m_path.back().x || p.y != m_path.back().y) {
                    m_path.push_back(p);
                }
            }
        }
        // An empty count makes a second flush() do nothing.
        m_count = 0;
    }

private:
    std::vector<ChartPoint>& m_path;
    double m_column = 0;
    ChartPoint m_first, m_top, m_bottom, m_last;
    size_t m_count = 0;
};

}  // namespace

KlineItemFS::KlineItemFS(std::string stockCode, int32_t mode) : KlineItem(std::move(stockCode), mode) {}

ThemeColor KlineItemFS::priceLineColor() {
    return ThemeColor::fromRGB(48, 143, 255);
}

ThemeColor KlineItemFS::avgLineColor() {
    return ThemeColor::fromRGB(253, 156, 51);
}

ThemeColor KlineItemFS::equalColor() {
    return ThemeColor::fromRGB(102, 102, 102);
}

// A null or empty list is ignored and the earlier points stay on the chart; cleanContext() is what
// removes them. The points are shared and const, so the methods that fill gaps work on a copy.
void KlineItemFS::setFsData(std::shared_ptr<const Points> points) {
    if (!points || points->empty()) {
        return;
    }
    m_fsData = std::move(points);
    m_dirty = true;
}

void KlineItemFS::setOpenCloseTime(FSTimeObject::SessionList sessions) {
    m_timeObject.setTsArr(std::move(sessions));
    m_dirty = true;
}

void KlineItemFS::setSymmetricFigure(bool symmetric) {
    m_symmetricFigure = symmetric;
    m_dirty = true;
}

// Bits from kJszbLimit upwards are cut off. The lower pane grows with the number of chosen
// indicators: none gives 0.2 of the height, one 0.3, two 0.4. That changes the height of the price
// pane, from which the padding of the range is worked out, so the range has to be calculated
// again.
void KlineItemFS::setJszbType(int64_t mask) {
    m_jszbType = mask & (kJszbLimit - 1);
    setTaiHeightRate(0.2 + 0.1 * jszbCount());
    m_dirty = true;
}

int32_t KlineItemFS::jszbCount() const {
    return std::popcount(static_cast<uint64_t>(m_jszbType));
}

// Does the work only when a setter has marked the item dirty. A failed calculation leaves it
// dirty, so the next pass tries again instead of drawing with a useless range.
bool KlineItemFS::calculateData() {
    if (!hasPoints()) {
        return false;
    }
    if (!m_dirty) {
        return true;
    }
    m_dirty = !calculateFS();
    return !m_dirty;
}

bool KlineItemFS::calculateFS() {
    // Asked before anything is calculated. The false result keeps the item dirty, so the question,
    // and in full mode the prompt, comes again at each pass until the data is no longer withheld.
    if (m_withheld && m_withheld()) {
        if (mode() == kModeFull && m_withheldPrompt) {
            m_withheldPrompt();
        }
        return false;
    }
    if (m_symmetricFigure) {
        calculateMaxAndMinValue1();
    } else {
        calculateMaxAndMinValue();
    }
    // Has to follow the range calculation, because it widens the two values in place; both
    // variants set them afresh first, so the padding does not add up over several passes.
    checkHighestAndLowestPrice();
    // A price pane of height zero makes the padding infinite, for example; such a range is refused
    // here.
    return finite(m_maxValue) && finite(m_minValue);
}

// The average takes part as well as the price, so the range has room for both lines. The caller
// passes the starting values, 0 and the largest float, which any ordinary price replaces.
std::pair<float, float> KlineItemFS::highAndLow(const Points& points, float high, float low) {
    for (const auto& point : points) {
        low = std::min({low, point.price(), point.avg()});
        high = std::max({high, point.price(), point.avg()});
    }
    return {high, low};
}

// Zero means that no minute had any volume. Callers test for it before they draw bars or a scale,
// since both divide by or count up to this value.
double KlineItemFS::maxVolume(const Points& points) {
    double highest = 0;
    for (const auto& point : points) {
        highest = std::max(highest, static_cast<double>(point.volume()));
    }
    return highest;
}

void KlineItemFS::calculateMaxAndMinValue() {
    const auto [high, low] = highAndLow(*m_fsData, 0, std::numeric_limits<float>::max());
    m_maxValue = high;
    m_minValue = low == std::numeric_limits<float>::max() ? 0 : low;
    if (std::fabs(m_maxValue - m_minValue) <= kFlatDay) {
        // A flat day: open the range towards the previous close by a tenth of the price, but no farther than
        // the close. Past it the pane would be empty beyond the close line, and a day trading a tick under
        // its close would lie on the pane's edge under the close line with no label of its own.
        const float tenth = m_maxValue * 0.1f;
        // A day flat at 10 with a close of 9.8 gets the range 9.8 to 10, as the close is nearer
        // than the tenth; with a close of 5 it gets 9 to 10. When price and close are equal
        // neither branch applies, and checkHighestAndLowestPrice() opens the range to 9 and 11.
        if (m_maxValue > m_prevClose) {
            m_minValue = std::max(m_minValue - tenth, m_prevClose);
        } else if (m_maxValue < m_prevClose) {
            m_maxValue = std::min(m_maxValue + tenth, m_prevClose);
        }
    }
}

// Builds a range with the previous close in the middle, as wide on both sides as the farther of
// the two extremes. With a close of 10, a high of 10.5 and a low of 9.8 the distances are 0.5 and
// 0.2, so the range is 9.5 to 10.5.
void KlineItemFS::calculateMaxAndMinValue1() {
    auto [high, low] = highAndLow(*m_fsData, 0, std::numeric_limits<float>::max());
    if (high == 0) {
        high = m_prevClose * 1.1f;
    }
    if (low == std::numeric_limits<float>::max()) {
        low = m_prevClose * 0.9f;
    }
    // Without a previous close there is nothing to centre on, so the plain range is kept, opened
    // by a tenth each way if it is flat.
    if (m_prevClose <= 0) {
        if (high == low) {
            high *= 1.1f;
            low *= 0.9f;
        }
        m_maxValue = high;
        m_minValue = low;
        return;
    }
    const float up = std::fabs(m_prevClose - high);
    const float down = std::fabs(m_prevClose - low);
    if (up > down) {
        m_maxValue = m_prevClose + up;
        m_minValue = m_prevClose - up;
    } else if (up == 0 && down == 0) {
        m_maxValue = m_prevClose * 1.1f;
        m_minValue = m_prevClose * 0.9f;
    } else {
        m_maxValue = m_prevClose + down;
        m_minValue = m_prevClose - down;
    }
}

void KlineItemFS::checkHighestAndLowestPrice() {
    // Converts kMarginPoints of pane height into a price: a range of 2 over 200 points makes 0.01
    // a point, times the margin. Adding it at both ends keeps the lines off the pane's edges.
    float pad = static_cast<float>((m_maxValue - m_minValue) / m_uheight() * kMarginPoints);
    if (std::fabs(pad) <= kFlatDay) {
        pad = m_maxValue * 0.1f;
    }
    m_maxValue += pad;
    m_minValue -= pad;
}

// The width of one trading minute: 480 points for 240 minutes make 2. A total of zero gives no
// finite step, which is why positions built on it are tested with finite() before use.
double KlineItemFS::unit() const {
    return m_uwidth() / m_timeObject.totalMinuts();
}

// Places a time by its trading minute and not by the clock, so a break between sessions takes up
// no width. Labels, lines, bars and the marker agree only as long as they share this axis.
float KlineItemFS::getXPositonByTime(int32_t time) const {
    const int32_t axisTime = m_timeObject.axisTimeOfTime(time);
    const int32_t index = m_timeObject.indexOfTime(axisTime);
    // The sum is a minute on an axis of totalMinuts() minutes. The clamp below also holds times
    // after the close at the right edge.
    int32_t minute =
        m_timeObject.startMinutsOfIndex(index) + m_timeObject.getTotalMinutsToBegainTime(axisTime);
    // A time before the open (an auction print) would land left of the pane.
    minute = std::clamp(minute, 0, std::max(0, m_timeObject.totalMinuts()));
    return static_cast<float>(m_ux() + unit() * minute);
}

std::optional<VQMinutesData> KlineItemFS::getShowDataWithX(float x) const {
    // Each minute owns the stretch up to and including its right end. With the pane at 62 and 2
    // points a minute, x 67 gives ceil(2.5) - 1 = 2 and x 66 gives 2 - 1 = 1, while the left edge
    // itself gives -1 and so no minute.
    const double column = std::ceil((x - m_ux()) / unit()) - 1;
    // Has to come before the cast below, as converting a non-finite value to an integer is
    // undefined.
    if (!finite(column) || column < 0) {
        return std::nullopt;
    }
    return getOL_UnitWithTime(m_timeObject.convertTotalMinutsToTime(static_cast<int32_t>(column)));
}

// Expects an axis time and answers only for a minute that has a point of its own. Price and
// average are filled in from earlier minutes, so prices 10.1, 0, 0 read 10.1 at the third, while
// volume and time stay those of the point found.
std::optional<VQMinutesData> KlineItemFS::getOL_UnitWithTime(int32_t time) const {
    const int64_t index = indexOfTime(time);
    if (index == kNotFound) {
        return std::nullopt;
    }
    // The read-out shows what the line shows: carried forward over zeros.
    float price = 0;
    float avg = 0;
    for (int64_t i = 0; i <= index; ++i) {
        const auto& point = (*m_fsData)[static_cast<size_t>(i)];
        price = point.price() != 0 ? point.price() : price;
        avg = point.avg() != 0 ? point.avg() : avg;
    }
    VQMinutesData found = (*m_fsData)[static_cast<size_t>(index)];
    found.setPrice(price);
    found.setAvg(avg);
    return found;
}

// Zero stands for no time. Point times are converted to axis times before they are compared, so a
// raw clock time passed in may not match. With duplicates the first point wins.
int64_t KlineItemFS::indexOfTime(int32_t time) const {
    if (!m_fsData || time == 0) {
        return kNotFound;
    }
    for (size_t i = 0; i < m_fsData->size(); ++i) {
        if (m_timeObject.axisTimeOfTime((*m_fsData)[i].time()) == time) {
            return static_cast<int64_t>(i);
        }
    }
    return kNotFound;
}

std::vector<DateAndLocationObject> KlineItemFS::getTimeAndLocation(ChartCanvas& canvas) const {
    return mode() == kModeSmall ? getTimeAndLocation2(canvas) : getTimeAndLocation1(canvas);
}

std::vector<DateAndLocationObject> KlineItemFS::getTimeAndLocation1(ChartCanvas& canvas) const {
    std::vector<DateAndLocationObject> labels;
    const int32_t count = static_cast<int32_t>(m_timeObject.tsArr().size());
    if (count == 0) {
        return labels;
    }
    const double step = unit();
    double last = 0;
    double start = m_ux();
    // Places a label only if it is farther from the last placed one than its own width plus the
    // gap: a text 30 wide needs more than 34 points. A label that does not fit is dropped and
    // leaves the last position as it was, so the next one is measured from the same place.
    const auto place = [&](std::string text, double x) {
        const double width = canvas.textSize(text, kChartFontSize).width;
        if (x - last > width + kLabelGap) {
            labels.push_back(DateAndLocationObject::objectWithDate(std::move(text), static_cast<float>(x)));
            last = x;
        }
    };
    // The opening time goes in untested, so it is present whenever there is a session.
    labels.push_back(DateAndLocationObject::objectWithDate(m_timeObject.getStrTimeWithIndex(0, true),
                                                           static_cast<float>(start)));
    last = start;
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) {
            // Moves on by the minutes of the session just ended. Its closing time is offered at
            // that place before the half-hour marks of the next session, and so wins the room.
            start += step * m_timeObject.totalMinutsOfIndex(i - 1);
            place(m_timeObject.getStrTimeWithIndex(i - 1, false), start);
        }
        const auto marks = m_timeObject.getString30MinutesTimeOfIndex(i);
        for (size_t j = 0; marks && j < marks->size(); ++j) {
            // The first mark lies 30 minutes into the session, the second 60. A session without
            // marks gives an empty optional, which the loop condition tests before it reads the
            // size.
            place((*marks)[j], start + step * (30.0 * static_cast<double>(j) + 30));
        }
    }
    place(m_timeObject.getStrTimeWithIndex(count - 1, false), m_ux() + m_uwidth());
    return labels;
}

// The small chart's labels: the first open, one joint text of close and next open for each break,
// and the last close. Unlike getTimeAndLocation1() it keeps a label that does not fit and flags it
// hidden, because drawTimeWithContext() still draws the separator at its place.
std::vector<DateAndLocationObject> KlineItemFS::getTimeAndLocation2(ChartCanvas& canvas) const {
    std::vector<DateAndLocationObject> labels;
    const int32_t count = static_cast<int32_t>(m_timeObject.tsArr().size());
    if (count == 0) {
        return labels;
    }
    const double step = unit();
    double start = m_ux();
    double last = start;
    labels.push_back(DateAndLocationObject::objectWithDate(m_timeObject.getStrTimeWithIndex(0, true),
                                                           static_cast<float>(start)));
    const auto add = [&](std::string text, double x) {
        const bool hidden = canvas.textSize(text, kChartFontSize).width >= x - last;
        labels.push_back(
            DateAndLocationObject::objectWithDate(std::move(text), static_cast<float>(x), hidden));
        // Only a shown label moves the last position on, as a hidden one takes up no room.
        if (!hidden) {
            last = x;
        }
    };
    for (int32_t i = 1; i < count; ++i) {
        start += step * m_timeObject.totalMinutsOfIndex(i - 1);
        add(m_timeObject.getStrTimeWithIndex(i - 1, false) + "/" + m_timeObject.getStrTimeWithIndex(i, true),
            start);
    }
    add(m_timeObject.getStrTimeWithIndex(count - 1, false), m_maxX());
    return labels;
}

ThemeColor KlineItemFS::handleFSReadGreen(float value, float reference) const {
    if (value > reference) {
        return riseColor();
    }
    if (value < reference) {
        return fallColor();
    }
    return equalColor();
}

// Moves the stored pointer by one trading minute, so the read-out goes to the neighbouring minute.
// There is no limit at the pane's edge here; drawShowData() shows nothing for an x outside the
// pane. The vertical position is kept.
bool KlineItemFS::moveLeft() {
    const double step = m_uwidth() / m_timeObject.totalMinuts();
    setMousePoint({mousePoint().x - step, mousePoint().y});
    return true;
}

bool KlineItemFS::moveRight() {
    const double step = m_uwidth() / m_timeObject.totalMinuts();
    setMousePoint({mousePoint().x + step, mousePoint().y});
    return true;
}

ThemeColor KlineItemFS::markerGrey() {
    return ThemeColor::fromRGB(160, 160, 160);
}

// Works out where the marker on the latest point belongs and in which colour, without drawing it.
// With no points, or a position that is not finite, the placement comes back as constructed.
KlineItemFS::MarkerPlacement KlineItemFS::markerPlacement() const {
    MarkerPlacement placement;
    if (!hasPoints()) {
        return placement;
    }
    // Filled forward like the line, so a last minute without a price puts the marker at the line's
    // end and not at price 0.
    const Points points = carriedForward(*m_fsData);
    const VQMinutesData& last = points.back();
    const double y = m_uy() + (m_maxValue - last.price()) / (m_maxValue - m_minValue) * m_uheight();
    const double x = getXPositonByTime(last.time());
    if (!finite(y) || !finite(x)) {
        return placement;
    }
    // A last point at the right edge means that the axis is used up, so the marker is hidden.
    if (x >= m_ux() + m_uwidth()) {
        placement.action = MarkerPlacement::Action::Hide;
        return placement;
    }
    placement.color = markerGrey();
    // The colour compares the last price with the one two points before it, hence the need for
    // three points. Prices 10.0, 10.2, 10.1 give the rise colour, since 10.1 is above 10.0; equal
    // prices keep the grey.
    if (points.size() > 2) {
        const float move = last.price() - points[points.size() - 3].price();
        if (move != 0) {
            placement.color = move < 0 ? fallColor() : riseColor();
        }
    }
    placement.action = MarkerPlacement::Action::Place;
    placement.frame = {x - kMarkerSize / 2, y - kMarkerSize / 2, kMarkerSize, kMarkerSize};
    return placement;
}

// Replaces zeros by the last value seen, price and average each on its own: 0, 10, 0, 11 becomes
// 0, 10, 10, 11. Leading zeros stay, as there is nothing to carry yet, and priceRun() and avgRun()
// skip them. The volumes are untouched.
KlineItemFS::Points KlineItemFS::carriedForward(const Points& points) {
    Points carried = points;
    float lastPrice = 0;
    float lastAvg = 0;
    for (auto& point : carried) {
        if (point.price() == 0) {
            point.setPrice(lastPrice);
        }
        if (point.avg() == 0) {
            point.setAvg(lastAvg);
        }
        lastPrice = point.price();
        lastAvg = point.avg();
    }
    return carried;
}

// Adds the range and the close, from which the price and percentage texts are worked out. Without
// host bounds there is no key at all.
std::optional<std::vector<double>> KlineItemFS::staticLayerKey() const {
    auto key = layerKeyBesideScale();
    if (key) {
        key->insert(key->end(), {m_maxValue, m_minValue, m_prevClose});
    }
    return key;
}

std::optional<std::vector<double>> KlineItemFS::layerKeyBesideScale() const {
    const auto& bounds = hostBounds();
    if (!bounds) {
        return std::nullopt;
    }
    std::vector<double> key = {bounds->width, bounds->height, taiHeightRate()};
    key.insert(key.end(), {static_cast<double>(mode()), static_cast<double>(m_jszbType)});
    // The sessions decide where time labels and separators fall, so both ends of each go into the
    // key.
    for (const auto& session : m_timeObject.tsArr()) {
        key.push_back(session.open());
        key.push_back(session.close());
    }
    // Colours are resolved on every pass: a change of skin or of the rise convention draws the layer again.
    for (const ThemeColor& color :
         {ThemeColor::colorWithName(ThemeColor::kBackground1), ThemeColor::colorWithName("kline-frameboard"),
          ThemeColor::colorWithName("kline-showdata"), ThemeColor::colorWithName(ThemeColor::kAppColor),
          ThemeColor::colorWithName("kline-PrecloseColor"), riseColor(), fallColor()}) {
        key.insert(key.end(), {color.red(), color.green(), color.blue(), color.alpha()});
    }
    return key;
}

// The values behind both scales. The highest volume counts only while the volume pane is shown and
// is 0 otherwise, so a growing volume does not change the key when nobody sees it. The condition
// has to match the one in drawScaleMarks().
std::vector<double> KlineItemFS::scaleKey() const {
    const bool volume = hasPoints() && (m_jszbType & kJszbVolume);
    return {m_maxValue, m_minValue, m_prevClose, volume ? maxVolume(*m_fsData) : 0};
}

// Draws the price and volume scales without the time axis or the graph. The raw points serve here,
// since filling forward leaves volumes alone and the highest is the same as in
// drawBusinessGraph().
void KlineItemFS::drawScaleMarks(ChartCanvas& canvas) {
    drawHorizontalTextWithContext(canvas);
    if (hasPoints() && (m_jszbType & kJszbVolume)) {
        const double highest = maxVolume(*m_fsData);
        if (highest > 0) {
            privateDrawJSZB(canvas, LocalizedString("股"), highest);
        }
    }
}

// Finds the horizontal stretch that differs between the points already drawn and the present ones.
// No value means that the stretch cannot be told and everything has to be drawn; a default Span
// means that nothing changed.
std::optional<KlineItemFS::Span> KlineItemFS::changedSpan(const Points& drawn, bool rescaled) const {
    // The lines are a point wide and smoothed, and a fine screen shifts the pass by half a point.
    constexpr double kSmoothing = 3;
    if (!hasPoints() || drawn.empty()) {
        return std::nullopt;
    }
    const Points& now = *m_fsData;
    // Fewer points than before means that some were taken away, which the comparison from the
    // front below does not cover.
    if (now.size() < drawn.size()) {
        return std::nullopt;
    }
    const auto highestPrice = [](const Points& points) {
        float highest = 0;
        for (const auto& point : points) {
            highest = std::max(highest, point.price());
        }
        return highest;
    };
    // The fill closes along the bottom to the pane's left edge and shades down from the highest price.
    const bool replotted = rescaled || highestPrice(now) != highestPrice(drawn) ||
                           ((m_jszbType & kJszbVolume) && maxVolume(now) != maxVolume(drawn));
    // Stops at the first point that differs. If 100 points were drawn and a 101st came, first ends
    // at 100; if the last drawn minute was updated, at 99. After a replot it stays 0.
    size_t first = 0;
    while (!replotted && first < drawn.size() && now[first].time() == drawn[first].time() &&
           now[first].price() == drawn[first].price() && now[first].avg() == drawn[first].avg() &&
           now[first].volume() == drawn[first].volume()) {
        ++first;
    }
    // There are at least as many points now as before, so first can reach this size only if both
    // lists are equal.
    if (first == now.size()) {
        return Span{};
    }
    // The line folds the points of one pixel column: the column of the first change is drawn again whole,
    // and the segment that comes into it.
    const double changed = getXPositonByTime(now[first].time());
    // A replot starts at the pane's left edge and not at the first point, because the fill reaches
    // that far.
    double left = replotted ? std::min(m_ux(), std::floor(changed)) : std::floor(changed);
    if (first > 0) {
        left = std::min(left, static_cast<double>(getXPositonByTime(now[first - 1].time())));
    }
    // The old last point counts too, so that what was drawn there is covered even if the new line
    // ends sooner.
    const double right = std::max({changed, static_cast<double>(getXPositonByTime(now.back().time())),
                                   static_cast<double>(getXPositonByTime(drawn.back().time()))});
    if (!finite(left) || !finite(right)) {
        return std::nullopt;
    }
    // The column's bars widen to whole pixels and may be a point wide.
    return Span{left - kSmoothing, right + 1 + kSmoothing};
}

// Needs no dirty mark: without points calculateData() returns false at once, and setFsData() sets
// the mark when new ones come. The old range stays in the fields until then.
void KlineItemFS::cleanContext() {
    m_fsData.reset();
    update();
}

void KlineItemFS::drawHorizontalSeperatorLine(ChartCanvas& canvas) {
    const double step = rowStep();
    const ThemeColor color = ThemeColor::colorWithName("kline-frameboard");
    std::vector<ChartPoint> lines;
    // Stops 5 points short of the bottom, so that no grid line runs along the pane's edge. The
    // loops here need a rowStep() above zero to end.
    for (double y = m_uy() + step; y < m_uy() + m_uheight() - 5; y += step) {
        lines.push_back({m_ux(), y});
        lines.push_back({m_ux() + m_uwidth(), y});
    }
    if (!lines.empty()) {
        canvas.strokeSegments(lines, color, 1, kChartGridDash);
    }
    if (hasPoints()) {
        return;  // with points the volume pane draws its own scale
    }
    lines.clear();
    // Counted up from the bottom, at the same heights where privateDrawJSZB() puts its values.
    for (double y = m_dy() + m_dheight() - step; y > m_dy(); y -= step) {
        lines.push_back({m_dx(), y});
        lines.push_back({m_dx() + m_dwidth(), y});
    }
    if (!lines.empty()) {
        canvas.strokeSegments(lines, color, 1, kChartGridDash);
    }
}

// Draws the band and over it the legend, each name in the colour of its line. In full mode
// drawShowData() calls the base version instead, which covers this legend with a plain band before
// the values are written.
void KlineItemFS::drawShowDataBackground(ChartCanvas& canvas) {
    KlineItem::drawShowDataBackground(canvas);
    const std::string latest = LocalizedString("最新");
    const std::string average = LocalizedString("均价");
    const ChartSize size = canvas.textSize(latest, kChartFontSize);
    const double y = (kReadOutBand - size.height) / 2;
    canvas.drawText(latest, {8, y}, priceLineColor(), kChartFontSize);
    canvas.drawText(average, {8 + size.width + 8, y}, avgLineColor(), kChartFontSize);
}

void KlineItemFS::drawHorizontalText(ChartCanvas& canvas) {
    drawTimeWithContext(canvas);
    drawHorizontalTextWithContext(canvas);
}

void KlineItemFS::drawTimeWithContext(ChartCanvas& canvas) {
    const auto labels = getTimeAndLocation(canvas);
    if (labels.empty()) {
        return;
    }
    const ThemeColor color = ThemeColor::colorWithName(ThemeColor::kAppColor);
    const double y = m_dmaxY() + 3;
    std::vector<ChartPoint> separators;
    for (size_t i = 0; i < labels.size(); ++i) {
        const auto& label = labels[i];
        const bool first = i == 0;
        const bool lastLabel = i + 1 == labels.size();
        if (!label.isHidden()) {
            // A width of 0 in full mode makes each label start at its own x. In small mode a text
            // 40 wide at x 300 starts at 280, centred on its break, and the last label ends at its
            // x, starting at 260.
            const double w = mode() == kModeFull ? 0 : canvas.textSize(label.date, kChartFontSize).width;
            const double x = first ? label.x : lastLabel ? label.x - w : label.x - w / 2;
            canvas.drawText(label.date, {x, y}, color, kChartFontSize);
        }
        // Hidden labels get their separator as well, so a break between sessions shows even where
        // its text had no room.
        if (!first && !lastLabel) {
            separators.push_back({label.x, m_uy()});
            separators.push_back({label.x, m_dmaxY()});
        }
    }
    if (!separators.empty()) {
        canvas.strokeSegments(separators, ThemeColor::colorWithName("kline-frameboard"), 1, kSeparatorDash);
    }
}

// Writes prices left of the price pane and percentages right of it, one row a grid line, then the
// previous close with its own line. The top row goes first, as its text sets the column position
// and height that the other rows use.
void KlineItemFS::drawHorizontalTextWithContext(ChartCanvas& canvas) {
    const double maxValue = m_maxValue;
    const double minValue = m_minValue;
    // Without a previous close the percentages are measured from the middle of the range.
    const double base = m_prevClose != 0 ? m_prevClose : (maxValue + minValue) / 2;
    const std::string top = ReportBase::formatPrice(stockCode(), maxValue);
    const ChartSize size = canvas.textSize(top, kChartFontSize);
    const double h = size.height;
    // The width of the top price sets the column for all rows. A text too wide for the margin
    // starts at 0, not outside the view.
    const double left = std::max(0.0, m_ux() - size.width - 5);
    const double right = m_ux() + m_uwidth() + 5;
    const ThemeColor topColor = handleFSReadGreen(m_maxValue, m_prevClose);
    canvas.drawText(top, {left, m_uy()}, topColor, kChartFontSize);
    canvas.drawText(percentText((maxValue - base) / base * 100), {right, m_uy()}, topColor, kChartFontSize);

    const double step = rowStep();
    // With a range of 9 to 11, a base of 10.5 and a pane 200 high, the base lies 0.25 * 200 = 50
    // points under the top.
    const double baseY = m_uy() + (maxValue - base) / (maxValue - minValue) * m_uheight();
    const double priceStep = (maxValue - minValue) * step / m_uheight();
    double price = maxValue;
    // A range narrower than the price's last digit, or than a hundredth of a per cent of it, rounds
    // neighbouring rows to one text: each price and each percentage is shown once, the previous close's own
    // row keeping its texts.
    const bool baseLabelled = baseY <= m_uy() + m_uheight() - h && baseY > m_uy() + h + 10;
    const std::string baseText = ReportBase::formatPrice(stockCode(), base);
    const std::string basePercent = percentText(0);
    std::string shown = top;
    std::string shownPercent = percentText((maxValue - base) / base * 100);
    for (double y = m_uy() + step; y <= m_uy() + m_uheight(); y += step) {
        price -= priceStep;
        // A row within one text height of the base gives way to it, so the two texts do not
        // overlap. The price has been lowered already, so the rows after a skipped one stay right.
        if (std::fabs(baseY - y) <= h || price == base) {
            continue;
        }
        std::string text = ReportBase::formatPrice(stockCode(), price);
        std::string percent = percentText((price - base) / base * 100);
        if (text == shown || percent == shownPercent ||
            (baseLabelled && (text == baseText || percent == basePercent))) {
            continue;
        }
        // Updated only for rows that are drawn, so each row is compared with the last visible
        // texts and not with a skipped one.
        shown = text;
        shownPercent = percent;
        const ThemeColor color = price > base ? riseColor() : fallColor();
        canvas.drawText(text, {left, y - h / 2}, color, kChartFontSize);
        canvas.drawText(percent, {right, y - h / 2}, color, kChartFontSize);
    }
    // Text and line have separate limits. With the pane's top at 21 and a text 12 high, the text
    // needs a base below 21 + 12 + 10 = 43 to clear the top row, while the line needs only 23. A
    // base under the pane gets neither.
    if (baseY <= m_uy() + m_uheight() - h) {
        if (baseLabelled) {
            const ThemeColor color = ThemeColor::colorWithName(ThemeColor::kAppColor);
            canvas.drawText(baseText, {left, baseY - h / 2}, color, kChartFontSize);
            canvas.drawText(percentText(0), {right, baseY - h / 2}, color, kChartFontSize);
        }
        if (baseY > m_uy() + 2) {
            const std::array<ChartPoint, 2> line = {ChartPoint{m_ux(), baseY},
                                                    ChartPoint{m_ux() + m_uwidth(), baseY}};
            // Save and restore keep the extra half-point shift to this one line.
            canvas.save();
            canvas.translate(0.5, 0.5);
            canvas.strokeSegments(line, ThemeColor::colorWithName("kline-PrecloseColor"), 1);
            canvas.restore();
        }
    }
}

// Reads the points without a test, so it may run only when there are some, as after
// calculateData() has returned true. The price run comes first, so the average line lies over its
// fill.
void KlineItemFS::drawBusinessGraph(ChartCanvas& canvas) {
    const Points points = carriedForward(*m_fsData);
    // Worked out once for price, average and volume. The three runs read this list by the index of
    // the point, so it must have one entry for each.
    std::vector<double> xs;
    xs.reserve(points.size());
    for (const auto& point : points) {
        xs.push_back(getXPositonByTime(point.time()));
    }
    drawPriceRun(canvas, points, m_maxValue, m_minValue, m_ux(), xs);
    drawAvgRun(canvas, points, m_maxValue, m_minValue, xs);
    if (m_jszbType & kJszbVolume) {
        const double highest = maxVolume(points);
        // A day without volume gets neither bars nor scale; the bar heights would otherwise be
        // divided by zero.
        if (highest > 0) {
            drawVolumeRun(canvas, points, highest, true,
                          std::min(1.0, m_dwidth() / m_timeObject.totalMinuts()), xs);
            privateDrawJSZB(canvas, LocalizedString("股"), highest);
        }
    }
}

// Turns prices into a folded polyline without touching a canvas, so a caller can compute the run
// first and paint it later. Alongside it keeps the highest price, where the shading starts.
KlineItemFS::PriceRun KlineItemFS::priceRun(const Points& points, float hi, float lo,
                                            std::span<const double> xs) const {
    // Pane geometry read once: it is worked out from the host's bounds on every call.
    const double paneTop = m_uy();
    const double paneHeight = m_uheight();
    PriceRun run;
    run.line.reserve(points.size() + 3);
    ColumnFolder folder(run.line);
    for (size_t i = 0; i < points.size(); ++i) {
        const VQMinutesData& point = points[i];
        run.highest = std::max(run.highest, point.price());
        if (point.price() == 0) {
            continue;  // before the first trade
        }
        // With a range of 9 to 11 and a pane 200 high, a price of 10.5 lies 50 points under the
        // top.
        const double y = paneTop + (hi - point.price()) / (hi - lo) * paneHeight;
        const double x = xs[i];
        // One position that is not finite gives up the whole run, and the flag tells
        // drawPriceRun() to paint nothing. This also catches a range whose ends are equal, where
        // the line above divides by zero.
        if (!finite(x) || !finite(y)) {
            run.finite = false;
            return run;
        }
        folder.add({x, y});
    }
    folder.flush();
    return run;
}

bool KlineItemFS::drawPriceRun(ChartCanvas& canvas, const Points& points, float hi, float lo, double left,
                               std::span<const double> xs) {
    return drawPriceRun(canvas, priceRun(points, hi, lo, xs), hi, lo, left);
}

// False means only that the run had a position that was not finite. A day without trades is no
// failure: it draws nothing and answers true.
bool KlineItemFS::drawPriceRun(ChartCanvas& canvas, const PriceRun& run, float hi, float lo, double left) {
    if (!run.finite) {
        return false;
    }
    if (run.highest == 0 || run.line.empty()) {
        return true;
    }
    canvas.strokePolyline(run.line, priceLineColor(), 1);
    const double bottom = m_uy() + m_uheight();
    std::vector<ChartPoint> path;
    path.reserve(run.line.size() + 3);
    path.assign(run.line.begin(), run.line.end());
    const ChartPoint first = path.front();
    // Closes the outline for the fill: down from the last point, along the bottom to `left`, and
    // back to the first point. If the first trade came later than `left`, that closing edge runs
    // aslant.
    path.push_back({path.back().x, bottom});
    path.push_back({left, bottom});
    path.push_back(first);
    // The shading is strongest at the height of the highest price, not at the pane's top, so a new
    // high shifts it over the whole width. changedSpan() counts on this when it compares the
    // highest prices.
    const double top = m_uy() + (hi - run.highest) / (hi - lo) * m_uheight();
    // The fill goes on whole pixels: its top edge runs along the antialiased line in the line's own colour,
    // so smoothing it changes a pixel by a few levels at most, yet the smoothing rasteriser took a fill of a
    // thousand-point outline from one millisecond to several.
    canvas.save();
    canvas.setAntialiasing(false);
    canvas.fillPolygonGradient(path, priceLineColor(), top, bottom, kGradientTopAlpha);
    canvas.restore();
    return true;
}

KlineItemFS::AvgRun KlineItemFS::avgRun(const Points& points, float hi, float lo,
                                        std::span<const double> xs) const {
    // Pane geometry read once: it is worked out from the host's bounds on every call.
    const double paneTop = m_uy();
    const double paneHeight = m_uheight();
    AvgRun run;
    run.line.reserve(points.size());
    ColumnFolder folder(run.line);
    for (size_t i = 0; i < points.size(); ++i) {
        const VQMinutesData& point = points[i];
        // No average yet, so the line starts at the first minute that has one.
        if (point.avg() == 0) {
            continue;
        }
        // An average outside the range runs along the pane's edge instead of leaving it. The
        // limits must be in order, lo not above hi, as std::clamp requires.
        const double v =
            std::clamp(static_cast<double>(point.avg()), static_cast<double>(lo), static_cast<double>(hi));
        const double y = paneTop + (hi - v) / (hi - lo) * paneHeight;
        const double x = xs[i];
        if (!finite(x) || !finite(y)) {
            run.finite = false;
            return run;
        }
        folder.add({x, y});
    }
    folder.flush();
    return run;
}

bool KlineItemFS::drawAvgRun(ChartCanvas& canvas, const Points& points, float hi, float lo,
                             std::span<const double> xs) {
    return drawAvgRun(canvas, avgRun(points, hi, lo, xs));
}

bool KlineItemFS::drawAvgRun(ChartCanvas& canvas, const AvgRun& run) {
    if (!run.finite) {
        return false;
    }
    if (!run.line.empty()) {
        canvas.strokePolyline(run.line, avgLineColor(), 1);
    }
    return true;
}

// Builds the bars without painting them, from volumes or amounts as isVol says. maxValue is the
// value that fills the pane and has to be above zero: 500 of 2000 in a pane 100 high makes a bar
// of 25. The merging below expects points in time order.
KlineItemFS::VolumeBars KlineItemFS::volumeBars(const Points& points, double maxValue, bool isVol,
                                                double width, std::span<const double> xs,
                                                double scale) const {
    const double paneHeight = m_dheight();
    // One batch per colour: rising, falling, unchanged.
    VolumeBars volume;
    auto& bars = volume.bars;
    // The first minute is coloured against the previous close, each later one against the minute
    // before it.
    float previous = m_prevClose;
    const double bottom = m_dmaxY();
    // The pixel column each colour's last rectangle starts in.
    std::array<double, 3> columns = {};
    for (size_t i = 0; i < points.size(); ++i) {
        const VQMinutesData& point = points[i];
        const double x = xs[i];
        const double value = isVol ? point.volume() : point.amount();
        const double height = value / maxValue * paneHeight;
        if (finite(x) && finite(height) && height > 0) {
            // The number picks the batch and, in drawVolumeBars(), the colour at the same place of
            // its array; the two orders must stay alike.
            const size_t kind = point.price() > previous ? 0 : point.price() < previous ? 1 : 2;
            auto& batch = bars[kind];
            const double column = std::floor(x);
            // Bars of one colour within one pixel column paint as their union: one rectangle as wide as
            // the run and as tall as the tallest.
            if (!batch.empty() && columns[kind] == column) {
                ChartRect& run = batch.back();
                const double top = std::min(run.y, bottom - height);
                // Stretches the run to the new bar's right end. Bars 1 wide at x 10.0 and 10.5, 20
                // and 30 high, become one rectangle from 10.0 to 11.5 that is 30 high.
                run.width = x + width - run.x;
                run.height = bottom - top;
                run.y = top;
            } else {
                batch.push_back({x, bottom - height, width, height});
                columns[kind] = column;
            }
        }
        // Set even when the minute had no bar, so the next colour still compares neighbouring
        // minutes.
        previous = point.price();
    }
    // Bars narrower than a device pixel (several days of minutes) are thousands of slivers: antialiased,
    // each goes through the general rasteriser and the volume pane alone cost several milliseconds a frame.
    // Widened to whole pixels they paint the same columns as plain fills.
    scale = scale > 0 ? scale : 1;
    // The test is in device pixels: a width of 0.25 at scale 2 is half a pixel and dense, a width
    // of 0.5 is a whole pixel and is not.
    volume.dense = width * scale < 1;
    if (volume.dense) {
        for (auto& batch : bars) {
            for (ChartRect& bar : batch) {
                // Left and top round outwards, and so do right and bottom. At scale 2 a bar from
                // 10.3 to 10.55 becomes 10 to 11, so even the thinnest bar covers at least a whole
                // pixel.
                const double left = std::floor(bar.x * scale) / scale;
                const double right = std::ceil(bar.maxX() * scale) / scale;
                const double top = std::floor(bar.y * scale) / scale;
                bar = {left, top, right - left, std::ceil(bar.maxY() * scale) / scale - top};
            }
        }
    }
    return volume;
}

void KlineItemFS::drawVolumeRun(ChartCanvas& canvas, const Points& points, double maxValue, bool isVol,
                                double width, std::span<const double> xs) {
    drawVolumeBars(canvas, volumeBars(points, maxValue, isVol, width, xs, canvas.backingScaleFactor()));
}

void KlineItemFS::drawVolumeBars(ChartCanvas& canvas, const VolumeBars& volume) {
    const std::array<ThemeColor, 3> colors = {riseColor(), fallColor(), equalColor()};
    if (volume.dense) {
        // Widened bars lie on whole pixels and need no smoothing. It is switched off inside save
        // and restore, so what is drawn next keeps its own setting.
        canvas.save();
        canvas.setAntialiasing(false);
    }
    for (size_t k = 0; k < volume.bars.size(); ++k) {
        if (!volume.bars[k].empty()) {
            canvas.fillRects(volume.bars[k], colors[k]);
        }
    }
    if (volume.dense) {
        canvas.restore();
    }
}

void KlineItemFS::privateDrawJSZB(ChartCanvas& canvas, const std::string& danwei, double maxValue) {
    const ThemeColor color = ThemeColor::colorWithName("kline-GrayColor");
    const ChartSize unitSize = canvas.textSize(danwei, kChartFontSize);
    canvas.drawText(danwei, {m_dx() - unitSize.width - 5, m_dmaxY() - unitSize.height}, color,
                    kChartFontSize);
    const double step = rowStep();
    // The value that one row stands for. A highest volume of 2000 in a pane 100 high with rows of
    // 25 gives 500, so the rows read 500, 1000, 1500 and 2000 from the bottom up.
    const double valueStep = maxValue * step / m_dheight();
    double value = 0;
    for (double y = m_dmaxY() - step; y >= m_dy(); y -= step) {
        value += valueStep;
        const std::string text = ReportBase::ZXG_alloc_bigFloatPrecision_2(value);
        const ChartSize size = canvas.textSize(text, kChartFontSize);
        // Each text ends 5 points left of the pane by its own width, and starts at 0 if it is too
        // wide for that.
        canvas.drawText(text, {std::max(0.0, m_dx() - size.width - 5), y - size.height / 2}, color,
                        kChartFontSize);
    }
}

void KlineItemFS::drawShowData(ChartCanvas& canvas) {
    const double x = mousePoint().x;
    // Told of the pointer before the tests below, so the handler also runs for an x beside the
    // pane or over a minute without a point.
    if (mouseInside() && m_drawMouseInsideAtX) {
        m_drawMouseInsideAtX(x);
    }
    if (!mouseInside() || x <= m_x() || x >= m_maxX()) {
        return;
    }
    const auto point = getShowDataWithX(static_cast<float>(x));
    if (!point) {
        return;
    }
    const ThemeColor accent = priceLineColor();
    // The line follows the pointer itself and runs through both panes, while the ring's height is
    // the price of the minute found there.
    const std::array<ChartPoint, 2> line = {ChartPoint{x, m_uy()}, ChartPoint{x, m_dmaxY()}};
    canvas.strokeSegments(line, accent, 1);
    const double hi = m_maxValue;
    const double lo = m_minValue;
    const double y = m_uy() + (hi - point->price()) / (hi - lo) * m_uheight();
    if (finite(y)) {
        canvas.strokeEllipse({x - 3, y - 3, 6, 6}, accent, 1);
    }
    // The small chart stops at the cross line and ring; the row of values belongs to the full
    // chart.
    if (mode() != kModeFull) {
        return;
    }
    // The read-out row over the legend: time, price, average, change and volume of the minute.
    KlineItem::drawShowDataBackground(canvas);
    const double base = m_prevClose;
    // Without a previous close there is no change to work out, so dashes stand in its place.
    const std::string change = base != 0 ? percentText((point->price() - base) / base * 100) : "--";
    const std::array<std::pair<std::string, std::string>, 5> fields = {{
        {"", FSTimeObject::textOfTime(point->time())},
        {LocalizedString("价格"), ReportBase::formatPrice(stockCode(), point->price())},
        {LocalizedString("均价"), ReportBase::formatPrice(stockCode(), point->avg())},
        {LocalizedString("涨幅"), change},
        {LocalizedString("量"), ReportBase::ZXG_alloc_bigFloatPrecision_2(point->volume())},
    }};
    // Each field starts where the one before it ended plus 12 points, so the row shifts with the
    // length of its values.
    double at = m_ux() + 8;
    for (const auto& [name, value] : fields) {
        const std::string text = name.empty() ? value : name + " " + value;
        const ChartSize size = canvas.textSize(text, kChartFontSize);
        canvas.drawText(text, {at, (kReadOutBand - size.height) / 2},
                        ThemeColor::colorWithName(ThemeColor::kAppColor), kChartFontSize);
        at += size.width + 12;
    }
}

}  // namespace kq
