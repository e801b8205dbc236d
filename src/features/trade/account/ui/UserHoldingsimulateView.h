#pragma once

#include <QWidget>

#include <array>
#include <memory>

#include "features/trade/account/core/SimulatedAccountModel.h"

class QLabel;

namespace kq {

class AccountFigureLabel;
class AppSetting;
class AppUser;
class KQLineView;
class KQMyPopUpButton;
class TradeInstancetype;
class TradeProxy;

// The simulated account's panel: its icon and name, the currency chooser, the initial and total assets, the
// market value, total and holding profit, cash balance, trading limit and frozen funds, and the tip shown
// while Hong Kong quotes are delayed. English leaves the total profit out. Main thread only.
class UserHoldingsimulateView : public QWidget {
public:
    // The figures come from the session in `sessions` of the current broker of `user`, the signed-in one;
    // both outlive the panel. The captions are laid out in the language of `settings` at the panel's making.
    UserHoldingsimulateView(const TradeInstancetype& sessions, const AppUser& user,
                            const AppSetting& settings, QWidget* parent = nullptr);

    const SimulatedAccountModel& model() const { return m_model; }
    KQMyPopUpButton* currencyPopUp() const { return m_currency; }
    AccountFigureLabel* value(SimulatedAccountModel::Field field) const { return m_values[field]; }
    QLabel* caption(SimulatedAccountModel::Field field) const { return m_captions[field]; }
    QLabel* warnTip() const { return m_tip; }

    void SetAccountMoneyData();
    // The refill from given replies; SetAccountMoneyData reads them from the trade link.
    void showMoney(const ResQueryCash* cash, const ResQueryFundingcurrency* rates);
    void SetMarketValue(const std::string& market, const std::string& profit);
    void clean();
    void CurrencyButtonClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    std::shared_ptr<TradeProxy> currentLink() const;

    const TradeInstancetype& m_sessions;
    const AppUser& m_user;
    SimulatedAccountModel m_model;
    bool m_english = false;
    QLabel* m_logo = nullptr;
    QLabel* m_name = nullptr;
    KQLineView* m_line = nullptr;
    QLabel* m_currencyCaption = nullptr;
    KQMyPopUpButton* m_currency = nullptr;
    std::array<QLabel*, SimulatedAccountModel::FieldCount> m_captions{};
    std::array<AccountFigureLabel*, SimulatedAccountModel::FieldCount> m_values{};
    QLabel* m_tip = nullptr;
    KQLineView* m_bottomLine = nullptr;
};

}  // namespace kq
