/*
 * Draws the minute lines of several days side by side, giving each day an equal share of the
 * pane's width and spreading that day's trading minutes over it. The days arrive through
 * setFsDatas, and a parallel list of session axes, matched by index, turns times into positions
 * and back for drawing, for the pointer and for the axis labels. New days or new axes raise
 * m_version, which outdates the cached positions and, through them, the cached strokes. Drawing
 * asks for positions first and strokes second, and each is rebuilt only when something it depends
 * on has changed.
 */
#include "features/chart/core/KlineItemMultipleFS.h"

#include "platform/Bundle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kq {

namespace {

// 20240315 / 100 is 202403, whose last two digits are the month, giving "03/15". A date of 0,
// which an empty day yields, becomes "--".
std::string monthAndDay(int32_t date) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d/%02d", (date / 100) % 100, date % 100);
    return date > 0 ? std::string(text) : std::string("--");
}

}  // namespace

// Null or empty input is ignored and the days shown so far stay.
void KlineItemMultipleFS::setFsDatas(std::shared_ptr<const Days> days) {
    if (!days || days->empty()) {
        return;
    }
    m_fsDatas = std::move(days);
    // The days are also joined into one list, because the price range is taken over all of them
    // together.
    m_allFSDatas.clear();
    for (const auto& day : *m_fsDatas) {
        m_allFSDatas.insert(m_allFSDatas.end(), day.begin(), day.end());
    }
    ++m_version;
    // Axes set earlier are kept as long as there is one per day.
    if (m_timeObjects.size() != m_fsDatas->size()) {
        setOpenCloseTime();
    }
    setDirty(true);
}

// Positions depend on the axes, so the version rises here as well.
void KlineItemMultipleFS::setTimeObjects(std::vector<FSTimeObject> objects) {
    m_timeObjects = std::move(objects);
    ++m_version;
}

// Asks the session source for the hours of each day, dated by its first point. A day that is empty
// or repeats the date before it adds no axis, so the list can be shorter than that of the days.
void KlineItemMultipleFS::setOpenCloseTime() {
    if (!hasPoints()) {
        return;
    }
    std::vector<FSTimeObject> objects;
    int32_t previousDate = 0;
    for (const auto& day : *m_fsDatas) {
        const int32_t date = day.empty() ? 0 : day.front().date();
        if (date != 0 && date != previousDate && m_historySessions) {
            objects.push_back(FSTimeObject::objectWithOL_TSs(m_historySessions(date)));
        }
        previousDate = date;
    }
    setTimeObjects(std::move(objects));
}

bool KlineItemMultipleFS::calculateData() {
    if (!drawable()) {
        return false;
    }
    return calculateFS();
}

void KlineItemMultipleFS::calculateMaxAndMinValue() {
    // Several days are seldom flat together; a flat run is left to the margin.
    const auto [high, low] = highAndLow(m_allFSDatas, 0, std::numeric_limits<float>::max());
    m_maxValue = high;
    // A low still at the float maximum means that no price replaced the starting value; it must
    // not reach the scale.
    m_minValue = low == std::numeric_limits<float>::max() ? 0 : low;
}

// Puts the previous close in the middle of the scale: with a close of 10, a high of 10.4 and a low
// of 9.8, the larger distance of 0.4 is used on both sides, giving 9.6 to 10.4.
void KlineItemMultipleFS::calculateMaxAndMinValue1() {
    auto [high, low] = highAndLow(m_allFSDatas, 0, std::numeric_limits<float>::max());
    // Without any price the range falls back to 10 percent either side of the previous close.
    if (high == 0) {
        high = m_prevClose * 1.1f;
    }
    if (low == std::numeric_limits<float>::max()) {
        low = m_prevClose * 0.9f;
    }
    // Without a previous close there is nothing to centre on, so the plain range is used.
    if (m_prevClose <= 0) {
        m_maxValue = high;
        m_minValue = low;
        return;
    }
    const float up = std::fabs(m_prevClose - high);
    const float down = std::fabs(m_prevClose - low);
    const float reach = up > down ? up : down;
    // Prices that never left the previous close would give a scale of no height, so it is opened
    // by 10 percent each way.
    if (up == 0 && down == 0) {
        m_maxValue = m_prevClose * 1.1f;
        m_minValue = m_prevClose * 0.9f;
        return;
    }
    m_maxValue = m_prevClose + reach;
    m_minValue = m_prevClose - reach;
}

