#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include "features/trade/orders/core/TradeListQueries.h"
#include "features/trade/ui/TradeDateCalendar.h"

class QCalendarWidget;

namespace kq {

class KQOrderDetailViewController;
class NSLabel;
class NSTradePopUpButton;
class Popover;
class TradeListPane;
class TradeWindowSelection;
class XQButton;

// The history orders or history trades tab: the date bar (start, end, each with its calendar, and the query
// button) over the list; the history orders also show the fills of the selected order under the table, and a
// double click on a history trade opens its detail sheet.
class HistoryListViewController : public QWidget {
public:
    static constexpr std::string_view kBeginTag = "begintime";
    static constexpr std::string_view kEndTag = "endtime";

    HistoryListViewController(TradeListKind kind, OrderListSession& session, QWidget* parent = nullptr);
    ~HistoryListViewController() override;

    HistoryList& list() { return m_list; }
    TradeListPane* pane() const { return m_pane; }
    NSTradePopUpButton* mBeginDate() const { return m_beginDate; }
    NSTradePopUpButton* mEndDate() const { return m_endDate; }
    XQButton* queryOrderButton() const { return m_queryOrderButton; }
    XQButton* detailButton() const { return m_detailButton; }
    KQOrderDetailViewController* orderDetailVC() const { return m_orderDetailVC; }
    Popover* calendarPopover() const { return m_calendar.popover(); }
    QCalendarWidget* calendarView() const { return m_calendar.view(); }
    void setSelection(TradeWindowSelection* selection);

    // The arrows of the two fields.
    void setBeginDate() { openCalendar(kBeginTag); }
    void setEndDate() { openCalendar(kEndTag); }
    // The picker's choice.
    void datePicked(const QDate& date);
    void tradequeryHistoryaction();
    void clean();
    void showDetail();
    void selectRowAtIndex(int row);
    // Today in the fields' form.
    static std::string today();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void openCalendar(std::string_view tag);
    void layoutSubViews();
    std::string beginText() const;
    std::string endText() const;

    HistoryList m_list;
    TradeListPane* m_pane = nullptr;
    NSLabel* m_labelbegindate = nullptr;
    NSLabel* m_labelenddate = nullptr;
    NSTradePopUpButton* m_beginDate = nullptr;
    NSTradePopUpButton* m_endDate = nullptr;
    XQButton* m_queryOrderButton = nullptr;
    XQButton* m_detailButton = nullptr;
    KQOrderDetailViewController* m_orderDetailVC = nullptr;
    TradeDateCalendar m_calendar{[this](const QDate& date) { datePicked(date); }};
    std::string m_calendarTag;
};

}  // namespace kq
