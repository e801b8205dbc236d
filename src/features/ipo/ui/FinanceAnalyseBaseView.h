#pragma once

#include "features/ipo/core/FinanceChartGeometry.h"
#include "features/ipo/ui/FinanceAnalyseAlertTableView.h"
#include "features/ipo/ui/FinanceAnalyseAlertView.h"
#include "features/ipo/ui/FinanceAnalyseProtocol.h"
#include "ui/OwnerTimers.h"

#include <QPainter>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

namespace kq {

// The self-drawn bar chart of one financial metric: single bars or a group per x position, the industry
// average as a line or a level, legend, axes, unit and an empty-data text, all from its data source. Each
// drawing records one hit rectangle per x position; a click on one shows its detail (balloon or table with a
// dashed marker), which hides 3 s after it was last shown or at a click beside the bars.
//
// A chart whose y labels cannot place its values (fewer than two, none at 0, not finite numbers, values
// beyond them) shows the empty-data text instead of dividing by zero. Main thread only.
class FinanceAnalyseBaseView : public QWidget {
public:
    static constexpr double kHideAfterSeconds = 3.0;
    static constexpr int kHeight = 264;
    static inline const QColor kAverageColor{254, 173, 48};
    static inline const QColor kMarkerColor{48, 142, 255};

    explicit FinanceAnalyseBaseView(QWidget* parent = nullptr);
    ~FinanceAnalyseBaseView() override;

    void setDelegate(FinanceAnalyseProtocol* delegate) { m_delegate = delegate; }
    FinanceAnalyseProtocol* delegate() const { return m_delegate; }
    int64_t m_tag = 0;

    // The geometry of the last drawing.
    FinanceChartGeometry::Point origin() const { return m_geometry.origin(); }
    double xAxisMax() const { return m_geometry.xAxisMax(); }
    double yAxisMax() const { return m_geometry.yAxisMax(); }
    const std::vector<double>& xpointsArray() const { return m_xPoints; }
    const std::vector<double>& ypointsArray() const { return m_yPoints; }
    int64_t zeroIndex() const { return m_zeroIndex; }
    const std::vector<FinanceChartGeometry::Rect>& rectsArray() const { return m_rects; }
    // Whether the last drawing showed the empty-data text.
    bool showsEmptyText() const { return m_showsEmptyText; }

    // The click at `point` in the chart's coordinates.
    void tapAction(QPointF point);
    void showDetailValueViewAtPoint(QPointF point, size_t index);
    void hiddenDetailValueView();
    FinanceAnalyseAlertView* alertView() const { return m_alertView; }
    FinanceAnalyseAlertTableView* alertTableView() const { return m_alertTableView; }
    // The x of the dashed marker while the table shows.
    std::optional<double> markerX() const { return m_markerX; }
    bool isDetailShown() const;

    // Recomputes the geometry and hit rectangles as a drawing does, without painting.
    void layoutChart();

    // One legend entry as drawn: its title whole and as shown (shortened, or cut with "…" where the chart's
    // edge leaves it too little room), where its text and its mark stand.
    struct LegendItem {
        QString title;
        QString shown;
        QRectF textRect;
        QRectF markRect;
        bool circle = false;
    };
    // The legend laid out at the chart's width; empty without a data source.
    std::vector<LegendItem> legendItems() const;
    // The whole title of a legend entry not shown whole, under `point`; empty elsewhere.
    QString legendToolTipAt(QPointF point) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // What one drawing shows: only the background, the empty-data text, or the chart of `values`.
    enum class Content { Background, Empty, Chart };
    struct Frame {
        Content content = Content::Background;
        std::vector<FinanceBarValue> values;
        std::vector<double> labels;
        FinanceChartGeometry::Scale scale;
        double zeroY = 0;
        std::vector<QColor> colours;
    };
    Frame frameOfDrawing();
    void drawEmptyView(QPainter& painter);
    void drawAxis(QPainter& painter, const Frame& frame);
    void drawLegend(QPainter& painter, const Frame& frame);
    void drawUnit(QPainter& painter);
    void drawHistogram(QPainter& painter, const Frame& frame);
    void drawAverageLine(QPainter& painter, const Frame& frame);

    FinanceAnalyseProtocol* m_delegate = nullptr;
    FinanceChartGeometry m_geometry{0, 0};
    std::vector<double> m_xPoints;
    std::vector<double> m_yPoints;
    int64_t m_zeroIndex = 0;
    std::vector<FinanceChartGeometry::Rect> m_rects;
    bool m_showsEmptyText = false;
    QPointer<FinanceAnalyseAlertView> m_alertView;
    QPointer<FinanceAnalyseAlertTableView> m_alertTableView;
    std::optional<double> m_markerX;
    OwnerTimers::Id m_timer = 0;
    bool m_pressed = false;
};

}  // namespace kq
