/*
 * Builds the common IPO apply form and keeps its fields in step with one view-model. The row from
 * setItemData must be there before figures can be worked out; the detail then supplies the tiers,
 * kept in m_dataSource so that a clicked table row can be matched to its tier. Picking a tier,
 * ticking financing, switching the loan mode and typing a loan figure all lead to caculate, which
 * reads the fields, has IpoCommonForm compute and writes the results back. Confirm hands over the
 * view-model, not the fields' text.
 */
#include "features/trade/ipo/ui/KQCommonIPOApplyView.h"

#include "features/trade/ipo/core/IpoCommonForm.h"
#include "features/trade/ipo/ui/IpoFormParts.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "trade/messages/TradeEIPOData.h"
#include "ui/LocalizedText.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kq {

KQCommonIPOApplyView::KQCommonIPOApplyView(QWidget* parent) : KQIPOApplyFormView(parent) {
    auto* layout = new QVBoxLayout(this);
    makeGrid();
    m_stockCode = field("股票代码", 0, 0);
    m_stockName = field("股票名称", 0, 2);
    m_funds = field("可用资金", 1, 0);
    m_maxLoanRate = field("最大融资比例", 1, 2);
    m_maxApplyCount = field("最大申购股数", 2, 0);
    m_lots = field("每手股数", 2, 2);
    m_applyQty = field("申购数量", 3, 0);
    m_applyAmount = field("申购金额(含手续费)", 3, 2);
    m_fee = field("手续费", 4, 0);
    m_maxLoanAmount = field("最大融资金额：", 4, 2);
    m_loanRate = field("融资比例", 5, 0, true);
    m_loanAmount = field("融资金额", 5, 2, true);
    m_loanInterest = field("融资利息", 6, 0);
    m_userNeedCash = field("所需现金", 6, 2);
    m_payable = field("应付金额", 7, 0);
    layout->addWidget(m_grid);

    m_financing = new QCheckBox(localizedText("融资申购"), this);
    const auto modes = IpoFormParts::loanModes(this, false);
    m_amountRadio = modes.amount;
    m_rateRadio = modes.rate;
    // Both loan fields start locked because the financing box starts unticked.
    m_loanRate->setEnabled(false);
    m_loanAmount->setEnabled(false);
    modes.row->insertWidget(0, m_financing);
    layout->addLayout(modes.row);

    auto* tables = new QHBoxLayout();
    m_tiers = IpoFormParts::table(this, "数量", "申购金额", true);
    m_loanTiers = IpoFormParts::table(this, "融资金额", "融资利率", false);
    tables->addWidget(m_tiers);
    tables->addWidget(m_loanTiers);
    layout->addLayout(tables, 1);

    addLoadingAndButtons(layout);

    IpoFormParts::onTierPicked(m_tiers, this, [this](int row) { selectTier(row); });
    // clicked fires for the user's own clicks and not for setChecked, so code that sets the box or
    // the radios does not start these handlers.
    QObject::connect(m_financing, &QCheckBox::clicked, this, [this] { loanApplyButtonClick(); });
    QObject::connect(m_amountRadio, &QRadioButton::clicked, this,
                     [this] { radioButtonAction(m_amountRadio); });
    QObject::connect(m_rateRadio, &QRadioButton::clicked, this, [this] { radioButtonAction(m_rateRadio); });
    for (QLineEdit* typed : {m_loanRate, m_loanAmount}) {
        // textEdited reports typing but not setText, so the ratio or amount that caculate writes
        // back does not come round as new input. For a row that changes an application, typing
        // also unlocks confirm, provided the quantity is above zero.
        QObject::connect(typed, &QLineEdit::textEdited, this, [this] {
            if (m_data && m_data->isEIPO() && TradeListCells::numberOf(m_applyQty->text().toStdString()) > 0)
                m_confirm->setEnabled(true);
            caculate();
        });
    }
    QObject::connect(m_confirm, &QPushButton::clicked, this, [this] {
        if (confirmButtonClick) confirmButtonClick(m_viewModel);
    });
}

// The view-model is emptied before the null check, so a null row leaves nothing of the previous
// offer in it, and caculate then does nothing until a real row comes.
void KQCommonIPOApplyView::setItemData(std::shared_ptr<TradeStuctData> row) {
    m_viewModel.clean();
    m_data = std::move(row);
    if (!m_data) return;
    const auto& data = *m_data;
    m_financing->setEnabled(m_viewModel.takeRow(data));
    m_maxLoanRate->setText(QString::fromStdString(m_viewModel.maxLoanRate.value_or("")));
    IpoFormParts::showRow(data, m_viewModel, m_financing, figures(), m_fee);
}

