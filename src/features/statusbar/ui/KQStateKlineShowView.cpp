/*
 * A popup that holds one chart and is reused between showings. The chart is made on the first
 * valid show; after that, updates move the popup and switch its code, and removal stops the chart
 * and hides the popup without destroying either.
 */
#include "features/statusbar/ui/KQStateKlineShowView.h"

#include "ui/ThemeColors.h"
#include "ui/ViewController.h"

#include <QGraphicsDropShadowEffect>
#include <QVBoxLayout>

namespace kq {

namespace {

constexpr int kChartShadowBlur = 4;

}  // namespace

KQStateKlineShowView::KQStateKlineShowView(ChartMaker chartMaker, QWidget* parent)
    : QWidget(parent), m_chartMaker(std::move(chartMaker)) {
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(ThemeColors::colorWithName("g-appColor", 0.5f));
    shadow->setBlurRadius(kChartShadowBlur);
    shadow->setOffset(0);
    setGraphicsEffect(shadow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setAutoFillBackground(true);
    hide();
}

KQStateKlineShowView::~KQStateKlineShowView() {
    if (m_chart.controller && m_chart.controller->isViewLoaded()) {
        // The chart's view is ours through the layout; its controller must not delete it a second time.
        m_chart.controller->view()->setParent(nullptr);
    }
}

void KQStateKlineShowView::ensureChart() {
    if (m_made || !m_chartMaker) {
        return;
    }
    // Set before the maker runs, so the maker is called once even when it returns no controller.
    m_made = true;
    m_chart = m_chartMaker();
    if (m_chart.controller) {
        QWidget* chart = m_chart.controller->view();
        chart->setParent(this);
        layout()->addWidget(chart);
        chart->show();
    }
}

// The location is the middle of the popup's bottom edge, so the popup stands above that point.
void KQStateKlineShowView::place(QPoint location) {
    setGeometry(location.x() - kWidth / 2, location.y() - kHeight, kWidth, kHeight);
}

void KQStateKlineShowView::showViewInLocation(QPoint location, const std::string& stockCode, QWidget* host) {
    if (stockCode.empty() || !host) {
        return;
    }
    ensureChart();
    if (!m_chart.controller) {
        return;
    }
    m_shown = true;
    m_stockCode = stockCode;
    if (m_chart.showCode) {
        m_chart.showCode(stockCode);
    }
    // The location comes in window coordinates and is mapped to the host's; for a host that is
    // itself the window this changes nothing. Qt hides a widget when its parent is set, so show()
    // has to come after.
    setParent(host);
    place(host->mapFrom(host->window(), location));
    raise();
    show();
}

void KQStateKlineShowView::updateViewInLocation(QPoint location, const std::string& stockCode) {
    if (stockCode.empty() || !m_shown || !parentWidget()) {
        return;
    }
    m_stockCode = stockCode;
    if (m_chart.showCode) {
        m_chart.showCode(stockCode);
    }
    place(parentWidget()->mapFrom(parentWidget()->window(), location));
}

void KQStateKlineShowView::removeView() {
    if (m_shown) {
        if (m_chart.stop) {
            m_chart.stop();
        }
        hide();
    }
    m_shown = false;
}

}  // namespace kq
