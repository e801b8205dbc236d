#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "features/trade/account/core/AccountPanelModel.h"
#include "features/trade/core/TradeNotifications.h"
#include "platform/NotificationCenter.h"

class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace kq {

class AccountFigureLabel;
class AppUser;
class AccountSummaryQueries;
class KQLineView;
class KQMyPopUpButton;
class MainTradeViewController;
class TradeProxy;

// The real-account panel: the broker's logo and name button (its menu of recent brokers, add a broker,
// clear the list), the lock, the account and currency pop-ups, the sixteen money rows of the broker's family,
// the disclaimer, log-in and log-out links and the fold arrow. Its owner hands it the quick-trade window's
// broker pick (`selectBrokerWithOrg`). Main thread only.
class UserHoldingDataView : public QWidget {
public:
    static constexpr std::string_view kFourBrokersAlert =
        "目前已有4家券商交易同时在线，如要添加更多请先登出部分交易。";
    static constexpr int kMaxOnlineBrokers = 4;
    static constexpr int kAddBrokerTag = 100;
    static constexpr int kClearTag = 101;

    // What the panel asks of its owner.
    struct Owner {
        std::function<void()> queryTradeCash;
        std::function<void()> showView;  // SetShowView: with the current mode
        std::function<void()> calculateMarketValue;
        std::function<void(const std::string& org)> showDisclaimer;
    };

    UserHoldingDataView(QWidget* parent, MainTradeViewController& window, AccountSummaryQueries& queries,
                        Owner owner);
    ~UserHoldingDataView() override;

    const AccountPanelModel& model() const { return m_model; }
    const std::string& currentBrokerOrg() const { return m_currentBrokerOrg; }
    KQMyPopUpButton* currencyPopUp() const { return m_currency; }
    KQMyPopUpButton* accountPopUp() const { return m_accounts; }
    QPushButton* companyNameButton() const { return m_company; }
    // The broker's name on its button.
    void setButtonTitle(const std::string& title);
    QToolButton* lockButton() const { return m_lock; }
    QPushButton* loginButton() const { return m_login; }
    QPushButton* logoutButton() const { return m_logout; }
    QToolButton* foldArrow() const { return m_arrow; }
    QLabel* caption(size_t row) const { return m_captions.at(row - 1); }
    AccountFigureLabel* value(size_t row) const { return m_values.at(row - 1); }
    QLabel* headerCaption() const { return m_headerCaption; }

    void setCompanyInfoForOrg(std::string org);
    void selectBrokerWithOrg(const std::string& org);
    void setAccountInfo();
    void SetAccountMoneyData();
    void SetMarketValue(const std::string& market, const std::string& profit, const std::string& todayProfit);
    void ShowLoginStatus(bool loggedIn);
    void clean();
    void LockData();
    void jiantouAction();
    void CurrencyButtonClicked();
    void userAccountPopUpClicked();
    void SetButtonClicked();
    void TradeLoginClicked();
    void TradeLoginOutClicked();
    void quitTrade();
    void setAvailbanlance();
    // The broker menu as it would pop up; the tests read it without running it.
    std::unique_ptr<QMenu> brokerMenu();
    void menuItemAction(int tag, const QString& title);
    // Writes a cash row through the current broker's filler (no row empties the values).
    void fillFromRow(const std::shared_ptr<TradeStuctData>& row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    AccountPanelModel::FillContext fillContext() const;
    AccountPanelModel::ValueContext valueContext() const;
    void render();
    void layOut();
    int captionColumnWidth() const;
    std::shared_ptr<TradeStuctData> cashRowForTitle(const std::string& title) const;
    std::shared_ptr<TradeProxy> linkOf(const std::string& org) const;
    std::string popUpTitle() const;

    MainTradeViewController& m_window;
    // The signed-in user the window was handed, whose brokers the panel shows and switches.
    AppUser& m_user;
    AccountSummaryQueries& m_queries;
    Owner m_owner;
    AccountPanelModel m_model;
    std::string m_currentBrokerOrg;
    std::string m_brokerName;
    QLabel* m_logo = nullptr;
    QPushButton* m_company = nullptr;
    QToolButton* m_lock = nullptr;
    KQLineView* m_line = nullptr;
    QLabel* m_accountCaption = nullptr;
    QLabel* m_headerCaption = nullptr;
    KQMyPopUpButton* m_accounts = nullptr;
    KQMyPopUpButton* m_currency = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_list = nullptr;
    std::array<QLabel*, AccountPanelModel::kRows> m_captions{};
    std::array<AccountFigureLabel*, AccountPanelModel::kRows> m_values{};
    QPushButton* m_disclaimer = nullptr;
    QPushButton* m_logout = nullptr;
    QPushButton* m_login = nullptr;
    QToolButton* m_arrow = nullptr;
    KQLineView* m_bottomLine = nullptr;
    bool m_hideCash = false;
};

}  // namespace kq