void KQCommonIPOApplyView::setEIPODetailItemData(const ResEIpoDetailList& detail,
                                                 const TradeStuctData* cash) {
    // A missing record and a record without a balance both become "0". A balance that is present
    // but empty passes through here as "" and is turned into "0" by the overload below.
    setEIPODetailItemData(detail, cash ? cash->balance().value_or("0") : std::string("0"));
}

void KQCommonIPOApplyView::setEIPODetailItemData(const ResEIpoDetailList& detail, const std::string& funds) {
    m_maxApplyCount->setText(IpoFormParts::text(detail.max_share()));
    m_lots->setText(IpoFormParts::text(detail.share()));
    // The table and m_dataSource must hold the same tiers in the same order, since selectTier uses
    // the table's row number as the index.
    m_dataSource = detail.recordsqty().value_or(ResEIpoDetailList::Tiers{});
    IpoFormParts::fillTiers(m_tiers, m_dataSource, IpoFormParts::quantityAndAmount);
    IpoFormParts::fillTiers(m_loanTiers, detail.recordsrate().value_or(ResEIpoDetailList::Tiers{}),
                            IpoFormParts::loanAndRate);
    // The two tables share the row by their words' needs: the loan table's English rates run longer.
    for (QTableWidget* table : {m_tiers, m_loanTiers})
        table->setMinimumWidth(IpoFormParts::fitColumns(table));
    m_funds->setText(QString::fromStdString(funds.empty() ? "0" : funds));
    IpoFormParts::showOffer(detail, m_viewModel, m_stockCode, m_stockName, names());
}

void KQCommonIPOApplyView::selectTier(int row) {
    const auto* tier =
        IpoFormParts::takeTier(m_dataSource, row, m_viewModel, m_applyQty, m_applyAmount, m_confirm);
    // Without a tier for the row, the loan limit and the figures stay as they were.
    if (!tier) return;
    if (m_data) {
        m_maxLoanAmount->setText(QString::fromStdString(
            IpoCommonForm::maxLoanAmount(tier->apply_amount(), m_data->loanpercentage())));
    }
    // By amount ("1"), a new tier starts from its largest loan. This has to come after the limit
    // is refreshed above and before caculate, which reads the loan amount from its field.
    if (m_viewModel.loanType.value_or("") == "1") m_loanAmount->setText(m_maxLoanAmount->text());
    caculate();
}

void KQCommonIPOApplyView::loanApplyButtonClick() {
    // When the box is ticked with a mode already chosen, that mode is entered again and
    // radioButtonAction recalculates. In the other cases the loan is cleared first and caculate
    // then works from the emptied fields. Either way the figures are worked out once.
    const bool ticked = IpoFormParts::followFinancing(m_financing, m_amountRadio, m_rateRadio, m_viewModel);
    if (ticked && (m_amountRadio->isChecked() || m_rateRadio->isChecked())) {
        radioButtonAction(m_amountRadio->isChecked() ? m_amountRadio : m_rateRadio);
    } else {
        IpoFormParts::clearLoan(loanControls());
        caculate();
    }
    if (m_data && m_data->isEIPO() && !m_applyQty->text().isEmpty()) m_confirm->setEnabled(true);
}

void KQCommonIPOApplyView::radioButtonAction(QRadioButton* sender) {
    // The mode switches first, so that the figures are worked out for the mode just picked.
    switchLoanMode(sender);
    caculate();
}

void KQCommonIPOApplyView::caculate() {
    // m_recalculating makes a nested call return at once while the fields are being written.
    // Without a row there is nothing to compute from.
    if (!m_data || m_recalculating) return;
    m_recalculating = true;
    IpoCommonForm::Fields fields;
    fields.financing = m_financing->isChecked();
    fields.loanAmountText = m_loanAmount->text().toStdString();
    fields.loanRateText = m_loanRate->text().toStdString();
    const auto figures = IpoCommonForm::caculate(*m_data, fields, m_viewModel);
    m_fee->setText(QString::fromStdString(figures.fee));
    // Just the field the user is not typing in is rewritten. With loanType "1" the typed amount
    // stays and the ratio follows from it; with another type the ratio stays and the amount
    // follows. Writing both would change the text under the user's cursor.
    if (m_viewModel.loanType.value_or("") == "1") {
        m_loanRate->setText(QString::fromStdString(figures.loanRateText));
    } else {
        m_loanAmount->setText(QString::fromStdString(figures.loanAmountText));
    }
    m_loanInterest->setText(QString::fromStdString(figures.interest));
    m_userNeedCash->setText(QString::fromStdString(figures.userNeedCash));
    m_payable->setText(QString::fromStdString(figures.payable));
    m_recalculating = false;
}

}  // namespace kq
