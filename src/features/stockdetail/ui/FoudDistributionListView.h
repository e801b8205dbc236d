#pragma once

#include "features/stockdetail/core/FundDistribution.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

namespace kq {

// The inflow and outflow of each order size as a small table under the pie: a header row ("流入", "流出";
// the unit cell "(元)" is never shown), then super-large, large, medium and small orders. Amounts are shown
// as the record holds them, in the big-number text, inflows in the inflow colour and outflows in the
// outflow colour whatever their sign.
class FoudDistributionListView : public QWidget {
public:
    static constexpr int kRowHeight = 14;
    static constexpr int kRowGap = 4;

    explicit FoudDistributionListView(QWidget* parent = nullptr);

    // Nothing leaves the previous amounts in place.
    void showListViewData(const std::optional<FundDistribution>& record);

    const std::array<QString, FundDistribution::kClassCount>& inflowTexts() const { return m_in; }
    const std::array<QString, FundDistribution::kClassCount>& outflowTexts() const { return m_out; }
    // The top of row `row` (0 the header).
    static int rowTop(int row) { return kRowGap + row * (kRowHeight + kRowGap); }
    // The cell of order size `k`'s name (0 super-large), 10 from the left: 40 wide, or as wide as the
    // widest name of the language needs with a pixel clear on either side.
    static QRect classRect(size_t k) {
        return QRect(10, rowTop(static_cast<int>(k) + 1), classWidth(), kRowHeight);
    }
    static int classWidth();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<QString, FundDistribution::kClassCount> m_in;
    std::array<QString, FundDistribution::kClassCount> m_out;
};

}  // namespace kq
