#include "features/trade/ipo/ui/KQLedrinoxIPOApplyView.h"

#include "features/trade/ipo/core/IpoLedrinoxForm.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "marketdata/model/records/ReportBase.h"
#include "trade/messages/TradeEIPOData.h"
#include "ui/LocalizedText.h"
#include "ui/controls/XQToastView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kq {

namespace {

QString ledrinoxAmount(const std::optional<std::string>& text) {
    return QString::fromStdString(ReportBase::g_NumberFormatter(TradeListCells::numberOf(text), 2));
}

QString ledrinoxText(const std::optional<std::string>& text, const char* absent) {
    return QString::fromStdString(text && !text->empty() ? *text : std::string(absent));
}

}  // namespace

KQLedrinoxIPOApplyView::KQLedrinoxIPOApplyView(std::string org, QWidget* parent)
    : KQDoveVideIPOApplyView(std::move(org), parent) {
    m_maxApplyCount = field("最大申购股数", 6, 0);
    m_lots = field("每手股数", 6, 2);
    m_rateAndDays = field("融资利率", 7, 0);
    m_amountRadio = new QRadioButton(localizedText("按金额融资"), this);
    m_rateRadio = new QRadioButton(localizedText("按比例融资"), this);
    m_amountRadio->setEnabled(false);
    m_rateRadio->setEnabled(false);
    auto* radios = new QHBoxLayout();
    radios->addWidget(m_amountRadio);
    radios->addWidget(m_rateRadio);
    radios->addStretch(1);
    m_layout->insertLayout(2, radios);
    m_loanTiers = new QTableWidget(0, 2, this);
    m_loanTiers->setHorizontalHeaderLabels({localizedText("融资金额"), localizedText("融资利率")});
    m_loanTiers->verticalHeader()->hide();
    m_loanTiers->setSelectionMode(QAbstractItemView::NoSelection);
    m_loanTiers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_loanTiers->horizontalHeader()->setStretchLastSection(true);
    m_layout->insertWidget(4, m_loanTiers, 1);
    // The payable field carries the affordable quantity.
    for (auto* label : m_grid->findChildren<QLabel*>()) {
        if (label->text() == localizedText("应缴款项")) label->setText(localizedText("可购数量"));
        if (label->text() == localizedText("申购金额")) label->setText(localizedText("申购金额(含手续费)"));
    }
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
    m_maxApplyCount->setText(ledrinoxText(detail.max_share(), "--"));
    m_lots->setText(ledrinoxText(detail.share(), "--"));
    for (int i = 0; i < m_tiers->rowCount(); ++i) {
        const auto& tier = m_dataSource[static_cast<size_t>(i)];
        m_tiers->setItem(i, 1,
                         new QTableWidgetItem(ledrinoxAmount(tier ? tier->apply_amount() : std::nullopt)));
    }
    const auto rates = detail.recordsrate().value_or(ResEIpoDetailList::Tiers{});
    m_loanTiers->setRowCount(static_cast<int>(rates.size()));
    for (int i = 0; i < static_cast<int>(rates.size()); ++i) {
        const auto& tier = rates[static_cast<size_t>(i)];
        m_loanTiers->setItem(i, 0,
                             new QTableWidgetItem(ledrinoxAmount(tier ? tier->loan_amount() : std::nullopt)));
        m_loanTiers->setItem(
            i, 1, new QTableWidgetItem(ledrinoxText(tier ? tier->loan_interest() : std::nullopt, "")));
    }
    const std::string affordable =
        IpoLedrinoxForm::caculatePayable(m_funds->text().toStdString(), m_dataSource, m_viewModel);
    m_payable->setText(QString::fromStdString(affordable));
}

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
    const bool ticked = m_financing->isChecked();
    m_amountRadio->setEnabled(ticked);
    m_rateRadio->setEnabled(ticked);
    m_viewModel.loanType = "0";
    if (ticked) {
        radioButtonAction();
    } else {
        m_loanRate->setEnabled(false);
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
            if (refusal->starts_with(prefix))
                shown = localizedText(prefix) + QString::fromStdString(refusal->substr(prefix.size()));
        }
        XQToastView::showToastView(shown, this, true);
        return;
    }
    KQDoveVideIPOApplyView::confirmPressed();
}

void KQLedrinoxIPOApplyView::caculate() {
    if (!m_data || m_recalculating) return;
    m_recalculating = true;
    const auto figures = IpoLedrinoxForm::caculate(*m_data, m_financing->isChecked(),
                                                   m_loanRate->text().toStdString(), m_viewModel);
    if (figures.fee) m_fee->setText(QString::fromStdString(*figures.fee));
    m_loanInterest->setText(QString::fromStdString(figures.interest));
    m_userNeedCash->setText(QString::fromStdString(figures.userNeedCash));
    m_recalculating = false;
}

}  // namespace kq
