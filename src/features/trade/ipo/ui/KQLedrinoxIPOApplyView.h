#pragma once

#include <string>

#include "features/trade/ipo/ui/KQDoveVideIPOApplyView.h"

class QRadioButton;

namespace kq {

// Broker XKQ's apply form: financing always at the offer's maximum ratio, the rate a yearly percentage over
// the offer's own days, the financing tiers beside the quantity tiers, and the largest quantity the usable
// funds buy in place of an amount payable; it checks funds or quantity before handing over. Main thread.
class KQLedrinoxIPOApplyView : public KQDoveVideIPOApplyView {
public:
    explicit KQLedrinoxIPOApplyView(std::string org, QWidget* parent = nullptr);

    QTableWidget* loanTableView() const { return m_loanTiers; }
    QLineEdit* fundsTextField() const { return m_funds; }

protected:
    void takeRow(const TradeStuctData& row) override;
    bool copiesLoanDay() const override { return false; }
    std::string fundsOf(const TradeStuctData* cash) const override;
    void takeDetail(const ResEIpoDetailList& detail) override;
    void loanApplyButtonClick() override;
    void confirmPressed() override;
    void caculate() override;

private:
    void radioButtonAction();

    QLineEdit* m_maxApplyCount = nullptr;
    QLineEdit* m_lots = nullptr;
    QLineEdit* m_rateAndDays = nullptr;
    QTableWidget* m_loanTiers = nullptr;
};

}  // namespace kq
