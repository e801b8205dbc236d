#pragma once

#include "features/stockdetail/core/FundDistribution.h"
#include "ui/BaseDrawView.h"
#include "ui/PieChart.h"

#include <optional>
#include <vector>

namespace kq {

class AppSetting;

// The top band of the fund-distribution card: a pie of the shares of main-force and retail outflow and
// inflow, a one-row legend of the four colours, and the net flow of all orders and of the main force
// beside the pie, red above 0 and blue otherwise (fixed keys, whatever the user's up/down colours).
class FoudDistributionPieChart : public BaseDrawView, public PieChartDataSource, public PieChartDelegate {
public:
    static constexpr int kPieSide = 108;
    static constexpr double kPieRadius = 44;
    static constexpr double kPlaceholderSlice = 11.56;

    // Its legend in the language of `setting`, which outlives the chart.
    explicit FoudDistributionPieChart(const AppSetting& setting, QWidget* parent = nullptr);

    // Nothing: the pie hides, the texts stay.
    void showPieChartData(const std::optional<FundDistribution>& record);

    PieChart* piChartFound() const { return m_pie; }
    const std::vector<double>& slices() const { return m_slices; }
    const QString& netText() const { return m_netText; }
    const QString& mainNetText() const { return m_mainNetText; }
    const QColor& netColor() const { return m_netColor; }
    const QColor& mainNetColor() const { return m_mainNetColor; }
    static std::vector<QColor> sliceColors();

    size_t numberOfSlicesInPieChart(PieChart& pieChart) override;
    double valueForSliceAtIndex(PieChart& pieChart, size_t index) override;
    std::optional<QColor> colorForSliceAtIndex(PieChart& pieChart, size_t index) override;

protected:
    void drawRect() override;

private:
    static QColor signColor(float value);

    const AppSetting& m_setting;
    PieChart* m_pie = nullptr;
    std::vector<double> m_slices{kPlaceholderSlice, 0, 0, 0};
    QString m_netText = QStringLiteral("--");
    QString m_mainNetText = QStringLiteral("--");
    QColor m_netColor;
    QColor m_mainNetColor;
};

}  // namespace kq
