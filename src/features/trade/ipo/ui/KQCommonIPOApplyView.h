#pragma once

#include "features/trade/ipo/ui/IpoFormParts.h"
#include "features/trade/ipo/ui/KQIPOApplyFormView.h"

#include <functional>
#include <memory>
#include <string>

#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"
#include "trade/messages/ResEIpoDetailList.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The common apply form: the offer's quantity tiers, financing by amount or by ratio with the broker's
// financing tiers beside, the maximum loan, shares and lot, and the computed interest, cash needed and
// amount payable, kept in its view-model. It hands the view-model to its window on confirm. Main thread.
class KQCommonIPOApplyView : public KQIPOApplyFormView {
public:
    explicit KQCommonIPOApplyView(QWidget* parent = nullptr);

    void setItemData(std::shared_ptr<TradeStuctData> row) override;
    // The funds shown are the record's `balance`.
    void setEIPODetailItemData(const ResEIpoDetailList& detail, const TradeStuctData* cash) override;
    // `funds`: the balance of the offer's currency, "0" when unknown.
    void setEIPODetailItemData(const ResEIpoDetailList& detail, const std::string& funds);

    void selectTier(int row) override;
    QTableWidget* loanTableView() const { return m_loanTiers; }
    QPushButton* cancelButton() const { return m_cancel; }
    QLabel* loadingView() const { return m_loading; }

private:
    void loanApplyButtonClick();
    void radioButtonAction(QRadioButton* sender);
    void caculate();

    QTableWidget* m_loanTiers = nullptr;
    QLineEdit* m_maxApplyCount = nullptr;
    QLineEdit* m_lots = nullptr;
};

}  // namespace kq
