#include "features/stockdetail/ui/StockDetailOfFoudDistributionView.h"

#include "features/stockdetail/ui/FoudDistributionColumnChart.h"
#include "features/stockdetail/ui/FoudDistributionListView.h"
#include "features/stockdetail/ui/FoudDistributionPieChart.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

#include <QPainter>

namespace kq {

StockDetailOfFoudDistributionView::StockDetailOfFoudDistributionView(QWidget* parent) : QWidget(parent) {
    m_pie = adoptByParent(std::make_unique<FoudDistributionPieChart>(), this);
    m_list = adoptByParent(std::make_unique<FoudDistributionListView>(), this);
    m_columns = adoptByParent(std::make_unique<FoudDistributionColumnChart>(), this);
}

void StockDetailOfFoudDistributionView::showData(const std::optional<FundDistribution>& record) {
    m_pie->showPieChartData(record);
    m_list->showListViewData(record);
    m_columns->showColumnChartData(record);
}

void StockDetailOfFoudDistributionView::paintEvent(QPaintEvent* /*event*/) {
    QPainter(this).fillRect(rect(), ThemeColors::colorWithName("g-background1"));
}

void StockDetailOfFoudDistributionView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_pie->setGeometry(0, kButtonBand, width(), kPieHeight);
    m_list->setGeometry(0, kButtonBand + kPieHeight, width(), kListHeight);
    m_columns->setGeometry(2, kButtonBand + kPieHeight + kListHeight, width() - 4, kColumnHeight);
}

}  // namespace kq
