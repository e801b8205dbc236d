/*
 * Builds the fallback IPO apply form and the steps that brokers' own forms inherit. setItemData
 * resets the view-model and takes in the row, setEIPODetailItemData fills the tiers and funds, and
 * a picked tier, the financing box or a typed ratio then leads to caculate. Row, tiers, fields and
 * view-model are shared with derived forms, which change single steps through the virtual methods.
 * IpoDoveVideForm does the arithmetic, and showFigures puts its results on screen.
 */
#include "features/trade/ipo/ui/KQDoveVideIPOApplyView.h"

#include "features/trade/ipo/core/IpoDoveVideForm.h"
#include "features/trade/ipo/ui/IpoFormParts.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "trade/messages/TradeEIPOData.h"
#include "ui/LocalizedText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kq {

KQDoveVideIPOApplyView::KQDoveVideIPOApplyView(std::string org, QWidget* parent)
    : KQIPOApplyFormView(parent), m_org(std::move(org)) {
    // Kept as a member so that a derived constructor can insert its own rows; the order of the
    // items added here therefore matters to those forms.
    m_layout = new QVBoxLayout(this);
    auto* layout = m_layout;
    makeGrid();
    m_funds = field("用户账面资金", 0, 0);
    m_stockCode = field("股票代码", 1, 0);
    m_stockName = field("股票名称", 1, 2);
    m_applyQty = field("申购数量", 2, 0);
    m_applyAmount = field("申购金额", 2, 2);
    m_loanRate = field("融资比例", 3, 0, true);
    m_maxLoanRate = field("最大融资比例：", 3, 2);
    m_userNeedCash = field("用户所需现金", 4, 0);
    m_loanInterest = field("融资利息", 4, 2);
    m_fee = field("申购手续费", 5, 0);
    m_payable = field("应缴款项", 5, 2);
    // No financing until the box is ticked: the ratio sent is then "0", never the dash of an empty field.
    m_loanRate->setText(QStringLiteral("0"));
    m_loanRate->setEnabled(false);
    layout->addWidget(m_grid);

    m_financing = new QCheckBox(localizedText("融资申购"), this);
    layout->addWidget(m_financing);

    m_tiers = IpoFormParts::table(this, "申购数量", "申购金额", true);
    layout->addWidget(m_tiers, 1);
    addLoadingAndButtons(layout);

    // The lambdas call virtual methods, and they run on user input after construction, so a
    // derived form's selectTier, loanApplyButtonClick or confirmPressed is the one that answers.
    // Connecting them once here is enough for those forms.
    IpoFormParts::onTierPicked(m_tiers, this, [this](int row) { selectTier(row); });
    QObject::connect(m_financing, &QCheckBox::clicked, this, [this] { loanApplyButtonClick(); });
    QObject::connect(m_loanRate, &QLineEdit::textEdited, this, [this] { loanTyped(); });
    QObject::connect(m_confirm, &QPushButton::clicked, this, [this] { confirmPressed(); });
}

QGridLayout* KQDoveVideIPOApplyView::grid() const {
    return static_cast<QGridLayout*>(m_grid->layout());
}

void KQDoveVideIPOApplyView::confirmPressed() {
    if (confirmButtonClick) confirmButtonClick(m_viewModel);
}

void KQDoveVideIPOApplyView::loanTyped() {
    if (changing() && TradeListCells::numberOf(m_applyQty->text().toStdString()) > 0)
        m_confirm->setEnabled(true);
    caculate();
}

void KQDoveVideIPOApplyView::enableConfirmForChange() {
    // Ticking or unticking the box can itself be the change, so a quantity in the field is enough
    // to unlock confirm. A new application is not unlocked here.
    if (changing() && !m_applyQty->text().isEmpty()) m_confirm->setEnabled(true);
}

void KQDoveVideIPOApplyView::takeRow(const TradeStuctData& row) {
    IpoDoveVideForm::setItemData(row, m_org, m_viewModel);
}

std::string KQDoveVideIPOApplyView::fundsOf(const TradeStuctData* cash) const {
    // A missing record or a missing balance reads "0"; a balance that is present is shown as it
    // stands.
    return cash ? cash->balance().value_or("0") : "0";
}

