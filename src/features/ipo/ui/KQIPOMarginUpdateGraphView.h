#pragma once

#include "features/ipo/core/MarginGraphModel.h"

#include <QWidget>

namespace kq {

class AppSetting;

// The margin update graph: the actual oversubscription multiple of every point in blue, the predicted one
// in red from the first covered point, the dashed zero line with its badge, the axis values, dates and
// legend, and the read-out of one point (the latest after each refresh, then the one under the mouse).
// Draws everything itself over its owner's background; the points follow the current width. Main thread.
class KQIPOMarginUpdateGraphView : public QWidget {
public:
    static inline const QColor kAxisColor{216, 216, 216};
    static inline const QColor kTextColor{153, 153, 153};
    static inline const QColor kActualColor{48, 143, 255};
    static inline const QColor kActualShading{137, 190, 254};
    static inline const QColor kPredictedColor{237, 78, 70};
    static inline const QColor kPredictedShading{251, 116, 117};

    // The read-out writes the margin in the language of `setting`, which outlives the view.
    explicit KQIPOMarginUpdateGraphView(const AppSetting& setting, QWidget* parent = nullptr);

    void refreshWithModel(const MarginDynamicModel& model);
    void clean();
    void changeDetailWithIndex(int64_t index);

    const MarginGraphModel& graph() const { return m_graph; }
    // The rectangle of the oversubscription badge at the right end of the zero line.
    QRectF badgeRect() const;
    // The read-out box at the plot's top left.
    static QRectF readoutRect();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void drawAxis(QPainter& p) const;
    void drawLabels(QPainter& p) const;
    void drawSeries(QPainter& p, bool predicted) const;
    void drawReadout(QPainter& p) const;

    const AppSetting& m_setting;
    MarginGraphModel m_graph;
};

}  // namespace kq
