#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/trade/ipo/core/IpoRequests.h"
#include "features/trade/ipo/core/IpoSession.h"
#include "features/trade/ipo/core/IpoSorting.h"
#include "platform/NotificationCenter.h"
#include "trade/messages/TradeStuctData.h"

class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace kq {

struct IpoScreenHooks;
class ResEIPOQueryList;
class TradeIPOListDelegate;
class TradeWindowSelection;

// The trading window's IPO tab: the offers the broker takes applications for and the user's own
// applications in a date range, each in its own table with the broker's columns. An offer's "认购" leads
// through the broker's risk page to the apply window; an open cash application can be changed or cancelled
// where the broker allows. Main thread.
class NewStockBuyViewController : public QWidget {
public:
    static constexpr int kOffersTag = 1801;
    static constexpr int kMineTag = 1802;
    // The tables start under the strip of buttons and dates; a narrow pane gives the strip a second row.
    static constexpr int kStripTop = 28;
    static constexpr int kStripRowHeight = 24;

    // The tab runs its modal steps and prompts through `hooks`, and hands them on to the windows it opens.
    NewStockBuyViewController(IpoSession& session, std::shared_ptr<IpoScreenHooks> hooks,
                              QWidget* parent = nullptr);
    ~NewStockBuyViewController() override;

    void configShow();
    void clean();
    // The trading window whose order ticket a picked offer loads; none outside it.
    void setSelection(TradeWindowSelection* selection) { m_selection = selection; }
    void tradeEipoQuery(bool notify);
    void ChooseShowOrder(int tag);
    void GetEIpolist(bool notify);
    void EIPOQueryOrder(bool notify);
    // The date range's check; shows why it fails.
    bool checkChooseTimeisOK();

    void onIPODetailOrderClicked(int row);
    // The offer row's menu entry: asks the session for the offer's detail and a fresh cash reply and opens
    // the public-offer window when both have come.
    void openPublicOffer(int row);
    void onModifyOrderButtonClicked(int row);
    void onCancleOrderClicked(int row);
    void sortBy(bool applications, int column);
    // A click on a row: true when it may be selected; an offer's row also loads its stock into the trading
    // window's ticket while the tab is on screen.
    bool shouldSelectRow(bool applications, int row);
    // A list reply that answers this tab's request: the offers replace the table's, or a failure prompt.
    void takeOfferReply(const ResEIPOQueryList& reply);

    const std::vector<std::shared_ptr<TradeStuctData>>& dataSource() const { return m_dataSource; }
    const std::vector<std::shared_ptr<TradeStuctData>>& myselfdataSource() const {
        return m_myselfdataSource;
    }
    QTableWidget* tableView() const { return m_tableView; }
    TradeIPOListDelegate* offerCells() const { return m_offerCells; }
    QTableWidget* myselftableView() const { return m_myselftableView; }
    QPushButton* NewStockBuyButton() const { return m_offersButton; }
    QPushButton* MyNewStockButton() const { return m_mineButton; }
    QPushButton* queryOrderButton() const { return m_queryButton; }
    QDateEdit* mBeginDate() const { return m_beginDate; }
    QDateEdit* mEndDate() const { return m_endDate; }
    // The hint over the table of the mode shown; empty when none shows.
    QString tipsText(bool applications) const;
    // The columns of a table, in order.
    std::vector<std::string> columns(bool applications) const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initTableViewnew();
    void initTableViewmyself();
    void resetTableView();
    void reloadOffers();
    void reloadMine();
    void showTips(bool applications, const QString& text);
    void removeTips(bool applications);
    void layoutTips();
    void layoutSubViews();
    std::pair<std::string, std::string> requestDates() const;
    // The link for a list request and its dates; false, and nothing asked, while no account is signed in
    // (said when `notify`) or the dates are refused.
    bool readyForList(bool notify, IpoSession::Ready& ready, std::pair<std::string, std::string>& dates);
    // Whether a list's reply is to be read: one for a broker no longer current is dropped, and one that never
    // came ends the loading hint of its table with the no-answer prompt.
    bool takesListReply(IpoRequests::Reply taken, bool applications);
    void EIPOCancelOrder(const TradeStuctData& record);
    const TradeStuctData* findListDataItemWithCode(const std::optional<std::string>& code,
                                                   const std::optional<std::string>& market) const;
    void OpenEIPODetailController(std::shared_ptr<TradeStuctData> row);

    IpoSession& m_session;
    std::shared_ptr<IpoScreenHooks> m_hooks;
    QPushButton* m_offersButton = nullptr;
    QPushButton* m_mineButton = nullptr;
    QLabel* m_beginLabel = nullptr;
    QDateEdit* m_beginDate = nullptr;
    QLabel* m_endLabel = nullptr;
    QDateEdit* m_endDate = nullptr;
    QPushButton* m_queryButton = nullptr;
    QTableWidget* m_tableView = nullptr;
    TradeIPOListDelegate* m_offerCells = nullptr;
    TradeWindowSelection* m_selection = nullptr;
    QTableWidget* m_myselftableView = nullptr;
    QLabel* m_tips = nullptr;
    QLabel* m_myselfTips = nullptr;
    std::vector<std::shared_ptr<TradeStuctData>> m_dataSource;
    std::vector<std::shared_ptr<TradeStuctData>> m_myselfdataSource;
    std::vector<std::string> m_offerColumns;
    std::vector<std::string> m_mineColumns;
    std::optional<std::string> m_oldOrg;
    std::string m_offersOrg;
    IpoSorting m_sorting;
    ObserverToken m_observer;
    // The tables' top: under the strip's one row, or its two in a narrow pane.
    int m_tablesTop = kStripTop;
};

}  // namespace kq
