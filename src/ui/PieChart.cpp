/*
 * Draws an animated pie chart, pulling its slices from a data source and reporting clicks to a
 * delegate. reloadData turns the values into start and end angles and hands them to animate, which
 * either jumps there with a single step or starts a timer that calls step until the sweep is done.
 * paintEvent only reads the angles held in the slices. Angles and points are kept y-up, and y is
 * subtracted from the height where they meet the widget. A click runs through the hit test into
 * notifyDelegateOfSelectionChangeFrom, which wraps changes of a slice's selected flag in delegate
 * calls.
 */
#include "ui/PieChart.h"

#include "ui/Fonts.h"
#include "ui/OwnerTimers.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kq {

namespace {

constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// Only differences between two readings are used, so the clock's epoch does not matter.
double clockSeconds() {
    return std::chrono::duration<double>(OwnerTimers::clock()->now().time_since_epoch()).count();
}

// A sector in widget coordinates (y downwards) of a y-up angle range.
QPainterPath sectorPath(QPointF center, double radius, double start, double end, double height) {
    // Only the centre is flipped: a centre at y 30 in a widget 200 high lands at 170. The angles
    // need no flip, because arcTo already measures counter-clockwise as seen on screen, though in
    // degrees.
    const QPointF c(center.x(), height - center.y());
    QPainterPath path(c);
    path.arcTo(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), start * kRadToDeg,
               (end - start) * kRadToDeg);
    path.closeSubpath();
    return path;
}

}  // namespace

// The geometry must be set before setPieCenter, which reads the widget's size. The disc keeps 10
// pixels clear of the nearer edges and labels sit halfway out: a 200 by 100 frame gives a radius
// of 40 and a text radius of 20.
PieChart::PieChart(QRectF frame, QWidget* parent) : BackgroundView(parent) {
    setGeometry(frame.toRect());
    setBackgroundColor(Qt::transparent);
    setPieCenter(QPointF(frame.width() / 2, frame.height() / 2));
    m_pieRadius = std::min(frame.width() / 2, frame.height() / 2) - 10;
    m_textFont = Fonts::systemFontOfSize(10);
    m_textRadius = m_pieRadius / 2;
}

// The text radius stays as the delegated constructor derived it from the frame; `radius` does not
// change it.
PieChart::PieChart(QRectF frame, QPointF center, double radius, QWidget* parent) : PieChart(frame, parent) {
    setPieCenter(center);
    m_pieRadius = radius;
}

PieChart::~PieChart() = default;

void PieChart::setPieCenter(QPointF point) {
    // The given point is only stored: the disc always sits in the middle of the pie's own frame.
    setCenter(point);
    // Taken from the size at the time of this call, not tracked afterwards.
    m_pieCenter = QPointF(width() / 2.0, height() / 2.0);
}

void PieChart::setShowPercentage(bool show) {
    m_showPercentage = show;
    for (auto& slice : m_slices) {
        updateLabel(slice, false);
    }
    update();
}

// Eight saturations from 0.3 to 1.0 are used up before the hue moves on by 0.05. Index 10 gives
// hue 0.07 and saturation 0.5; with 20 hues the colours repeat after 160 slices.
QColor PieChart::defaultColor(size_t index) const {
    const double hue = static_cast<double>((index / 8) % 20) / 20 + 0.02;
    const double saturation = static_cast<double>((index % 8) + 3) / 10;
    return QColor::fromHsvF(static_cast<float>(hue), static_cast<float>(saturation), 0.91f);
}

// With `valueRule` a slice worth nothing gets no label whatever its text; reloadData asks for
// that, setShowPercentage does not.
void PieChart::updateLabel(Slice& slice, bool valueRule) const {
    if (!m_showText) {
        slice.label.clear();
        return;
    }
    QString text;
    if (m_showPercentage) {
        text = QString::asprintf("%0.0f%%", slice.percentage * 100);
    } else {
        text = slice.text.isEmpty() ? QString::asprintf("%0.0f", slice.value) : slice.text;
    }
    // The room is the arc length at the text radius: a 10% slice at radius 45 has about 28 pixels.
    // The larger of the text's two sides must fit in it.
    const QSizeF size = QFontMetricsF(m_textFont).size(Qt::TextSingleLine, text);
    // A label wider than the arc it stands on stays blank.
    const double room = 2 * std::numbers::pi * m_textRadius * slice.percentage;
    slice.label =
        std::max(size.width(), size.height()) > room || (valueRule && slice.value <= 0) ? QString() : text;
}

