/*
 * Lays out the four drawings of the fund-distribution body and hands every record to all of them,
 * shown or hidden, so that a switch between pie and ring needs no new data. The children belong to
 * this widget as their parent, and the member pointers only refer to them. The ring starts hidden
 * to match m_showsRing, and setShowsRing then changes flag and visibility together.
 */
#include "features/stockdetail/ui/StockDetailOfFoudDistributionView.h"

#include "features/stockdetail/ui/F10HKFundView.h"
#include "features/stockdetail/ui/FoudDistributionColumnChart.h"
#include "features/stockdetail/ui/FoudDistributionListView.h"
#include "features/stockdetail/ui/FoudDistributionPieChart.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

#include <QPainter>

#include <algorithm>

namespace kq {

StockDetailOfFoudDistributionView::StockDetailOfFoudDistributionView(const AppSetting& setting,
                                                                     QWidget* parent)
    : QWidget(parent) {
    m_pie = adoptByParent(std::make_unique<FoudDistributionPieChart>(setting), this);
    m_list = adoptByParent(std::make_unique<FoudDistributionListView>(), this);
    m_columns = adoptByParent(std::make_unique<FoudDistributionColumnChart>(), this);
    m_ring = adoptByParent(std::make_unique<F10HKFundView>(), this);
    m_ring->hide();
}

void StockDetailOfFoudDistributionView::showData(const std::optional<FundDistribution>& record) {
    m_pie->showPieChartData(record);
    m_list->showListViewData(record);
    m_columns->showColumnChartData(record);
    // Today's record comes again with every tick: the ring grows from an empty disc only when money appears
    // where there was none; otherwise it shows the new shares as they are.
    const auto shares = F10HKFundRing::sharesOf(record);
    // The test reads the shares the ring still holds, so it must come before either branch
    // replaces them. While the ring is hidden they are only stored, for setShowsRing to animate
    // later.
    if (m_showsRing && shares && !m_ring->shares()) {
        m_ring->resetSanhuIn(shares);
        m_ring->begainAnimations();
    } else {
        m_ring->updateShares(shares);
    }
}

void StockDetailOfFoudDistributionView::regrowRing() {
    if (m_showsRing) m_ring->begainAnimations();
}

// The columns stay visible in both modes, since the ring covers only the space of the pie and the
// list.
void StockDetailOfFoudDistributionView::setShowsRing(bool ring) {
    m_showsRing = ring;
    m_pie->setVisible(!ring);
    m_list->setVisible(!ring);
    m_ring->setVisible(ring);
    if (ring) m_ring->begainAnimations();
}

void StockDetailOfFoudDistributionView::paintEvent(QPaintEvent* /*event*/) {
    QPainter(this).fillRect(rect(), ThemeColors::colorWithName("g-background1"));
}

void StockDetailOfFoudDistributionView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_pie->setGeometry(0, kButtonBand, width(), kPieHeight);
    m_list->setGeometry(0, kButtonBand + kPieHeight, width(), kListHeight);
    m_columns->setGeometry(2, kButtonBand + kPieHeight + kListHeight, width() - 4, kColumnHeight);
    // The ring gets 124 + 96 = 220 of height. With a width of 400 and a width limit of, say, 300
    // it starts at x = 50.
    const int ringHeight = kPieHeight + kListHeight;
    const int ringWidth = std::min(width(), static_cast<int>(F10HKFundRing::maxWidthForHeight(ringHeight)));
    m_ring->setGeometry((width() - ringWidth) / 2, kButtonBand, ringWidth, ringHeight);
}

}  // namespace kq
