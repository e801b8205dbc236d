/*
 * Specialises the shared apply form for one broker through its overridden hooks. The constructor
 * adds the extra fields, the financing choice and a second tier table, and takeDetail fills them
 * from the offer's detail. Ticking the financing box and clicking either radio button both lead
 * through radioButtonAction, which fixes the ratio before caculate turns the current data and the
 * rate text into the displayed figures. confirmPressed hands over to the base form only when
 * confirmCheck refuses nothing.
 */
#include "features/trade/ipo/ui/KQLedrinoxIPOApplyView.h"

#include "features/trade/ipo/core/IpoLedrinoxForm.h"
#include "features/trade/ipo/ui/IpoFormParts.h"
#include "trade/messages/TradeEIPOData.h"
#include "ui/LocalizedText.h"
#include "ui/controls/XQToastView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kq {

KQLedrinoxIPOApplyView::KQLedrinoxIPOApplyView(std::string org, QWidget* parent)
    : KQDoveVideIPOApplyView(std::move(org), parent) {
    m_maxApplyCount = field("最大申购股数", 6, 0);
    m_lots = field("每手股数", 6, 2);
    m_rateAndDays = field("融资利率", 7, 0);
    const auto modes = IpoFormParts::loanModes(this, false);
    m_amountRadio = modes.amount;
    m_rateRadio = modes.rate;
    m_layout->insertLayout(2, modes.row);
    m_loanTiers = IpoFormParts::table(this, "融资金额", "融资利率", false);
    m_layout->insertWidget(4, m_loanTiers, 1);
    // The payable field carries the affordable quantity.
    IpoFormParts::relabel(m_grid, {{"应缴款项", "可购数量"}, {"申购金额", "申购金额(含手续费)"}});
    QObject::connect(m_amountRadio, &QRadioButton::clicked, this, [this] { radioButtonAction(); });
    QObject::connect(m_rateRadio, &QRadioButton::clicked, this, [this] { radioButtonAction(); });
}

void KQLedrinoxIPOApplyView::takeRow(const TradeStuctData& row) {
    m_rateAndDays->setText(QString::fromStdString(IpoLedrinoxForm::rateAndDaysText(row)));
}

std::string KQLedrinoxIPOApplyView::fundsOf(const TradeStuctData* cash) const {
    return cash ? cash->usable_bal().value_or("0") : "0";
}

void KQLedrinoxIPOApplyView::takeDetail(const ResEIpoDetailList& detail) {
    m_maxApplyCount->setText(IpoFormParts::text(detail.max_share()));
    m_lots->setText(IpoFormParts::text(detail.share()));
    IpoFormParts::fillTiers(m_tiers, m_dataSource, IpoFormParts::quantityAndAmount);
    IpoFormParts::fillTiers(m_loanTiers, detail.recordsrate().value_or(ResEIpoDetailList::Tiers{}),
                            IpoFormParts::loanAndRate);
    // The quantity is worked out from the funds text as it stands on screen and from m_dataSource,
    // so both have to be current before this hook runs.
    const std::string affordable =
        IpoLedrinoxForm::caculatePayable(m_funds->text().toStdString(), m_dataSource, m_viewModel);
    m_payable->setText(QString::fromStdString(affordable));
}

// A click on the amount button lands here too and ends with the ratio button checked. setChecked
// does not emit clicked, so the handler does not call itself.
void KQLedrinoxIPOApplyView::radioButtonAction() {
    // Financing is by ratio only, at the offer's maximum.
    m_rateRadio->setChecked(true);
    m_loanRate->setEnabled(false);
    if (m_data) {
        m_loanRate->setText(
            QString::fromStdString(IpoLedrinoxForm::loanApplyButtonClick(true, *m_data, m_viewModel)));
    }
    m_loanRate->setFocus();
    caculate();
}

void KQLedrinoxIPOApplyView::loanApplyButtonClick() {
    const bool ticked = IpoFormParts::followFinancing(m_financing, m_amountRadio, m_rateRadio, m_viewModel);
    if (ticked) {
        radioButtonAction();
    } else {
        m_loanRate->setEnabled(false);
        // Written before caculate below, which reads the rate from this field's text.
        m_loanRate->setText(QStringLiteral("0"));
    }
    caculate();
    enableConfirmForChange();
}

void KQLedrinoxIPOApplyView::confirmPressed() {
    const auto refusal = IpoLedrinoxForm::confirmCheck(m_viewModel, m_funds->text().toStdString(),
                                                       m_payable->text().toStdString());
    if (refusal) {
        // The message's text before the figure it quotes is a key of the string table.
        QString shown = QString::fromStdString(*refusal);
        for (const std::string_view prefix :
             {IpoLedrinoxForm::kTextFundsShort, IpoLedrinoxForm::kTextQuantityTooHigh}) {
            // A refusal made of the prefix followed by 5000 is shown as the translated prefix and
            // then 5000; a refusal with neither prefix is shown as it came.
            if (refusal->starts_with(prefix))
                shown = localizedText(prefix) + QString::fromStdString(refusal->substr(prefix.size()));
        }
        XQToastView::showToastView(shown, this, true);
        return;
    }
    KQDoveVideIPOApplyView::confirmPressed();
}

void KQLedrinoxIPOApplyView::caculate() {
    // Without data there is nothing to work out, and a call that arrives while showFigures is
    // still writing the fields returns at once.
    if (!m_data || m_recalculating) return;
    m_recalculating = true;
    const auto figures = IpoLedrinoxForm::caculate(*m_data, m_financing->isChecked(),
                                                   m_loanRate->text().toStdString(), m_viewModel);
    showFigures(figures.fee, figures.interest, figures.userNeedCash, std::nullopt);
    m_recalculating = false;
}

}  // namespace kq