// Clears the selection without telling the delegate, then asks for the count and values before any
// colour or text. Without a data source nothing changes, not even the selection.
void PieChart::reloadData() {
    if (!m_dataSource) {
        return;
    }
    for (size_t i = 0; i < m_slices.size(); ++i) {
        m_slices[i].selected = false;
    }
    m_selectedSliceIndex = -1;
    const size_t count = m_dataSource->numberOfSlicesInPieChart(*this);
    // Values are gathered first because each angle needs the complete total.
    std::vector<double> values(count);
    double total = 0;
    for (size_t i = 0; i < count; ++i) {
        const double value = m_dataSource->valueForSliceAtIndex(*this, i);
        // A negative or non-finite share has no sector: counting it would bend or poison every angle.
        values[i] = std::isfinite(value) && value > 0 ? value : 0;
        total += values[i];
    }
    // A pie that was emptied still holds its slices, so its next load is not a first one: those
    // slices grow back from their collapsed angles.
    const bool firstLoad = m_slices.empty() && count > 0;
    std::vector<Target> targets;
    if (!m_slices.empty() && (count == 0 || total <= 0)) {
        // Emptying: every sector collapses to the start angle, the slices stay.
        for (auto& slice : m_slices) {
            slice.label.clear();
            targets.push_back({slice.startAngle, slice.endAngle, m_startPieAngle, m_startPieAngle});
        }
        animate(std::move(targets));
        return;
    }
    const size_t previous = m_slices.size();
    // Slices past the new count vanish at once, without a sweep; the ones that remain keep their
    // text and current angles.
    m_slices.resize(count);
    double start = 0;
    for (size_t i = 0; i < count; ++i) {
        Slice& slice = m_slices[i];
        // Values 1 and 3 from a start of 3π/2 give sectors 3π/2 to 2π and 2π to 7π/2; angles run
        // on past a full turn and are not wrapped.
        const double angle = total > 0 ? 2 * std::numbers::pi * values[i] / total : 0;
        const double from = m_startPieAngle + start;
        const double to = from + angle;
        // Starting from the angles on screen lets a reload in mid-sweep continue without a jump.
        Target target{slice.startAngle, slice.endAngle, from, to};
        if (i >= previous) {
            // A new slice sweeps open on the first load, and is drawn in place on any later one.
            target.fromStart = firstLoad ? m_startPieAngle : from;
            target.fromEnd = firstLoad ? m_startPieAngle : to;
        }
        slice.value = values[i];
        slice.percentage = total > 0 ? values[i] / total : 0;
        const auto color = m_dataSource->colorForSliceAtIndex(*this, i);
        slice.color = color ? *color : defaultColor(i);
        if (const auto text = m_dataSource->textForSliceAtIndex(*this, i)) {
            slice.text = *text;
        }
        updateLabel(slice, true);
        targets.push_back(target);
        start += angle;
    }
    animate(std::move(targets));
}

void PieChart::animate(std::vector<Target> targets) {
    m_targets = std::move(targets);
    // Zeroing m_timer while cancelling keeps isAnimating truthful and ensures one sweep at a time.
    OwnerTimers::cancel(std::exchange(m_timer, 0));
    // A reload whose sectors stay where they are (the same record again, at every tick) has nothing to move:
    // its frames would draw the same angles sixty times a second for the whole sweep.
    const bool moves = std::any_of(m_targets.begin(), m_targets.end(), [](const Target& target) {
        return target.fromStart != target.toStart || target.fromEnd != target.toEnd;
    });
    if (m_animationSpeed <= 0 || !moves) {
        // One step suffices here: a speed of 0 or less makes step use t = 1, and otherwise both
        // ends of each target are equal, so any t gives the same angles.
        m_animationStart = clockSeconds() - 1;
        step();
        return;
    }
    m_animationStart = clockSeconds();
    // Puts the slices at their starting angles now, as a paint may come before the timer's first
    // tick.
    for (size_t i = 0; i < m_slices.size() && i < m_targets.size(); ++i) {
        m_slices[i].startAngle = m_targets[i].fromStart;
        m_slices[i].endAngle = m_targets[i].fromEnd;
    }
    m_timer = OwnerTimers::every(kFrameInterval, this, [this] { step(); });
    update();
}

void PieChart::step() {
    const double elapsed = clockSeconds() - m_animationStart;
    // Clamping stops a late tick from overshooting the target. At the default speed, 0.125 s in, t
    // is 0.25 and the eased share about 0.16.
    const double t = m_animationSpeed <= 0 ? 1.0 : std::clamp(elapsed / m_animationSpeed, 0.0, 1.0);
    // Ease in and out, as the platform's default timing.
    const double eased = t * t * (3 - 2 * t);
    for (size_t i = 0; i < m_slices.size() && i < m_targets.size(); ++i) {
        const Target& target = m_targets[i];
        m_slices[i].startAngle = target.fromStart + (target.toStart - target.fromStart) * eased;
        m_slices[i].endAngle = target.fromEnd + (target.toEnd - target.fromEnd) * eased;
    }
    if (t >= 1.0) {
        OwnerTimers::cancel(std::exchange(m_timer, 0));
    }
    update();
}

QPointF PieChart::offsetOf(const Slice& slice) const {
    if (!slice.selected || m_selectedSliceOffsetRadius <= 0) {
        return {};
    }
    // A selected slice moves out along its bisector. For a sector from 3π/2 to 2π and an offset of
    // 10 that is about (7.1, -7.1), right and down on screen.
    const double middle = (slice.startAngle + slice.endAngle) / 2;
    return {m_selectedSliceOffsetRadius * std::cos(middle), m_selectedSliceOffsetRadius * std::sin(middle)};
}

void PieChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Slice& slice : m_slices) {
        const QPointF offset = offsetOf(slice);
        const QPointF center = m_pieCenter + offset;
        painter.fillPath(sectorPath(center, m_pieRadius, slice.startAngle, slice.endAngle, height()),
                         slice.color);
    }
    painter.setFont(m_textFont);
    painter.setPen(m_textColor);
    const QFontMetricsF metrics(m_textFont);
    // Labels take a second pass so that no later sector is painted over them.
    for (const Slice& slice : m_slices) {
        if (slice.label.isEmpty()) {
            continue;
        }
        const double middle = (slice.startAngle + slice.endAngle) / 2;
        const QPointF at = m_pieCenter + offsetOf(slice) +
                           QPointF(m_textRadius * std::cos(middle), m_textRadius * std::sin(middle));
        const QSizeF size = metrics.size(Qt::TextSingleLine, slice.label);
        painter.drawText(QRectF(at.x() - size.width() / 2, height() - at.y() - size.height() / 2,
                                size.width(), size.height()),
                         Qt::AlignCenter, slice.label);
    }
}

int64_t PieChart::getCurrentSelectedOnLocation(QPointF point) const {
    int64_t found = -1;
    // Undoes the y-up convention of `point`, as sectorPath returns widget coordinates. Sectors are
    // tested at their resting place, without the selection offset.
    const QPointF widgetPoint(point.x(), height() - point.y());
    for (size_t i = 0; i < m_slices.size(); ++i) {
        const Slice& slice = m_slices[i];
        if (slice.endAngle != slice.startAngle &&
            sectorPath(m_pieCenter, m_pieRadius, slice.startAngle, slice.endAngle, height())
                .contains(widgetPoint)) {
            found = static_cast<int64_t>(i);
        }
    }
    return found;
}

// Changes only the flag; the delegate and m_selectedSliceIndex are left to the caller. With an
// offset radius of 0, the default, it does nothing.
void PieChart::setSliceSelectedAtIndex(int64_t index) {
    if (m_selectedSliceOffsetRadius <= 0 || index < 0 || static_cast<size_t>(index) >= m_slices.size()) {
        return;
    }
    m_slices[static_cast<size_t>(index)].selected = true;
    update();
}

void PieChart::setSliceDeselectedAtIndex(int64_t index) {
    if (m_selectedSliceOffsetRadius <= 0 || index < 0 || static_cast<size_t>(index) >= m_slices.size()) {
        return;
    }
    m_slices[static_cast<size_t>(index)].selected = false;
    update();
}

// Different indices mean deselecting the old slice and then selecting the new one; equal indices
// toggle that slice. An index of -1 stands for no slice on either side.
void PieChart::notifyDelegateOfSelectionChangeFrom(int64_t previous, int64_t next) {
    if (previous != next) {
        if (previous != -1) {
            if (m_delegate) {
                m_delegate->willDeselectSliceAtIndex(*this, previous);
            }
            setSliceDeselectedAtIndex(previous);
            if (m_delegate) {
                m_delegate->didDeselectSliceAtIndex(*this, previous);
            }
        }
        if (next == -1) {
            return;
        }
        if (m_delegate) {
            m_delegate->willSelectSliceAtIndex(*this, next);
        }
        // Flag and index are both set before the didSelect message, so a delegate that queries the
        // pie sees the new selection.
        const auto select = [this, next] {
            setSliceSelectedAtIndex(next);
            m_selectedSliceIndex = next;
            if (m_delegate) {
                m_delegate->didSelectSliceAtIndex(*this, next);
            }
        };
        // Moving from -1 to 2 selects at once, while 2 to 5 waits, and until then
        // m_selectedSliceIndex still names 2.
        if (previous == -1) {
            select();
        } else {
            // Bound to the pie: a pie that has gone meanwhile drops the selection.
            OwnerTimers::after(kSelectionDelay, this, select);
        }
        return;
    }
    if (next == -1 || m_selectedSliceOffsetRadius <= 0 || next < 0 ||
        static_cast<size_t>(next) >= m_slices.size()) {
        return;
    }
    // The flag decides, not the index, since m_selectedSliceIndex can still name a slice that a
    // click outside the pie has deselected.
    if (m_slices[static_cast<size_t>(next)].selected) {
        if (m_delegate) {
            m_delegate->willDeselectSliceAtIndex(*this, next);
        }
        setSliceDeselectedAtIndex(next);
        if (m_delegate) {
            m_delegate->didDeselectSliceAtIndex(*this, next);
        }
        m_selectedSliceIndex = -1;
        return;
    }
    if (m_delegate) {
        m_delegate->willSelectSliceAtIndex(*this, next);
    }
    setSliceSelectedAtIndex(next);
    m_selectedSliceIndex = next;
    if (m_delegate) {
        m_delegate->didSelectSliceAtIndex(*this, next);
    }
}

// Mouse positions are y-down, so y is flipped into the form the hit test expects.
void PieChart::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    notifyDelegateOfSelectionChangeFrom(m_selectedSliceIndex,
                                        getCurrentSelectedOnLocation(QPointF(at.x(), height() - at.y())));
}

}  // namespace kq
