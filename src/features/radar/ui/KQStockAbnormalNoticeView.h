#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <string>

class QTableView;

namespace kq {

class ItemTradeTick;
class KQStockAbnormalNoticeViewCell;
class ViewController;

// The alerts of the radar window, newest first: row 0 is the newest.
class RadarAlertModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Inserts one row at the top; beyond `limit` rows the oldest goes.
    void insertNewest(std::shared_ptr<ItemTradeTick> tick, size_t limit);
    const std::deque<std::shared_ptr<ItemTradeTick>>& alerts() const { return m_alerts; }
    std::shared_ptr<ItemTradeTick> alertAt(int row) const;

private:
    std::deque<std::shared_ptr<ItemTradeTick>> m_alerts;
};

// The radar window's list of alerts with the small time-sharing chart beside it: a click shows the row's
// security in the chart (the first click widens the window to the left by the list's width), a double click
// shows it on the stock screen. The chart and the stock screen belong to other parts of the terminal, which
// the shell installs here.
class KQStockAbnormalNoticeView : public QWidget {
public:
    static constexpr int kListWidth = 380;
    static constexpr size_t kDefaultMaxAlerts = 5000;

    struct Chart {
        std::unique_ptr<ViewController> controller;  // its view is the chart
        std::function<void(const std::string& code)> showCode;
    };
    using ChartMaker = std::function<Chart()>;
    static void setChartMaker(ChartMaker maker);
    static void setShowStock(std::function<void(const std::string& code)> showStock);

    explicit KQStockAbnormalNoticeView(QWidget* parent = nullptr);
    ~KQStockAbnormalNoticeView() override;

    // A new alert at the top; the selected alert stays selected and the chart keeps its security.
    void addAlert(std::shared_ptr<ItemTradeTick> tick);
    size_t maxAlerts() const { return m_maxAlerts; }
    void setMaxAlerts(size_t limit) { m_maxAlerts = limit; }
    const RadarAlertModel& alerts() const { return m_model; }

    QTableView* tableView() const { return m_tableView; }
    QWidget* chartView() const;
    bool isChartShown() const { return m_chartShown; }
    const std::string& chartCode() const { return m_chartCode; }

    void tableViewSlectAction();
    void tableViewDoubleAction();
    void addKlineView();
    void showRightViewWithDex(int row);

private:
    int selectedRow() const;

    RadarAlertModel m_model;
    QTableView* m_tableView = nullptr;
    std::unique_ptr<KQStockAbnormalNoticeViewCell> m_paintCell;
    Chart m_chart;
    QPointer<QWidget> m_chartHolder;
    bool m_chartShown = false;
    std::string m_chartCode;
    size_t m_maxAlerts = kDefaultMaxAlerts;
};

}  // namespace kq
