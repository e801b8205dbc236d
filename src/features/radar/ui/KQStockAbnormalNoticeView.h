#pragma once

#include "features/radar/ui/RadarAlertListView.h"

#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace kq {

class ItemTradeTick;
class KQStockAbnormalNoticeViewCell;
class ReferencePort;
class ViewController;

// The radar window's list of alerts with the small time-sharing chart beside it: a click shows the row's
// security in the chart (the first click widens the window to the left by the list's width), a double click
// shows it on the stock screen. The chart and the stock screen belong to other parts of the terminal: the
// window's owner hands them in.
class KQStockAbnormalNoticeView : public QWidget {
public:
    static constexpr int kListWidth = 380;
    static constexpr size_t kDefaultMaxAlerts = 5000;

    struct Chart {
        std::unique_ptr<ViewController> controller;  // its view is the chart
        std::function<void(const std::string& code)> showCode;
    };
    using ChartMaker = std::function<Chart()>;
    struct Hooks {
        ChartMaker chart;                                        // none: an empty pane beside the list
        std::function<void(const std::string& code)> showStock;  // none: a double click does nothing
    };

    // The alerts are named from `reference`'s security master (required).
    explicit KQStockAbnormalNoticeView(std::shared_ptr<const ReferencePort> reference, Hooks hooks = {},
                                       QWidget* parent = nullptr);
    ~KQStockAbnormalNoticeView() override;

    // A new alert at the top; the selected alert stays selected and the chart keeps its security. While the
    // pointer is over the rows the alerts wait, in their order, and go in when it leaves: rows moving under
    // the pointer would turn a double click into one on another alert.
    void addAlert(std::shared_ptr<ItemTradeTick> tick);
    size_t heldAlerts() const { return m_held.size(); }
    size_t maxAlerts() const { return m_maxAlerts; }
    void setMaxAlerts(size_t limit) { m_maxAlerts = limit; }
    const RadarAlertList& alerts() const { return m_alerts; }

    RadarAlertListView* tableView() const { return m_tableView; }
    QWidget* chartView() const;
    bool isChartShown() const { return m_chartShown; }
    const std::string& chartCode() const { return m_chartCode; }

    void tableViewSlectAction();
    void tableViewDoubleAction();
    void addKlineView();
    void showRightViewWithDex(int row);

private:
    int selectedRow() const;
    void insertHeldAlerts();

    RadarAlertList m_alerts;
    RadarAlertListView* m_tableView = nullptr;
    std::unique_ptr<KQStockAbnormalNoticeViewCell> m_paintCell;
    Hooks m_hooks;
    Chart m_chart;
    QPointer<QWidget> m_chartHolder;
    bool m_chartShown = false;
    std::string m_chartCode;
    size_t m_maxAlerts = kDefaultMaxAlerts;
    std::deque<std::shared_ptr<ItemTradeTick>> m_held;
};

}  // namespace kq
