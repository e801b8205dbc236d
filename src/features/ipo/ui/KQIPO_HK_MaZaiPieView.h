#pragma once

#include "ui/BaseDrawView.h"
#include "ui/PieChart.h"

#include <QPointer>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

// The margin pie by broker: one slice per broker entry in the order given (the group entry included),
// each its share of the total in tenths of a percent, coloured by position from the broker palette so that
// a slice matches its broker's row. A disc of radius 44 in the middle of a 108-point square 8 points in.
// Hidden for an empty list or margins that add up to nothing. Main thread only.
class KQIPO_HK_MaZaiPieView : public BaseDrawView, public PieChartDataSource, public PieChartDelegate {
public:
    static constexpr int kPieSide = 108;
    static constexpr int kPieInset = 8;
    static constexpr double kPieRadius = 44;

    explicit KQIPO_HK_MaZaiPieView(QWidget* parent = nullptr);

    // Absent (null): nothing changes.
    void showPieChartData(const nlohmann::json& list);

    PieChart* piChartFound() const { return m_piChartFound; }
    const std::vector<double>& slices() const { return m_slices; }
    const std::vector<std::string>& txtArray() const { return m_txtArray; }

    size_t numberOfSlicesInPieChart(PieChart& pieChart) override;
    double valueForSliceAtIndex(PieChart& pieChart, size_t index) override;
    std::optional<QColor> colorForSliceAtIndex(PieChart& pieChart, size_t index) override;
    std::optional<QString> textForSliceAtIndex(PieChart& pieChart, size_t index) override;

private:
    QPointer<PieChart> m_piChartFound;
    std::vector<std::string> m_txtArray;
    std::vector<double> m_slices;
};

}  // namespace kq