// Days share the width equally however many minutes they trade: five days on 500 points get 100
// each.
double KlineItemMultipleFS::slotWidth() const {
    const size_t count = m_fsDatas ? m_fsDatas->size() : 0;
    return count == 0 ? 0 : m_uwidth() / static_cast<double>(count);
}

// The width of one minute in that day: 240 minutes on 100 points give about 0.42. The day must
// have an axis, and an axis of 0 minutes yields no finite width.
double KlineItemMultipleFS::columnWidth(size_t day) const {
    return slotWidth() / m_timeObjects[day].totalMinuts();
}

std::vector<double> KlineItemMultipleFS::positionsOfDay(const Points& points, size_t day) const {
    // getXPositonByTime for every point of the day, the day's left edge and column width read once.
    std::vector<double> xs;
    xs.reserve(points.size());
    // A day without an axis still returns one position per point, since the runs pair points and
    // positions by index.
    if (day >= m_timeObjects.size()) {
        xs.assign(points.size(), m_ux());
        return xs;
    }
    const FSTimeObject& axis = m_timeObjects[day];
    const double left = m_ux() + slotWidth() * static_cast<double>(day);
    const double unit = columnWidth(day);
    const int32_t total = std::max(0, axis.totalMinuts());
    for (const auto& point : points) {
        const int32_t axisTime = axis.axisTimeOfTime(point.time());
        // The minutes before the point's session plus those into it give its minute on the day's
        // axis. The clamp below keeps a point outside the sessions at the day's edge instead of in
        // the neighbouring day.
        const int32_t minute =
            axis.startMinutsOfIndex(axis.indexOfTime(axisTime)) + axis.getTotalMinutsToBegainTime(axisTime);
        // Passing through float gives the same rounding as getXPositonByTime.
        xs.push_back(static_cast<float>(left + unit * std::clamp(minute, 0, total)));
    }
    return xs;
}

// With five days of 240 minutes on 500 points, minute 120 of day 2 stands at 200 + 50 = 250 from
// the pane's left. A day without an axis answers with the left edge itself.
float KlineItemMultipleFS::getXPositonByTime(int32_t time, int32_t day) const {
    if (m_timeObjects.empty() || day < 0 || static_cast<size_t>(day) >= m_timeObjects.size()) {
        return static_cast<float>(m_ux());
    }
    const FSTimeObject& axis = m_timeObjects[static_cast<size_t>(day)];
    const int32_t axisTime = axis.axisTimeOfTime(time);
    int32_t minute =
        axis.startMinutsOfIndex(axis.indexOfTime(axisTime)) + axis.getTotalMinutsToBegainTime(axisTime);
    minute = std::clamp(minute, 0, std::max(0, axis.totalMinuts()));
    return static_cast<float>(m_ux() + slotWidth() * day + columnWidth(static_cast<size_t>(day)) * minute);
}

// The way back from a position to a point: find the day, then the minute column, then the time,
// then the point at that time. Positions outside the pane and minutes without a point give
// nothing.
std::optional<VQMinutesData> KlineItemMultipleFS::getShowDataWithX(float x) const {
    if (!drawable()) {
        return std::nullopt;
    }
    const double s = slotWidth();
    for (size_t d = 0; d < m_fsDatas->size(); ++d) {
        // The first day whose right edge reaches x is taken, so a position exactly on a border
        // belongs to the day on its left.
        if (m_ux() + s * static_cast<double>(d + 1) >= x) {
            // Columns count from 0. With 100 points and 240 minutes a day, 50.1 into the day is
            // 120.24 columns, rounded up to 121, which is column 120.
            const double column = std::ceil((x - m_ux() - s * static_cast<double>(d)) / columnWidth(d)) - 1;
            // Tested before the cast, because converting a non-finite double to an integer is
            // undefined. The pane's left edge itself gives -1.
            if (!std::isfinite(column) || column < 0) {
                return std::nullopt;
            }
            const int32_t time = m_timeObjects[d].convertTotalMinutsToTime(static_cast<int32_t>(column));
            return getOL_UnitWithTime(time, static_cast<int32_t>(d));
        }
    }
    return std::nullopt;
}

