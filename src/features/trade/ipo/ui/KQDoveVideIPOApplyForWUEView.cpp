/*
 * Extends the fallback form with broker WUE's funds fields and a second way to borrow, by amount
 * beside by ratio. The two radio buttons decide which calculation caculate runs, while loanType in
 * the view-model records the same choice as "2" for ratio, "1" for amount and "0" for cash; the
 * handlers here keep the two in step. The base class still owns the tiers table, the confirm
 * button and the signals, and reaches this form's rules through its virtual methods. The row has
 * to be set before the detail, because the available funds depend on both.
 */
#include "features/trade/ipo/ui/KQDoveVideIPOApplyForWUEView.h"

#include "features/trade/ipo/core/IpoFormNumbers.h"
#include "features/trade/ipo/core/IpoWUEForm.h"
#include "features/trade/ipo/ui/IpoFormParts.h"
#include "ui/LocalizedText.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kq {

KQDoveVideIPOApplyForWUEView::KQDoveVideIPOApplyForWUEView(std::string org, QWidget* parent)
    : KQDoveVideIPOApplyView(std::move(org), parent) {
    // The base constructor has already made the grid with its own caption, so the label is changed
    // in place. The fields added below continue at rows 6 and 7, under the base form's rows 0 to
    // 5.
    IpoFormParts::relabel(m_grid, {{"用户账面资金", "IPO可用资金"}});
    m_xj = field("现金", 6, 0);
    m_dyky = field("抵押市值", 6, 2);
    m_loanAmount = field("融资金额", 7, 0, true);
    m_maxLoanAmount = field("最大融资金额", 7, 2);
    m_loanAmount->setEnabled(false);
    const auto modes = IpoFormParts::loanModes(this, true);
    m_rateRadio = modes.rate;
    m_amountRadio = modes.amount;
    // Cash until the box is ticked: the ratio radio on, as clearing the box leaves it.
    m_rateRadio->setChecked(true);
    // The base layout holds the grid at 0, the financing box at 1 and the tiers table at 2, so
    // index 2 puts the radios between box and table. A change to the base form's order has to be
    // matched here.
    m_layout->insertLayout(2, modes.row);
    QObject::connect(m_rateRadio, &QRadioButton::clicked, this, [this] { toRatioMode(); });
    QObject::connect(m_amountRadio, &QRadioButton::clicked, this, [this] { toAmountMode(); });
    QObject::connect(m_loanAmount, &QLineEdit::textEdited, this, [this] { loanTyped(); });
}

std::string KQDoveVideIPOApplyForWUEView::fundsOf(const TradeStuctData* cash) const {
    // Without a row there is no overflow rule to apply, so the funds read "0" whatever the cash
    // record says.
    return m_data ? IpoWUEForm::availableFunds(*m_data, cash) : std::string("0");
}

void KQDoveVideIPOApplyForWUEView::setEIPODetailItemData(const ResEIpoDetailList& detail,
                                                         const TradeStuctData* cash) {
    // Kept for later: both calculations look up their rate in these bands each time they run.
    m_percentageData = detail.recordspercentage().value_or(ResEIpoDetailList::Tiers{});
    KQDoveVideIPOApplyView::setEIPODetailItemData(detail, cash);
    // Unlike the funds, a missing balance or collateral value is left blank and not shown as "0".
    m_xj->setText(QString::fromStdString(cash ? cash->ipo_balance().value_or("") : ""));
    m_dyky->setText(QString::fromStdString(cash ? cash->margin_value().value_or("") : ""));
}

void KQDoveVideIPOApplyForWUEView::selectTier(int row) {
    // maxLoan below works from the view-model alone, so the tier has to be taken into it first.
    if (!IpoFormParts::takeTier(m_dataSource, row, m_viewModel, m_applyQty, m_applyAmount, m_confirm)) return;
    // By amount a new tier starts from its largest loan.
    if (!m_rateRadio->isChecked() && m_amountRadio->isChecked())
        m_loanAmount->setText(
            QString::fromStdString(IpoFormNumbers::twoDecimals(IpoWUEForm::maxLoan(m_viewModel))));
    caculate();
}

void KQDoveVideIPOApplyForWUEView::loanApplyButtonClick() {
    const bool ticked = m_financing->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(m_loanRate), static_cast<QWidget*>(m_rateRadio),
                             static_cast<QWidget*>(m_amountRadio), static_cast<QWidget*>(m_loanAmount)})
        control->setEnabled(ticked);
    // Ticking starts in ratio mode, even if amount was the last mode used, with the row's loan
    // percentage as the first ratio. Unticking goes back to a ratio of "0" and loanType "0", and
    // empties both loan amounts.
    m_rateRadio->setChecked(true);
    if (ticked) {
        m_loanRate->setText(QString::fromStdString(m_data ? m_data->loanpercentage().value_or("") : ""));
        m_loanRate->setFocus();
        m_viewModel.loanType = "2";
    } else {
        m_loanRate->setText(QStringLiteral("0"));
        m_viewModel.loanType = "0";
        m_loanAmount->clear();
        m_maxLoanAmount->clear();
    }
    caculate();
    enableConfirmForChange();
}

void KQDoveVideIPOApplyForWUEView::toRatioMode() {
    m_viewModel.loanType = "2";
    m_rateRadio->setChecked(true);
    m_loanRate->setEnabled(true);
    m_loanRate->setText(QString::fromStdString(m_data ? m_data->loanpercentage().value_or("") : ""));
    m_loanRate->setFocus();
    m_loanAmount->setEnabled(false);
    m_loanAmount->clear();
    // The largest loan is filled in by the amount calculation alone, so an old value must not stay
    // beside a ratio.
    m_maxLoanAmount->clear();
    caculate();
}

void KQDoveVideIPOApplyForWUEView::toAmountMode() {
    m_viewModel.loanType = "1";
    m_amountRadio->setChecked(true);
    m_loanAmount->setEnabled(true);
    // The amount starts at the largest loan with two decimals, and it must be in the field before
    // caculate reads it.
    m_loanAmount->setText(
        QString::fromStdString(IpoFormNumbers::twoDecimals(IpoWUEForm::maxLoan(m_viewModel))));
    m_loanAmount->setFocus();
    caculate();
    m_loanRate->setEnabled(false);
    // clear() does not emit textEdited, so emptying the ratio starts no further calculation.
    m_loanRate->clear();
}

void KQDoveVideIPOApplyForWUEView::caculate() {
    if (!m_data || m_recalculating) return;
    m_recalculating = true;
    // Each calculation needs its own radio on and the other off, so at most one of them runs.
    if (m_rateRadio->isChecked() && !m_amountRadio->isChecked()) caculateRatio();
    if (!m_rateRadio->isChecked() && m_amountRadio->isChecked()) caculateAmountType();
    m_recalculating = false;
}

void KQDoveVideIPOApplyForWUEView::caculateRatio() {
    const auto figures = IpoWUEForm::caculate(
        *m_data, m_financing->isChecked(), m_loanRate->text().toStdString(), m_percentageData, m_viewModel);
    showFigures(figures.fee, figures.interest, figures.userNeedCash, figures.payable);
}

void KQDoveVideIPOApplyForWUEView::caculateAmountType() {
    const auto figures = IpoWUEForm::caculateAmountType(
        *m_data, m_financing->isChecked(), m_loanAmount->text().toStdString(), m_percentageData, m_viewModel);
    m_maxLoanAmount->setText(QString::fromStdString(figures.maxLoanAmountText));
    showFigures(figures.fee, figures.interest, figures.userNeedCash, figures.payable);
}

}  // namespace kq
