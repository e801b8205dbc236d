/*
 * Feeds a child pie chart from a JSON broker list. showPieChartData splits the list into names and
 * values, stores both and has the chart reload, and the chart then reads them back by index
 * through the data source and delegate methods.
 */
#include "features/ipo/ui/KQIPO_HK_MaZaiPieView.h"

#include "features/ipo/core/MarginDisplayRows.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

#include <cmath>

namespace kq {

KQIPO_HK_MaZaiPieView::KQIPO_HK_MaZaiPieView(QWidget* parent) : BaseDrawView(parent) {
    m_piChartFound = adoptByParent(
        std::make_unique<PieChart>(QRectF(0, 0, kPieSide, kPieSide), QPointF(0, 0), kPieRadius), this);
    m_piChartFound->move(kPieInset, kPieInset);
    m_piChartFound->show();
    m_piChartFound->reloadData();
    m_piChartFound->setShowPercentage(true);
    m_piChartFound->setDelegate(this);
    m_piChartFound->setDataSource(this);
    m_piChartFound->setTextColor(Qt::white);
}

void KQIPO_HK_MaZaiPieView::showPieChartData(const nlohmann::json& list) {
    if (list.is_null()) return;
    auto slices = MarginDisplayRows::pieSlices(list);
    if (slices.values.empty()) {
        // An empty list keeps the old slices behind the hidden pie; margins adding up to 0 drop them.
        if (!(list.is_array() && list.empty())) {
            m_slices.clear();
            m_txtArray.clear();
            m_piChartFound->reloadData();
        }
        // Hidden rather than emptied, so the next list with slices has to show the chart again.
        m_piChartFound->hide();
        return;
    }
    // Names and values are replaced together and before the reload, since one index must mean the
    // same broker in both while the chart reads them.
    m_txtArray = std::move(slices.names);
    m_slices = std::move(slices.values);
    m_piChartFound->show();
    m_piChartFound->reloadData();
    update();
}

size_t KQIPO_HK_MaZaiPieView::numberOfSlicesInPieChart(PieChart& /*pieChart*/) {
    return m_slices.size();
}

double KQIPO_HK_MaZaiPieView::valueForSliceAtIndex(PieChart& /*pieChart*/, size_t index) {
    // Drops the fraction instead of rounding, so 333.9 gives 333, and slices may add up to
    // slightly less than the whole. An index past the end counts as 0.
    return index < m_slices.size() ? std::trunc(m_slices[index]) : 0;
}

std::optional<QColor> KQIPO_HK_MaZaiPieView::colorForSliceAtIndex(PieChart& /*pieChart*/, size_t index) {
    return ThemeColors::colorWithName(MarginDisplayRows::sliceColor(index));
}

std::optional<QString> KQIPO_HK_MaZaiPieView::textForSliceAtIndex(PieChart& /*pieChart*/, size_t index) {
    if (index >= m_txtArray.size()) return std::nullopt;
    return QString::fromStdString(m_txtArray[index]);
}

}  // namespace kq
