#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"
#include "features/trade/ipo/ui/IpoFormParts.h"
#include "trade/messages/ResEIpoDetailList.h"
#include "trade/messages/TradeStuctData.h"

class QCheckBox;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kq {

// What the apply window knows of its form, whichever broker's it is: the row and the offer's terms go in,
// the filled view-model comes back on confirm. It holds what every form has: the captioned fields of the
// offer and of its figures in a grid, the financing box, the quantity tiers, the loading hint and the
// buttons; each form lays them out and adds its own. Main thread.
class KQIPOApplyFormView : public QWidget {
public:
    // How an offer without a name of its own is named.
    void setNames(TradeNameLookup names) { m_names = std::move(names); }
    using QWidget::QWidget;

    std::function<void(KQDoveVideIPOApplyViewModel&)> confirmButtonClick;
    std::function<void()> cancelButtonClick;

    KQDoveVideIPOApplyViewModel& viewModel() { return m_viewModel; }
    // The offer row, or an application to change (`isEIPO`).
    virtual void setItemData(std::shared_ptr<TradeStuctData> row) = 0;
    // `cash`: the session's cash record of the offer's currency; none before a cash reply.
    virtual void setEIPODetailItemData(const ResEIpoDetailList& detail, const TradeStuctData* cash) = 0;
    void startLoading();
    void stopLoading();

    // For the window and tests: picks quantity tier `row`.
    virtual void selectTier(int row) = 0;
    QTableWidget* tableView() const { return m_tiers; }
    QCheckBox* loanApplyCheckButton() const { return m_financing; }
    QPushButton* confirmButton() const { return m_confirm; }
    QLineEdit* loanRateTextField() const { return m_loanRate; }
    QLineEdit* payableTextField() const { return m_payable; }
    // The financing modes and the loan amount, on the forms that have them; null on the others.
    QRadioButton* loadAmountRadio() const { return m_amountRadio; }
    QRadioButton* loanRateRadio() const { return m_rateRadio; }
    QLineEdit* loanAmountTextField() const { return m_loanAmount; }

protected:
    const TradeNameLookup& names() const { return m_names; }
    // The grid of captioned fields, without margins; made first, so that the fields can go into it.
    QWidget* makeGrid();
    // A caption and its field at (row, column) of the grid, "--" until filled, read-only unless `editable`.
    QLineEdit* field(const char* caption, int row, int column, bool editable = false);
    // The loading hint and the button row under what the form has laid out; OK stays off until a tier is
    // picked, Cancel reports at once.
    void addLoadingAndButtons(QVBoxLayout* layout);
    // The figures of an application to change, and the fields that show them.
    IpoFormParts::Figures figures() const {
        return {m_applyQty, m_applyAmount, m_loanRate, m_loanInterest, m_userNeedCash, m_payable};
    }
    // The financing by amount or by ratio, on the forms that offer both.
    IpoFormParts::LoanControls loanControls() const {
        return {m_amountRadio, m_rateRadio, m_loanAmount, m_loanRate, m_maxLoanAmount};
    }
    // The mode of `sender`, against the offer's largest ratio.
    void switchLoanMode(QRadioButton* sender);

    KQDoveVideIPOApplyViewModel m_viewModel;
    std::shared_ptr<TradeStuctData> m_data;
    ResEIpoDetailList::Tiers m_dataSource;
    QWidget* m_grid = nullptr;
    QTableWidget* m_tiers = nullptr;
    QCheckBox* m_financing = nullptr;
    QLineEdit* m_funds = nullptr;
    QLineEdit* m_stockCode = nullptr;
    QLineEdit* m_stockName = nullptr;
    QLineEdit* m_applyQty = nullptr;
    QLineEdit* m_applyAmount = nullptr;
    QLineEdit* m_loanRate = nullptr;
    QLineEdit* m_loanAmount = nullptr;
    QLineEdit* m_maxLoanAmount = nullptr;
    QRadioButton* m_amountRadio = nullptr;
    QRadioButton* m_rateRadio = nullptr;
    QLineEdit* m_maxLoanRate = nullptr;
    QLineEdit* m_userNeedCash = nullptr;
    QLineEdit* m_loanInterest = nullptr;
    QLineEdit* m_fee = nullptr;
    QLineEdit* m_payable = nullptr;
    QLabel* m_loading = nullptr;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_recalculating = false;
    TradeNameLookup m_names = TradeNameLookup::withoutSecurities();
};

}  // namespace kq
