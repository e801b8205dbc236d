#pragma once

#include "features/pricealert/core/Portfolio_offerToPrice.h"
#include "features/pricealert/ui/Portfolio_HistoryOfferToPriceCell.h"
#include "ui/ViewController.h"

#include <QPointer>

#include <memory>

class QMenu;

namespace kq {

class PriceAlertRowList;

// The alert history page of the price-alert pane: the fired alerts, newest first, with set and delete
// buttons on the row under the pointer and "清空历史提醒" on a right click. It stores nothing: deleting and
// clearing go to the engine, whose report redraws the rows. Main thread only.
class Portfolio_HistoryOfferToPriceController : public ViewController {
public:
    static constexpr std::string_view kClearAllTitle = "清空历史提醒";

    Portfolio_HistoryOfferToPriceController();
    ~Portfolio_HistoryOfferToPriceController() override;

    // Reloads from the stored history; an empty one leaves the rows as they are.
    void onItemChangeWithStockCode();
    void changedGetNewHistoryPriceNoticS(const AppUserPreference::HistoryNotices& history);

    void setButtonAction(int row);
    void deleteButtonAction(int row);
    void removeAllHistory();
    // The menu of a right click at `at` (in the view); none for the store-review account.
    QMenu* contentMenu();
    void rightMouseDown(const QPoint& at);

    const AppUserPreference::HistoryNotices& dataSource() const { return m_dataSource; }
    static constexpr std::string_view kEmptyWord = "暂无数据";
    PriceAlertRowList* tableView() const { return m_tableView; }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Listener;

    // An empty history says so over the table.
    void showEmptyWord();

    AppUserPreference::HistoryNotices m_dataSource;
    Portfolio_HistoryOfferToPriceCell m_cell;
    std::shared_ptr<Listener> m_listener;
    QPointer<PriceAlertRowList> m_tableView;
    std::unique_ptr<QMenu> m_contentMenu;
};

}  // namespace kq
