#pragma once

#include "features/stockdetail/core/FundDistribution.h"

#include <QWidget>

#include <optional>

namespace kq {

class AppSetting;
class FoudDistributionColumnChart;
class FoudDistributionListView;
class FoudDistributionPieChart;
class F10HKFundView;

// The body of the fund-distribution card: the pie (28 below the top, 124 high), the list under it (96 high)
// and the columns under that (148 high, 2 in from either side), each handed the same record. The band of
// 28 at the top is left to the card's period buttons. In place of the pie the card may show the fund-flow
// ring, which needs the height of the pie and the list together for its callouts; the list then hides.
class StockDetailOfFoudDistributionView : public QWidget {
public:
    static constexpr int kButtonBand = 28;
    static constexpr int kPieHeight = 124;
    static constexpr int kListHeight = 96;
    static constexpr int kColumnHeight = 148;

    // In the language of `setting`, which outlives the view.
    explicit StockDetailOfFoudDistributionView(const AppSetting& setting, QWidget* parent = nullptr);

    void showData(const std::optional<FundDistribution>& record);
    // The ring instead of the pie and the list; the ring grows again whenever it comes on.
    void setShowsRing(bool ring);
    bool showsRing() const { return m_showsRing; }
    // Grows the ring again, as when another period is chosen.
    void regrowRing();

    FoudDistributionPieChart* mFoudDistributionPieChart() const { return m_pie; }
    FoudDistributionListView* mFoudDistributionListView() const { return m_list; }
    FoudDistributionColumnChart* mFoudDistributionColumnChart() const { return m_columns; }
    F10HKFundView* fundRing() const { return m_ring; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    FoudDistributionPieChart* m_pie = nullptr;
    FoudDistributionListView* m_list = nullptr;
    FoudDistributionColumnChart* m_columns = nullptr;
    F10HKFundView* m_ring = nullptr;
    bool m_showsRing = false;
};

}  // namespace kq
