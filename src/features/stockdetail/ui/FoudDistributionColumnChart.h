#pragma once

#include "features/stockdetail/core/FundDistribution.h"
#include "ui/BaseDrawView.h"

#include <optional>
#include <vector>

namespace kq {

// The net inflow of each order size as four columns rising above or hanging below a zero line, each with
// its amount at its end and its title under the plot. The largest magnitude ends 12.5 points short of the
// plot's edge; with all values 0 the columns are flat on the zero line.
class FoudDistributionColumnChart : public BaseDrawView {
public:
    static constexpr float kTextTitleheight = 20;
    static constexpr float kColumnWidth = 30;

    explicit FoudDistributionColumnChart(QWidget* parent = nullptr);

    // A missing record reads as four zeros.
    void showColumnChartData(const std::optional<FundDistribution>& record);

    const std::vector<float>& arrayData() const { return m_arrayData; }
    float absMax() const { return m_absMax; }
    // The column of `value` at `index` (y up).
    QRectF calculateDataCGRect(float value, int index) const;

protected:
    void drawRect() override;

private:
    void calculateAbsMax();
    void drawX();
    void drawY();
    void drawDatas();

    std::vector<float> m_arrayData;
    float m_absMax = 0;
};

}  // namespace kq
