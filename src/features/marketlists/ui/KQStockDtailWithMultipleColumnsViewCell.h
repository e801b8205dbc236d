#pragma once

#include "features/marketlists/ui/MultipleColumnsMiniChart.h"

#include <QColor>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

namespace kq {

class KQStockDtailWithMultipleColumnsView;

// One cell of the mini-chart grid: the mini chart of one security inset in a rounded frame, blue while the
// cell is highlighted. A click toggles the highlight and a double click is reported to the grid. Main thread.
class KQStockDtailWithMultipleColumnsViewCell : public QWidget {
public:
    static constexpr int kChartInset = 3;
    static constexpr double kFrameInset = 1;
    static constexpr double kFrameRadius = 3;
    static constexpr double kFrameWidth = 1;
    static constexpr double kHighlightedFrameWidth = 2;
    static inline const QColor kEditorColor = QColor::fromRgbF(48 / 255.0f, 143 / 255.0f, 1.0f, 1.0f);

    // `delegate` owns this cell; `makeChart` makes the chart (none: a chart that shows the code).
    KQStockDtailWithMultipleColumnsViewCell(KQStockDtailWithMultipleColumnsView* delegate,
                                            MultipleColumnsMiniChartFactory makeChart, int tagId,
                                            QWidget* parent = nullptr);
    ~KQStockDtailWithMultipleColumnsViewCell() override;

    int tagId() const { return m_tagId; }
    const std::string& mStockCode() const { return m_stockCode; }
    bool isSelected() const { return m_isSelected; }
    // The frame colour in force: the normal one until a highlight change chose one.
    QColor frameColor() const;
    MultipleColumnsMiniChart* mCorrectMiniKlineViewController();

    // Follows a code; an empty code keeps the one the cell has.
    void onItemChangeWithStockCode(const std::string& code);
    // `normal` true: the normal frame and not highlighted; false: the blue frame, highlighted.
    void changedColor(bool normal);
    // Clears the chart and forgets the code, so the same code given again loads again.
    void clean();
    void onUpdateCmd();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutChart();

    KQStockDtailWithMultipleColumnsView* m_delegate;  // the grid view, which owns this cell
    MultipleColumnsMiniChartFactory m_makeChart;
    std::unique_ptr<MultipleColumnsMiniChart> m_chart;
    int m_tagId;
    std::string m_stockCode;
    bool m_isSelected = false;
    std::optional<QColor> m_frameColor;
};

}  // namespace kq
