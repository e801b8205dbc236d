#pragma once

#include "features/stockdetail/core/FoudFlowSeries.h"
#include "ui/BaseDrawView.h"

#include <QStringList>

#include <string>

namespace kq {

// The money-flow chart of the stock page: the running net flow since the open as a red line over a plot
// 250 points wide from x = 62, with four value lines labelled on the left, a line at the start and end of
// every session with its time underneath, and a caption with the code and the latest figure. Points stand
// one per trading minute from the first session's start. An empty, one-point or flat series, or one that
// holds a non-finite figure, draws no line.
class StockDetailOfFoudFlowView : public BaseDrawView {
public:
    static constexpr float kSartX = 62;
    static constexpr float kPlotHeight = 160;
    static constexpr double kFontSize = 12;

    explicit StockDetailOfFoudFlowView(std::string stockCode, QWidget* parent = nullptr);

    void showViewData(FoudFlowSeries series);
    // Stores the code only; the caption shows it at the next drawing.
    void changeStockItem(std::string stockCode) { m_stockCode = std::move(stockCode); }
    void removeDataSource();

    const std::string& mStockCode() const { return m_stockCode; }
    const FoudFlowSeries& series() const { return m_series; }
    float absMax() const { return m_absMax; }
    float absMin() const { return m_absMin; }
    float tradeMinuteWith() const { return m_tradeMinuteWith; }
    float timeTextheight() const { return m_timeTextheight; }
    // Where the line's last point stands (y up), with the axis of the last drawing, when a line is drawn.
    std::optional<QPointF> lastPoint() const;
    // The caption's figure as drawn.
    QString captionValue() const;
    // The value lines' figures, bottom first, as the last drawing's range gives them; none without a range.
    QStringList axisLabels() const;

protected:
    void drawRect() override;

private:
    void drawRedX(double textHeight);
    void drawRedY();
    void drawReDatas();
    void creatStockAndNumber();
    std::optional<QPointF> pointAt(size_t index, const FoudFlowSeries::Range& range) const;

    std::string m_stockCode;
    FoudFlowSeries m_series;
    float m_absMax = 0;
    float m_absMin = 0;
    float m_tradeMinuteWith = 0;
    float m_timeTextheight = 0;
};

}  // namespace kq
