#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "features/trade/ui/TradeDateCalendar.h"
#include "platform/NotificationCenter.h"

namespace kq {

class FundsSession;
class FundsTable;
class NSLabel;
class NSTradePopUpButton;
class ReferencePort;
class TradeWindowSelection;
class XQButton;

// A dated funds list of the holdings area: the account's stock movements, its cash movements or its
// bank-transfer records over the range of the date strip. Shown, it asks the broker at most once in five
// seconds; the query button always asks (after emptying the table). A window's clean (a kick-off, a broker
// switch) lets the next appearance ask at once, and a trade login asks again while the list is on screen.
// Main thread only.
class FundsListView : public QWidget {
public:
    enum class Kind { Stock, Cash, Transfers };
    static constexpr double kThrottleSeconds = 5.0;
    static constexpr int kShortNotice = 30;

    // The stock list names securities from `reference`'s security master (required).
    FundsListView(Kind kind, FundsSession& session, std::shared_ptr<const ReferencePort> reference,
                  QWidget* parent = nullptr);
    ~FundsListView() override;

    Kind kind() const { return m_kind; }
    FundsTable* table() const { return m_table; }
    NSTradePopUpButton* mBeginDate() const { return m_beginDate; }
    NSTradePopUpButton* mEndDate() const { return m_endDate; }
    XQButton* queryOrderButton() const { return m_queryButton; }
    // Follows the window's clean and its refresh after a trade login.
    void setSelection(TradeWindowSelection* selection);

    // The clock of the appearance throttle, in seconds; tests put their own.
    std::function<double()> clock;
    // Called after each answer the list took (true) or dropped (false).
    std::function<void(bool taken)> onAnswer;

    void viewWillAppear();
    void tradequeryHistoryaction();
    // Whether a request went out; without a logged-in account the empty table says so.
    bool requestFromServer();
    void clean();
    void setBeginDate() { openCalendar(true); }
    void setEndDate() { openCalendar(false); }
    void datePicked(const QDate& date);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void openCalendar(bool begin);
    template <typename Reply>
    void answer(const std::string& org, int32_t msgnum, std::shared_ptr<Reply> reply);

    Kind m_kind;
    FundsSession& m_session;
    std::shared_ptr<const ReferencePort> m_reference;
    FundsTable* m_table = nullptr;
    NSLabel* m_labelbegindate = nullptr;
    NSLabel* m_labelenddate = nullptr;
    NSTradePopUpButton* m_beginDate = nullptr;
    NSTradePopUpButton* m_endDate = nullptr;
    XQButton* m_queryButton = nullptr;
    TradeDateCalendar m_calendar{[this](const QDate& date) { datePicked(date); }};
    bool m_calendarForBegin = true;
    double m_timeThrottle = 0;
    ObserverToken m_cleanToken;
    ObserverToken m_refreshToken;
};

}  // namespace kq
