#pragma once

#include "ui/BackgroundView.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kq {

class PieChart;

// What a pie's owner supplies: the slices' count and values, optionally each slice's colour and text.
class PieChartDataSource {
public:
    virtual ~PieChartDataSource() = default;
    virtual size_t numberOfSlicesInPieChart(PieChart& pieChart) = 0;
    virtual double valueForSliceAtIndex(PieChart& pieChart, size_t index) = 0;
    // Nothing: the pie's own colour for the index.
    virtual std::optional<QColor> colorForSliceAtIndex(PieChart& /*pieChart*/, size_t /*index*/) {
        return std::nullopt;
    }
    // Nothing: the slice keeps the text it had.
    virtual std::optional<QString> textForSliceAtIndex(PieChart& /*pieChart*/, size_t /*index*/) {
        return std::nullopt;
    }
};

// Told of selection changes on the pie; every message is optional.
class PieChartDelegate {
public:
    virtual ~PieChartDelegate() = default;
    virtual void willSelectSliceAtIndex(PieChart& /*pieChart*/, int64_t /*index*/) {}
    virtual void didSelectSliceAtIndex(PieChart& /*pieChart*/, int64_t /*index*/) {}
    virtual void willDeselectSliceAtIndex(PieChart& /*pieChart*/, int64_t /*index*/) {}
    virtual void didDeselectSliceAtIndex(PieChart& /*pieChart*/, int64_t /*index*/) {}
};

// The animated pie: one sector per slice of the data source, labelled with its percentage (or its text or
// value), sweeping open on the first load, morphing to new angles on later loads and collapsing when the
// data empties. A click selects or deselects a sector and tells the delegate; a selection that follows a
// deselection comes 0.3 s later, and not at all once the pie has gone.
//
// Angles are radians counter-clockwise from three o'clock, as on a y-up plane; the first slice starts at
// `startPieAngle`. A slice whose value is negative or not a number counts as 0. Main thread only.
class PieChart : public BackgroundView {
public:
    static constexpr double kDefaultStartAngle = 4.71238898038469;  // 3π/2
    static constexpr double kDefaultAnimationSpeed = 0.5;
    static constexpr double kSelectionDelay = 0.3;
    static constexpr double kFrameInterval = 1.0 / 60;

    struct Slice {
        double value = 0;
        double percentage = 0;
        double startAngle = 0;  // on screen now
        double endAngle = 0;
        bool selected = false;
        QString text;
        QColor color;
        QString label;  // empty: no label shown
    };

    explicit PieChart(QRectF frame, QWidget* parent = nullptr);
    PieChart(QRectF frame, QPointF center, double radius, QWidget* parent = nullptr);
    ~PieChart() override;

    void setDataSource(PieChartDataSource* dataSource) { m_dataSource = dataSource; }
    void setDelegate(PieChartDelegate* delegate) { m_delegate = delegate; }

    double startPieAngle() const { return m_startPieAngle; }
    void setStartPieAngle(double angle) { m_startPieAngle = angle; }
    double animationSpeed() const { return m_animationSpeed; }
    void setAnimationSpeed(double seconds) { m_animationSpeed = seconds; }
    QPointF pieCenter() const { return m_pieCenter; }
    void setPieCenter(QPointF point);
    double pieRadius() const { return m_pieRadius; }
    void setPieRadius(double radius) { m_pieRadius = radius; }
    bool isShowText() const { return m_showText; }
    void setShowText(bool show) { m_showText = show; }
    const QFont& textFont() const { return m_textFont; }
    void setTextFont(const QFont& font) { m_textFont = font; }
    const QColor& textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    double textRadius() const { return m_textRadius; }
    void setTextRadius(double radius) { m_textRadius = radius; }
    double selectedSliceOffsetRadius() const { return m_selectedSliceOffsetRadius; }
    void setSelectedSliceOffsetRadius(double radius) { m_selectedSliceOffsetRadius = radius; }
    bool isShowPercentage() const { return m_showPercentage; }
    // Relabels every slice at once.
    void setShowPercentage(bool show);
    void setPieBackgroundColor(const QColor& color) { setBackgroundColor(color); }

    void reloadData();
    const std::vector<Slice>& slices() const { return m_slices; }
    int64_t selectedSliceIndex() const { return m_selectedSliceIndex; }
    bool isAnimating() const { return m_timer != 0; }

    // The last slice whose sector holds `point` (y-up, in the pie's coordinates); −1 for none.
    int64_t getCurrentSelectedOnLocation(QPointF point) const;
    void setSliceSelectedAtIndex(int64_t index);
    void setSliceDeselectedAtIndex(int64_t index);
    void notifyDelegateOfSelectionChangeFrom(int64_t previous, int64_t next);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Target {
        double fromStart = 0;
        double fromEnd = 0;
        double toStart = 0;
        double toEnd = 0;
    };
    void animate(std::vector<Target> targets);
    void step();
    void updateLabel(Slice& slice, bool valueRule) const;
    QColor defaultColor(size_t index) const;
    QPointF offsetOf(const Slice& slice) const;

    PieChartDataSource* m_dataSource = nullptr;
    PieChartDelegate* m_delegate = nullptr;
    double m_startPieAngle = kDefaultStartAngle;
    double m_animationSpeed = kDefaultAnimationSpeed;
    QPointF m_pieCenter;
    double m_pieRadius = 0;
    bool m_showText = true;
    QFont m_textFont;
    QColor m_textColor = Qt::white;
    double m_textRadius = 0;
    double m_selectedSliceOffsetRadius = 0;
    bool m_showPercentage = true;

    std::vector<Slice> m_slices;
    int64_t m_selectedSliceIndex = -1;
    std::vector<Target> m_targets;
    double m_animationStart = 0;
    uint64_t m_timer = 0;
};

}  // namespace kq
