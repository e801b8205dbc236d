#pragma once

#include "features/stockdetail/core/FundDistribution.h"

#include <QWidget>

#include <optional>

namespace kq {

class FoudDistributionColumnChart;
class FoudDistributionListView;
class FoudDistributionPieChart;

// The body of the fund-distribution card: the pie (28 below the top, 124 high), the list under it (96 high)
// and the columns under that (148 high, 2 in from either side), each handed the same record. The band of
// 28 at the top is left to the card's period buttons.
class StockDetailOfFoudDistributionView : public QWidget {
public:
    static constexpr int kButtonBand = 28;
    static constexpr int kPieHeight = 124;
    static constexpr int kListHeight = 96;
    static constexpr int kColumnHeight = 148;

    explicit StockDetailOfFoudDistributionView(QWidget* parent = nullptr);

    void showData(const std::optional<FundDistribution>& record);

    FoudDistributionPieChart* mFoudDistributionPieChart() const { return m_pie; }
    FoudDistributionListView* mFoudDistributionListView() const { return m_list; }
    FoudDistributionColumnChart* mFoudDistributionColumnChart() const { return m_columns; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    FoudDistributionPieChart* m_pie = nullptr;
    FoudDistributionListView* m_list = nullptr;
    FoudDistributionColumnChart* m_columns = nullptr;
};

}  // namespace kq
