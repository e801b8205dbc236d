#pragma once

#include "features/trade/ipo/ui/IpoFormParts.h"
#include "features/trade/ipo/ui/KQIPOApplyFormView.h"

#include <functional>
#include <memory>
#include <string>

#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"
#include "trade/messages/ResEIpoDetailList.h"
#include "trade/messages/TradeStuctData.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kq {

// The common apply form: the offer's quantity tiers, financing by amount or by ratio with the broker's
// financing tiers beside, the maximum loan, shares and lot, and the computed interest, cash needed and
// amount payable, kept in its view-model. It hands the view-model to its window on confirm. Main thread.
class KQCommonIPOApplyView : public KQIPOApplyFormView {
public:
    explicit KQCommonIPOApplyView(QWidget* parent = nullptr);

    KQDoveVideIPOApplyViewModel& viewModel() override { return m_viewModel; }
    void setItemData(std::shared_ptr<TradeStuctData> row) override;
    // The funds shown are the record's `balance`.
    void setEIPODetailItemData(const ResEIpoDetailList& detail, const TradeStuctData* cash) override;
    // `funds`: the balance of the offer's currency, "0" when unknown.
    void setEIPODetailItemData(const ResEIpoDetailList& detail, const std::string& funds);
    void startLoading() override;
    void stopLoading() override;

    void selectTier(int row) override;
    QTableWidget* tableView() const override { return m_tiers; }
    QTableWidget* loanTableView() const { return m_loanTiers; }
    QCheckBox* loanApplyCheckButton() const override { return m_financing; }
    QRadioButton* loadAmountRadio() const { return m_amountRadio; }
    QRadioButton* loanRateRadio() const { return m_rateRadio; }
    QLineEdit* loanRateTextField() const { return m_loanRate; }
    QLineEdit* loanAmountTextField() const { return m_loanAmount; }
    QLineEdit* payableTextField() const { return m_payable; }
    QPushButton* confirmButton() const override { return m_confirm; }
    QPushButton* cancelButton() const { return m_cancel; }
    QLabel* loadingView() const { return m_loading; }

private:
    QLineEdit* field(const char* caption, int row, int column, bool editable = false);
    void loanApplyButtonClick();
    IpoFormParts::LoanControls loanControls() const;
    void radioButtonAction(QRadioButton* sender);
    void caculate();

    KQDoveVideIPOApplyViewModel m_viewModel;
    std::shared_ptr<TradeStuctData> m_data;
    ResEIpoDetailList::Tiers m_dataSource;
    QWidget* m_grid = nullptr;
    QTableWidget* m_tiers = nullptr;
    QTableWidget* m_loanTiers = nullptr;
    QCheckBox* m_financing = nullptr;
    QRadioButton* m_amountRadio = nullptr;
    QRadioButton* m_rateRadio = nullptr;
    QLineEdit* m_stockCode = nullptr;
    QLineEdit* m_stockName = nullptr;
    QLineEdit* m_funds = nullptr;
    QLineEdit* m_maxLoanRate = nullptr;
    QLineEdit* m_maxApplyCount = nullptr;
    QLineEdit* m_lots = nullptr;
    QLineEdit* m_applyQty = nullptr;
    QLineEdit* m_applyAmount = nullptr;
    QLineEdit* m_fee = nullptr;
    QLineEdit* m_loanRate = nullptr;
    QLineEdit* m_loanAmount = nullptr;
    QLineEdit* m_maxLoanAmount = nullptr;
    QLineEdit* m_loanInterest = nullptr;
    QLineEdit* m_userNeedCash = nullptr;
    QLineEdit* m_payable = nullptr;
    QLabel* m_loading = nullptr;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_recalculating = false;
};

}  // namespace kq