void KQDoveVideIPOApplyView::setItemData(std::shared_ptr<TradeStuctData> row) {
    // Cleaned before the null check, so a null row leaves no values of the previous offer behind.
    // With m_data null, caculate does nothing.
    m_viewModel.clean();
    m_data = std::move(row);
    if (!m_data) return;
    const auto& data = *m_data;
    if (!m_viewModel.takeRow(data)) m_financing->setEnabled(false);
    m_maxLoanRate->setText(QString::fromStdString(m_viewModel.maxLoanRate.value_or("")));
    if (copiesLoanDay()) m_viewModel.loan_day = data.loan_day();
    IpoFormParts::showRow(data, m_viewModel, m_financing, figures(), m_fee);
    // Last, so that a form's own rule can build on the shared values or replace them in the
    // view-model.
    takeRow(data);
}

void KQDoveVideIPOApplyView::setEIPODetailItemData(const ResEIpoDetailList& detail,
                                                   const TradeStuctData* cash) {
    // The tiers are kept because selectTier looks them up by the table's row number; table and
    // list must stay in the same order.
    m_dataSource = detail.recordsqty().value_or(ResEIpoDetailList::Tiers{});
    IpoFormParts::fillTiers(m_tiers, m_dataSource, [](const TradeEIPOData* tier) {
        // A null tier or a missing value gives a blank cell, so the row still takes its place and
        // the numbering holds.
        return std::pair(IpoFormParts::text(tier ? tier->apply_qty() : std::nullopt, ""),
                         IpoFormParts::text(tier ? tier->apply_amount() : std::nullopt, ""));
    });
    m_funds->setText(QString::fromStdString(fundsOf(cash)));
    IpoFormParts::showOffer(detail, m_viewModel, m_stockCode, m_stockName, names());
    takeDetail(detail);
}

void KQDoveVideIPOApplyView::selectTier(int row) {
    // A row without a tier changes no figures.
    if (!IpoFormParts::takeTier(m_dataSource, row, m_viewModel, m_applyQty, m_applyAmount, m_confirm)) return;
    caculate();
}

void KQDoveVideIPOApplyView::loanApplyButtonClick() {
    const bool ticked = m_financing->isChecked();
    m_loanRate->setEnabled(ticked);
    if (m_data) {
        // The helper updates the view-model's loan state and returns the ratio to show. It has to
        // reach the field before caculate below, which reads the ratio from the field and not from
        // the model.
        m_loanRate->setText(
            QString::fromStdString(IpoDoveVideForm::loanApplyButtonClick(ticked, *m_data, m_viewModel)));
    }
    if (ticked) m_loanRate->setFocus();
    caculate();
    enableConfirmForChange();
}

void KQDoveVideIPOApplyView::caculate() {
    // The flag turns away a nested call while the results are being written.
    if (!m_data || m_recalculating) return;
    m_recalculating = true;
    IpoDoveVideForm::Fields fields;
    fields.financing = m_financing->isChecked();
    fields.loanRateText = m_loanRate->text().toStdString();
    // The fee on screen is itself an input, so the fee that setItemData puts there has to be in
    // place before the first calculation.
    fields.feeText = m_fee->text().toStdString();
    const auto figures = IpoDoveVideForm::caculate(*m_data, fields, m_org, m_viewModel);
    showFigures(figures.fee, figures.interest, figures.userNeedCash, figures.payable);
    m_recalculating = false;
}

void KQDoveVideIPOApplyView::showFigures(const std::optional<std::string>& fee, const std::string& interest,
                                         const std::string& userNeedCash,
                                         const std::optional<std::string>& payable) {
    // No fee from the rule leaves the shown one standing, and the next caculate reads that same
    // text again. A missing payable likewise keeps its old text, while interest and cash needed
    // are overwritten each time.
    if (fee) m_fee->setText(QString::fromStdString(*fee));
    m_loanInterest->setText(QString::fromStdString(interest));
    m_userNeedCash->setText(QString::fromStdString(userNeedCash));
    if (payable) m_payable->setText(QString::fromStdString(*payable));
}

}  // namespace kq
