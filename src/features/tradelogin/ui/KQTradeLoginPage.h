#pragma once

#include "platform/NotificationCenter.h"
#include "trade/link/TradeEnvironment.h"
#include "ui/ViewController.h"

#include <optional>
#include <string>

class QLabel;

namespace kq {

class AddCompanyCell;
class XQButton;

// The small trading page of the mode bar's "交易" until the trading window stands there: the add-brokerage
// cell while no broker is logged in, else the broker and its account. The cell opens the broker chooser;
// a pick opens the trade-only login panel for that brokerage. Main thread only.
class KQTradeLoginPage : public ViewController {
public:
    // The login panel logs in into the environment's registry, which outlives the page. Throws
    // std::invalid_argument when a piece of the environment is missing.
    explicit KQTradeLoginPage(TradeLoginEnvironment environment);
    ~KQTradeLoginPage() override;

    // Runs the chooser, then the login panel for the picked brokerage.
    void addBroker();
    // The organisation of a picked CE number; nothing when none is known.
    static std::optional<std::string> orgForCeref(const std::string& ceref);
    void refresh();

    AddCompanyCell* addCompanyCell() const { return m_cell; }
    QWidget* accountView() const { return m_account; }
    QString accountText() const;

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const TradeLoginEnvironment m_environment;
    AddCompanyCell* m_cell = nullptr;
    QWidget* m_account = nullptr;
    QLabel* m_brokerLabel = nullptr;
    QLabel* m_accountLabel = nullptr;
    std::vector<ObserverToken> m_observers;
};

}  // namespace kq
