#pragma once

#include <memory>
#include <string>

#include "features/trade/ipo/ui/KQIPOApplyFormView.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace kq {

// The fallback apply form, for every broker without a form of its own: the offer's quantity tiers, financing
// by ratio, and the interest over the offer's `loan_day` (else the days from the stop to the listing), with
// broker WJX's fee rule. The brokers' own forms that share its steps build on it. Main thread.
class KQDoveVideIPOApplyView : public KQIPOApplyFormView {
public:
    // `org` is the trading broker's organisation.
    explicit KQDoveVideIPOApplyView(std::string org, QWidget* parent = nullptr);

    void setItemData(std::shared_ptr<TradeStuctData> row) override;
    void setEIPODetailItemData(const ResEIpoDetailList& detail, const TradeStuctData* cash) override;
    void selectTier(int row) override;

    QLineEdit* applyHandingFeeTextField() const { return m_fee; }

protected:
    // After the shared steps of taking in the row: WJX's fee here.
    virtual void takeRow(const TradeStuctData& row);
    // The fallback copies the row's `loan_day`; not every form does.
    virtual bool copiesLoanDay() const { return true; }
    // The funds shown: the record's `balance` here.
    virtual std::string fundsOf(const TradeStuctData* cash) const;
    // After the shared steps of taking in the detail.
    virtual void takeDetail(const ResEIpoDetailList&) {}
    virtual void loanApplyButtonClick();
    // Hands the view-model over; a form with checks of its own runs them first.
    virtual void confirmPressed();
    virtual void caculate();
    // The computed figures into their fields; the fee only when the rule gave one.
    void showFigures(const std::optional<std::string>& fee, const std::string& interest,
                     const std::string& userNeedCash, const std::optional<std::string>& payable);
    bool changing() const { return m_data && m_data->isEIPO(); }
    // A loan ratio or amount typed: a change may be sent once it has a quantity; the figures follow.
    void loanTyped();
    // The shared tail of the financing check box and of a ratio pick.
    void enableConfirmForChange();
    QGridLayout* grid() const;
    QVBoxLayout* m_layout = nullptr;

    const std::string m_org;
};

}  // namespace kq
