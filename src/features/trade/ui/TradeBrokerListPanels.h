#pragma once

#include "ui/ViewController.h"

#include <QColor>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace kq {

// The trading shell's broker list components that no trading screen places (the account column chooses
// brokers); the developer console opens them. The broker list panel: the Hong Kong and simulated-trading tab
// buttons, a title, and a one-row table with the add-broker row. Its rows keep their selection; a double
// click does nothing.
class TradeCompanyViewController : public ViewController {
public:
    TradeCompanyViewController();

    QPushButton* SelectHKButton() const { return m_hk; }
    QPushButton* SelectMNButton() const { return m_mn; }
    QLabel* mTitleNSLabel() const { return m_title; }
    QTableWidget* tableView() const { return m_table; }
    const std::vector<std::string>& dataSource() const { return m_dataSource; }

    static constexpr int kRowHeight = 75;
    static constexpr int kTabHeight = 20;
    static constexpr int kTitleHeight = 60;

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    QPushButton* m_hk = nullptr;
    QPushButton* m_mn = nullptr;
    QLabel* m_title = nullptr;
    QTableWidget* m_table = nullptr;
    std::vector<std::string> m_dataSource;
};

// One broker row: logo, name and login status; nothing fills them, so it shows its default texts.
class TradeCompanyNameCell : public QWidget {
public:
    explicit TradeCompanyNameCell(QWidget* parent = nullptr);
    QLabel* mTradeCompanyName() const { return m_name; }
    QLabel* mLoginStatus() const { return m_status; }
    QLabel* ImageLogoView() const { return m_logo; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_logo = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_status = nullptr;
};

// A left pane holding the broker list panel, 700 points high along its top.
class TradeLeftViewController : public ViewController {
public:
    TradeLeftViewController();
    TradeCompanyViewController& mTradeCompanyViewController() { return *m_company; }

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TradeCompanyViewController* m_company = nullptr;
    static constexpr int kPanelHeight = 700;
};

// The add-broker panel with its broker-seat table. Rows appended by reloadNoticeListData() show only at the
// next reload, which the flag toggle makes.
class TradeAddCompanyView : public QWidget {
public:
    explicit TradeAddCompanyView(QWidget* parent = nullptr);

    void reloadNoticeListData(const std::vector<std::string>& rows);
    void clearAllViewData();
    // The display flag's toggle: inverts it and reloads the table.
    void SetButtonClicked(QPushButton* sender);

    bool flag() const { return m_flag; }
    QTableWidget* tableView() const { return m_table; }
    const std::vector<std::string>& dataSource() const { return m_dataSource; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reload();

    QLabel* m_title = nullptr;
    QTableWidget* m_table = nullptr;
    std::vector<std::string> m_dataSource;
    bool m_flag = true;
};

// A tab button of the trading shell's account switches: selectable, the theme's tab colours.
QPushButton* makeTradeTabButton(const char* key, QWidget* parent);
// A flat button that shows its title alone, in `color`, over what is under it.
QPushButton* makeFlatTitleButton(const QString& title, const QColor& color, QWidget* parent);

// The four components side by side in a window of their own, as the developer console shows them.
std::unique_ptr<QWidget> makeBrokerListPanelsWindow();

// The empty after-close-market screen.
class KQAfterCloseMarketViewController : public ViewController {
public:
    KQAfterCloseMarketViewController() = default;
};

}  // namespace kq