// Returns a copy whose price and average are filled from earlier points where its own are 0, so
// the stored day stays unchanged: after 10.2, 0, 0 the third point reads 10.2. Time 0 is taken as
// no time.
std::optional<VQMinutesData> KlineItemMultipleFS::getOL_UnitWithTime(int32_t time, int32_t day) const {
    if (!m_fsDatas || day < 0 || static_cast<size_t>(day) >= m_fsDatas->size() || time == 0) {
        return std::nullopt;
    }
    const Points& points = (*m_fsDatas)[static_cast<size_t>(day)];
    const FSTimeObject& axis = m_timeObjects[static_cast<size_t>(day)];
    float price = 0;
    float avg = 0;
    for (const auto& point : points) {
        price = point.price() != 0 ? point.price() : price;
        avg = point.avg() != 0 ? point.avg() : avg;
        // Compared on the axis's own clock, because the wanted time was derived from the axis.
        if (axis.axisTimeOfTime(point.time()) == time) {
            VQMinutesData found = point;
            found.setPrice(price);
            found.setAvg(avg);
            return found;
        }
    }
    return std::nullopt;
}

// Days before the last get only their date at their left edge. The last day also gets the closing
// times of its sessions: two sessions of 120 minutes on 100 points put the first close at 50 and
// the second at the pane's right edge.
std::vector<DateAndLocationObject> KlineItemMultipleFS::getTimeAndLocation(ChartCanvas& canvas) const {
    std::vector<DateAndLocationObject> labels;
    if (!drawable()) {
        return labels;
    }
    const double s = slotWidth();
    double x = m_ux();
    const size_t count = m_fsDatas->size();
    for (size_t d = 0; d < count; ++d) {
        const Points& day = (*m_fsDatas)[d];
        const std::string date = monthAndDay(day.empty() ? 0 : day.front().date());
        if (d + 1 < count) {
            labels.push_back(DateAndLocationObject::objectWithDate(date, static_cast<float>(x)));
            x += s;
            continue;
        }
        const FSTimeObject& axis = m_timeObjects[d];
        const double u = columnWidth(d);
        double last = 0;
        const int32_t sessions = static_cast<int32_t>(axis.tsArr().size());
        double at = x;
        for (int32_t i = 0; i < sessions; ++i) {
            double position = at;
            if (i == 0) {
                labels.push_back(DateAndLocationObject::objectWithDate(date, static_cast<float>(at)));
            } else {
                at += u * axis.totalMinutsOfIndex(i - 1);
                position = at;
                std::string close = axis.getStrTimeWithIndex(i - 1, false);
                // The close between two sessions is left out when it would not fit after the
                // previous border.
                if (at - last > canvas.textSize(close, 12).width) {
                    labels.push_back(
                        DateAndLocationObject::objectWithDate(std::move(close), static_cast<float>(at)));
                }
            }
            if (i == sessions - 1) {
                // Taken from the pane rather than from the running sum, so the final time sits
                // exactly on the edge.
                position = m_ux() + m_uwidth();
                labels.push_back(DateAndLocationObject::objectWithDate(axis.getStrTimeWithIndex(i, false),
                                                                       static_cast<float>(position)));
            }
            last = position;
        }
    }
    return labels;
}

// One step is the pane's width over the minutes of all days: 1200 minutes on 600 points move the
// pointer by 0.5. With no minutes at all it stays and the answer is false.
bool KlineItemMultipleFS::moveLeft() {
    double total = 0;
    for (const auto& axis : m_timeObjects) {
        total += axis.totalMinuts();
    }
    if (total == 0) {
        return false;
    }
    setMousePoint({mousePoint().x - m_uwidth() / total, mousePoint().y});
    return true;
}

// Mirrors moveLeft. The pointer is not held inside the pane; beyond the last day getShowDataWithX
// simply finds nothing.
bool KlineItemMultipleFS::moveRight() {
    double total = 0;
    for (const auto& axis : m_timeObjects) {
        total += axis.totalMinuts();
    }
    if (total == 0) {
        return false;
    }
    setMousePoint({mousePoint().x + m_uwidth() / total, mousePoint().y});
    return true;
}

void KlineItemMultipleFS::cleanContext() {
    m_fsDatas.reset();
    ++m_version;
    // The raised version alone would outdate the caches; resetting them also releases their points
    // and strokes.
    m_geometry = Geometry();
    m_strokes = Strokes();
    update();
}

