#pragma once

#include <QWidget>

#include <memory>

#include "features/trade/orders/core/TradeListQueries.h"

class QRadioButton;

namespace kq {

class KQOrderDetailViewController;
class TradeListPane;
class TradeOrderStatusCell;
class TradeWindowSelection;
class XQButton;

// The first tab: today's orders with the filters all, pending and completed, cancel and modify on the rows of
// open orders, and the order fills panel under the table.
class TodayOrderViewController : public QWidget {
public:
    static constexpr int kBarTop = 3;
    static constexpr int kTableTop = 27;

    explicit TodayOrderViewController(OrderListSession& session, QWidget* parent = nullptr);
    ~TodayOrderViewController() override;

    TodayOrderList& list() { return m_list; }
    TradeListPane* pane() const { return m_pane; }
    const TradeOrderStatusCell& statusCell() const { return *m_statusCell; }
    // The fills panel, made the first time something needs it: the toggle, a picked row or a caller.
    KQOrderDetailViewController* orderDetailVC();
    XQButton* cancelAllOrderButton() const { return m_cancelAllOrderButton; }
    XQButton* detailButton() const { return m_detailButton; }
    QRadioButton* filterButton(int32_t tag) const;
    void setSelection(TradeWindowSelection* selection);

    void QueryTodayOrder() { m_list.QueryTodayOrder(); }
    void tradetodayorderchangnotify() { m_list.tradetodayorderchangnotify(); }
    void ChooseShowOrder(int32_t tag);
    void configColumn();
    void clean();
    void showDetail();
    void tradecancelallorderaction();
    void selectRowAtIndex(int row);
    void onCancleOrderClicked(int row);
    void onModifyOrderClicked(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSubViews();

    OrderListSession& m_session;
    TodayOrderList m_list;
    TradeListPane* m_pane = nullptr;
    std::unique_ptr<TradeOrderStatusCell> m_statusCell;
    QRadioButton* m_filters[3] = {};
    XQButton* m_cancelAllOrderButton = nullptr;
    XQButton* m_detailButton = nullptr;
    KQOrderDetailViewController* m_orderDetailVC = nullptr;
};

}  // namespace kq
