/*
 * Keeps incoming alerts in a bounded list, newest first, and opens a chart pane beside it on
 * demand. addAlert inserts an alert at once, or queues it in m_held while the pointer is over the
 * rows; the list's callback for the pointer leaving drains that queue. A click runs
 * tableViewSlectAction, which has addKlineView build the pane once and then passes the row to
 * showRightViewWithDex. The pane must come first, because m_chart.showCode is filled in only when
 * the pane is built.
 */
#include "features/radar/ui/KQStockAbnormalNoticeView.h"

#include "features/radar/ui/KQStockAbnormalNoticeViewCell.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "ui/ThemeColors.h"
#include "ui/ViewController.h"

#include <QHBoxLayout>

namespace kq {

KQStockAbnormalNoticeView::KQStockAbnormalNoticeView(std::shared_ptr<const ReferencePort> reference,
                                                     Hooks hooks, QWidget* parent)
    : QWidget(parent),
      m_paintCell(std::make_unique<KQStockAbnormalNoticeViewCell>(std::move(reference))),
      m_hooks(std::move(hooks)) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(palette);

    m_tableView = new RadarAlertListView(m_alerts, *m_paintCell, this);
    m_tableView->setFixedWidth(kListWidth);
    m_tableView->setClicked([this] { tableViewSlectAction(); });
    m_tableView->setDoubleClicked([this] { tableViewDoubleAction(); });
    m_tableView->setPointerOverChanged([this](bool over) {
        if (!over) insertHeldAlerts();
    });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tableView);
    layout->addStretch(1);
}

// Defaulted here rather than in the header, which only forward declares the cell and
// ViewController: the unique_ptr members need the complete types to delete them.
KQStockAbnormalNoticeView::~KQStockAbnormalNoticeView() = default;

QWidget* KQStockAbnormalNoticeView::chartView() const {
    return m_chartHolder;
}

void KQStockAbnormalNoticeView::addAlert(std::shared_ptr<ItemTradeTick> tick) {
    if (!tick) {
        return;
    }
    if (m_tableView->isPointerOver()) {
        // The trim drops from the front, the oldest end: with a limit of 3 and five alerts
        // arriving, the last three remain.
        m_held.push_back(std::move(tick));
        // No more wait than the list would keep.
        while (m_held.size() > m_maxAlerts)
            m_held.pop_front();
        return;
    }
    m_tableView->alertInserted(m_alerts.insertNewest(std::move(tick), m_maxAlerts));
}

// Goes from oldest to newest, so that the last alert to arrive ends up on top, as if none had
// waited.
void KQStockAbnormalNoticeView::insertHeldAlerts() {
    while (!m_held.empty()) {
        auto tick = std::move(m_held.front());
        m_held.pop_front();
        m_tableView->alertInserted(m_alerts.insertNewest(std::move(tick), m_maxAlerts));
    }
}

int KQStockAbnormalNoticeView::selectedRow() const {
    return m_tableView->selectedRow();
}

void KQStockAbnormalNoticeView::tableViewSlectAction() {
    const int row = selectedRow();
    if (row < 0 || row >= m_alerts.rowCount()) {
        return;
    }
    // Comes after the row check, so a click that selects nothing does not widen the window.
    if (!m_chartShown) {
        addKlineView();
    }
    showRightViewWithDex(row);
}

void KQStockAbnormalNoticeView::tableViewDoubleAction() {
    const auto alert = m_alerts.alertAt(selectedRow());
    if (!alert || !alert->itemCode() || alert->itemCode()->empty()) {
        return;
    }
    if (m_hooks.showStock) {
        m_hooks.showStock(*alert->itemCode());
    }
}

void KQStockAbnormalNoticeView::addKlineView() {
    if (m_chartShown) {
        return;
    }
    m_chartShown = true;
    if (m_hooks.chart) {
        m_chart = m_hooks.chart();
    }
    QWidget* chart = m_chart.controller ? m_chart.controller->view() : nullptr;
    if (!chart) {
        chart = new QWidget(this);
    }
    chart->setParent(this);
    m_chartHolder = chart;
    // The cast relies on the constructor having installed a QHBoxLayout with the list as item 0
    // and the stretch as item 1. takeAt gives up ownership of the item, hence the delete.
    auto* layout = static_cast<QHBoxLayout*>(this->layout());
    // The stretch that held the place goes: the chart takes the added width.
    delete layout->takeAt(1);
    layout->addWidget(chart, 1);
    chart->show();
    // Moving left by the width gained keeps the right edge in place: x 900 and width 400 become x
    // 520 and width 780, both ending at 1300.
    if (QWidget* top = window(); top && top != this) {
        const QRect frame = top->geometry();
        top->setGeometry(frame.x() - kListWidth, frame.y(), frame.width() + kListWidth, frame.height());
    }
}

// Call it after addKlineView: the code is recorded even when there is no showCode to receive it,
// and a later call with the same code returns early.
void KQStockAbnormalNoticeView::showRightViewWithDex(int row) {
    const auto alert = m_alerts.alertAt(row);
    if (!alert || !alert->itemCode() || alert->itemCode()->empty()) {
        return;
    }
    const std::string& code = *alert->itemCode();
    if (code == m_chartCode) {
        return;
    }
    m_chartCode = code;
    if (m_chart.showCode) {
        m_chart.showCode(code);
    }
}

}  // namespace kq
