#include "features/radar/ui/KQStockAbnormalNoticeView.h"

#include "features/radar/ui/KQStockAbnormalNoticeViewCell.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "ui/MarketTableRowView.h"
#include "ui/ThemeColors.h"
#include "ui/ViewController.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

namespace kq {

namespace {

KQStockAbnormalNoticeView::ChartMaker& radarChartMaker() {
    static KQStockAbnormalNoticeView::ChartMaker maker;
    return maker;
}

std::function<void(const std::string&)>& radarShowStock() {
    static std::function<void(const std::string&)> show;
    return show;
}

// Paints each row through one cell, the way a table reuses its cells.
class RadarAlertDelegate : public QStyledItemDelegate {
public:
    RadarAlertDelegate(const RadarAlertModel& model, KQStockAbnormalNoticeViewCell& cell, QObject* parent)
        : QStyledItemDelegate(parent), m_model(model), m_cell(cell) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect rect = option.rect;
        const auto colors = ThemeColors::controlAlternatingRowBackgroundColors();
        painter->fillRect(rect, colors[static_cast<size_t>(index.row() % 2)]);
        if (option.state & QStyle::State_Selected) {
            MarketTableRowView row;
            row.setIsOther(true);
            row.drawSelectionInRect(*painter, QRectF(rect));
        }
        m_cell.showData(m_model.alertAt(index.row()));
        m_cell.resize(KQStockAbnormalNoticeViewCell::kRowWidth, rect.height());
        m_cell.render(painter, rect.topLeft(), QRegion(), QWidget::DrawChildren);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {KQStockAbnormalNoticeViewCell::kRowWidth, KQStockAbnormalNoticeViewCell::kRowHeight};
    }

private:
    const RadarAlertModel& m_model;
    KQStockAbnormalNoticeViewCell& m_cell;
};

}  // namespace

int RadarAlertModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_alerts.size());
}

int RadarAlertModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant RadarAlertModel::data(const QModelIndex&, int) const {
    return {};
}

std::shared_ptr<ItemTradeTick> RadarAlertModel::alertAt(int row) const {
    return row >= 0 && static_cast<size_t>(row) < m_alerts.size() ? m_alerts[static_cast<size_t>(row)]
                                                                  : nullptr;
}

void RadarAlertModel::insertNewest(std::shared_ptr<ItemTradeTick> tick, size_t limit) {
    if (limit == 0) {
        return;
    }
    while (m_alerts.size() >= limit) {
        const int last = static_cast<int>(m_alerts.size()) - 1;
        beginRemoveRows({}, last, last);
        m_alerts.pop_back();
        endRemoveRows();
    }
    beginInsertRows({}, 0, 0);
    m_alerts.push_front(std::move(tick));
    endInsertRows();
}

void KQStockAbnormalNoticeView::setChartMaker(ChartMaker maker) {
    radarChartMaker() = std::move(maker);
}

void KQStockAbnormalNoticeView::setShowStock(std::function<void(const std::string&)> showStock) {
    radarShowStock() = std::move(showStock);
}

KQStockAbnormalNoticeView::KQStockAbnormalNoticeView(QWidget* parent)
    : QWidget(parent), m_paintCell(std::make_unique<KQStockAbnormalNoticeViewCell>()) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(palette);

    m_tableView = new QTableView(this);
    m_tableView->setModel(&m_model);
    m_tableView->setItemDelegate(new RadarAlertDelegate(m_model, *m_paintCell, m_tableView));
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tableView->verticalHeader()->setDefaultSectionSize(KQStockAbnormalNoticeViewCell::kRowHeight);
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->setShowGrid(false);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tableView->setFixedWidth(kListWidth);
    QPalette tablePalette = m_tableView->palette();
    tablePalette.setColor(QPalette::Base, ThemeColors::colorWithName("g-background1"));
    m_tableView->setPalette(tablePalette);
    QObject::connect(m_tableView, &QTableView::clicked, this, [this] { tableViewSlectAction(); });
    QObject::connect(m_tableView, &QTableView::doubleClicked, this, [this] { tableViewDoubleAction(); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tableView);
    layout->addStretch(1);
}

KQStockAbnormalNoticeView::~KQStockAbnormalNoticeView() = default;

QWidget* KQStockAbnormalNoticeView::chartView() const {
    return m_chartHolder;
}

void KQStockAbnormalNoticeView::addAlert(std::shared_ptr<ItemTradeTick> tick) {
    if (!tick) {
        return;
    }
    m_model.insertNewest(std::move(tick), m_maxAlerts);
}

int KQStockAbnormalNoticeView::selectedRow() const {
    const auto rows = m_tableView->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void KQStockAbnormalNoticeView::tableViewSlectAction() {
    const int row = selectedRow();
    if (row < 0 || row >= m_model.rowCount()) {
        return;
    }
    if (!m_chartShown) {
        addKlineView();
    }
    showRightViewWithDex(row);
}

void KQStockAbnormalNoticeView::tableViewDoubleAction() {
    const auto alert = m_model.alertAt(selectedRow());
    if (!alert || !alert->itemCode() || alert->itemCode()->empty()) {
        return;
    }
    if (const auto& show = radarShowStock()) {
        show(*alert->itemCode());
    }
}

void KQStockAbnormalNoticeView::addKlineView() {
    if (m_chartShown) {
        return;
    }
    m_chartShown = true;
    if (radarChartMaker()) {
        m_chart = radarChartMaker()();
    }
    QWidget* chart = m_chart.controller ? m_chart.controller->view() : nullptr;
    if (!chart) {
        chart = new QWidget(this);
    }
    chart->setParent(this);
    m_chartHolder = chart;
    auto* layout = static_cast<QHBoxLayout*>(this->layout());
    // The stretch that held the place goes: the chart takes the added width.
    delete layout->takeAt(1);
    layout->addWidget(chart, 1);
    chart->show();
    if (QWidget* top = window(); top && top != this) {
        const QRect frame = top->geometry();
        top->setGeometry(frame.x() - kListWidth, frame.y(), frame.width() + kListWidth, frame.height());
    }
}

void KQStockAbnormalNoticeView::showRightViewWithDex(int row) {
    const auto alert = m_model.alertAt(row);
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
