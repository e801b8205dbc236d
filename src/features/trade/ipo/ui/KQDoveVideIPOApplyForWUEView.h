#pragma once

#include <string>

#include "features/trade/ipo/ui/KQDoveVideIPOApplyView.h"

class QRadioButton;

namespace kq {

// Broker WUE's apply form: the IPO available funds by the offer's overflow rule beside the IPO balance and
// the collateral value, financing by ratio or by loan amount, the days of the financing period counted
// inclusively and the rate of the band of ratios that holds the ratio. Main thread.
class KQDoveVideIPOApplyForWUEView : public KQDoveVideIPOApplyView {
public:
    explicit KQDoveVideIPOApplyForWUEView(std::string org, QWidget* parent = nullptr);

    void setEIPODetailItemData(const ResEIpoDetailList& detail, const TradeStuctData* cash) override;
    void selectTier(int row) override;

    QRadioButton* loanRateType() const { return m_rateRadio; }
    QRadioButton* loanAmountType() const { return m_amountRadio; }
    QLineEdit* maxLoanAmoountTextField() const { return m_maxLoanAmount; }
    QLineEdit* fundsTextField() const { return m_funds; }
    QLineEdit* xjTextField() const { return m_xj; }
    QLineEdit* dykyTextField() const { return m_dyky; }

protected:
    void takeRow(const TradeStuctData&) override {}
    std::string fundsOf(const TradeStuctData* cash) const override;
    void loanApplyButtonClick() override;
    // Recalculates in the mode the two radio buttons show; in neither, nothing.
    void caculate() override;

private:
    void toRatioMode();
    void toAmountMode();
    void caculateRatio();
    void caculateAmountType();
    ResEIpoDetailList::Tiers m_percentageData;
    QLineEdit* m_xj = nullptr;
    QLineEdit* m_dyky = nullptr;
};

}  // namespace kq