// Needs m_fsDatas to be set, which drawBusinessGraph ensures through drawable(). The reference
// stays good until a later call rebuilds the geometry.
const KlineItemMultipleFS::Geometry& KlineItemMultipleFS::geometry() {
    if (m_geometry.version == m_version && m_geometry.left == m_ux() && m_geometry.width == m_uwidth()) {
        return m_geometry;
    }
    // Eight days of round-the-clock minutes are 11,520 points: copied and placed once, not on every frame.
    Geometry made;
    made.version = m_version;
    made.left = m_ux();
    made.width = m_uwidth();
    const size_t count = m_fsDatas->size();
    made.days.reserve(count);
    for (const auto& day : *m_fsDatas) {
        made.days.push_back(carriedForward(day));
        // One maximum for all days, so that their volume bars can be compared with each other.
        made.highestVolume = std::max(made.highestVolume, maxVolume(day));
    }
    made.xs.resize(count);
    for (size_t d = 0; d < count; ++d) {
        // Positions are made from the filled copies, which are the points the strokes are later
        // built from, so the two lists match in length.
        made.xs[d] = positionsOfDay(made.days[d], d);
    }
    m_geometry = std::move(made);
    return m_geometry;
}

// The second cache, on top of the first: it also depends on the vertical layout, the price range
// and the screen's scale. A change in the price range alone therefore rebuilds the strokes but
// keeps the positions.
const KlineItemMultipleFS::Strokes& KlineItemMultipleFS::strokes(double scale) {
    const Geometry& frame = geometry();
    const StrokesKey key{.version = frame.version,
                         .left = frame.left,
                         .width = frame.width,
                         .top = m_uy(),
                         .height = m_uheight(),
                         .volumeBottom = m_dmaxY(),
                         .volumeHeight = m_dheight(),
                         .scale = scale,
                         .hi = m_maxValue,
                         .lo = m_minValue,
                         .prevClose = m_prevClose};
    // The size test keeps an empty cache from being taken for a finished one.
    if (m_strokes.key == key && m_strokes.prices.size() == frame.days.size()) {
        return m_strokes;
    }
    Strokes strokes{key, {}, {}, {}};
    const size_t count = frame.days.size();
    strokes.prices.reserve(count);
    strokes.averages.reserve(count);
    strokes.volumes.reserve(count);
    for (size_t d = 0; d < count; ++d) {
        strokes.prices.push_back(priceRun(frame.days[d], m_maxValue, m_minValue, frame.xs[d]));
        strokes.averages.push_back(avgRun(frame.days[d], m_maxValue, m_minValue, frame.xs[d]));
        // Bars are one point wide at most and shrink with the minute column: 100 points over 240
        // minutes give about 0.42, 500 points give 1.
        const double width = std::min(1.0, slotWidth() / m_timeObjects[d].totalMinuts());
        strokes.volumes.push_back(volumeBars(frame.days[d], frame.highestVolume, true,
                                             std::isfinite(width) ? width : 1, frame.xs[d], scale));
    }
    m_strokes = std::move(strokes);
    return m_strokes;
}

// Paints all prices, then all averages, then the volumes, so later layers lie over earlier ones
// across every day. A run that answers false ends its own layer only.
void KlineItemMultipleFS::drawBusinessGraph(ChartCanvas& canvas) {
    if (!drawable()) {
        return;
    }
    const size_t count = m_fsDatas->size();
    const double highestVolume = geometry().highestVolume;
    const Strokes& frame = strokes(canvas.backingScaleFactor());
    for (size_t d = 0; d < count; ++d) {
        if (!drawPriceRun(canvas, frame.prices[d], m_maxValue, m_minValue,
                          m_ux() + slotWidth() * static_cast<double>(d))) {
            break;
        }
    }
    for (size_t d = 0; d < count; ++d) {
        if (!drawAvgRun(canvas, frame.averages[d])) {
            break;
        }
    }
    // A highest volume of 0 offers no scale for the bars, so the bars and their pane's drawing are
    // both left out.
    if ((m_jszbType & kJszbVolume) && highestVolume > 0) {
        for (size_t d = 0; d < count; ++d) {
            drawVolumeBars(canvas, frame.volumes[d]);
        }
        privateDrawJSZB(canvas, LocalizedString("股"), highestVolume);
    }
}

}  // namespace kq
