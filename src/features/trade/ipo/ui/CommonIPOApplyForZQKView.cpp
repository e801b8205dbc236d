#include "features/trade/ipo/ui/CommonIPOApplyForZQKView.h"

#include "features/trade/ipo/core/IpoBrokerRules.h"
#include "features/trade/ipo/core/IpoZQKForm.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "marketdata/model/records/ReportBase.h"
#include "trade/messages/TradeEIPOData.h"
#include "ui/LocalizedText.h"
#include "ui/WebPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kq {

namespace {

QString zqkText(const std::optional<std::string>& text, const char* absent) {
    return QString::fromStdString(text && !text->empty() ? *text : std::string(absent));
}

}  // namespace

CommonIPOApplyForZQKView::ProspectusHosts& CommonIPOApplyForZQKView::prospectusHosts() {
    static ProspectusHosts hosts;
    return hosts;
}

std::function<bool(const std::string& url)>& CommonIPOApplyForZQKView::linkOpener() {
    static std::function<bool(const std::string&)> opener = [](const std::string& url) {
        return WebPage::openInDesktopBrowser(url);
    };
    return opener;
}

CommonIPOApplyForZQKView::CommonIPOApplyForZQKView(std::string org, QWidget* parent)
    : KQDoveVideIPOApplyView(std::move(org), parent) {
    for (auto* label : m_grid->findChildren<QLabel*>()) {
        if (label->text() == localizedText("融资比例")) label->setText(localizedText("融资比率"));
        if (label->text() == localizedText("最大融资比例：")) label->setText(localizedText("最高融资比率:"));
        if (label->text() == localizedText("用户所需现金")) label->setText(localizedText("用户所需资金"));
        if (label->text() == localizedText("融资利息")) label->setText(localizedText("利息总额"));
        // The payable row repeats the cash-needed caption.
        if (label->text() == localizedText("应缴款项")) label->setText(localizedText("用户所需资金"));
    }
    m_canApplyAmount = field("可购股数", 6, 0);
    m_minLoanRate = field("最低融资比率:", 6, 2);
    m_loanAmount = field("融资金额", 7, 0, true);
    m_maxLoanAmount = field("最大融资金额：", 7, 2);
    m_maxApplyCount = field("最大申购股数", 8, 0);
    m_lots = field("每手股数", 8, 2);
    m_loanAmount->setEnabled(false);
    m_amountRadio = new QRadioButton(localizedText("按金额融资"), this);
    m_rateRadio = new QRadioButton(localizedText("按比例融资"), this);
    auto* group = new QButtonGroup(this);
    group->addButton(m_amountRadio);
    group->addButton(m_rateRadio);
    m_amountRadio->setEnabled(false);
    m_rateRadio->setEnabled(false);
    auto* radios = new QHBoxLayout();
    radios->addWidget(m_amountRadio);
    radios->addWidget(m_rateRadio);
    radios->addStretch(1);
    m_layout->insertLayout(2, radios);
    m_loanTiers = new QTableWidget(0, 2, this);
    m_loanTiers->setHorizontalHeaderLabels({localizedText("融资金额"), localizedText("最高参考利率/一口价")});
    m_loanTiers->verticalHeader()->hide();
    m_loanTiers->setSelectionMode(QAbstractItemView::NoSelection);
    m_loanTiers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_loanTiers->horizontalHeader()->setStretchLastSection(true);
    m_layout->insertWidget(4, m_loanTiers, 1);
    auto* note = new QLabel(localizedText("*以最高参考利率计算，最终收费以结单为准"), this);
    m_layout->insertWidget(5, note);
    auto* links = new QHBoxLayout();
    m_zhuban = new QPushButton(localizedText("主板"), this);
    m_chuangyeban = new QPushButton(localizedText("创业板"), this);
    m_zhuban->setEnabled(!prospectusHosts().mainBoard.empty());
    m_chuangyeban->setEnabled(!prospectusHosts().gem.empty());
    links->addWidget(new QLabel(localizedText("浏览网上招股书"), this));
    links->addWidget(m_zhuban);
    links->addWidget(m_chuangyeban);
    links->addStretch(1);
    m_layout->insertLayout(6, links);
    QObject::connect(m_amountRadio, &QRadioButton::clicked, this,
                     [this] { radioButtonAction(m_amountRadio); });
    QObject::connect(m_rateRadio, &QRadioButton::clicked, this, [this] { radioButtonAction(m_rateRadio); });
    QObject::connect(m_loanAmount, &QLineEdit::textEdited, this, [this] {
        if (changing() && TradeListCells::numberOf(m_applyQty->text().toStdString()) > 0)
            m_confirm->setEnabled(true);
        caculate();
    });
    QObject::connect(m_zhuban, &QPushButton::clicked, this,
                     [this] { openLink(prospectusHosts().mainBoard, kMainBoardPath, false); });
    QObject::connect(m_chuangyeban, &QPushButton::clicked, this,
                     [this] { openLink(prospectusHosts().gem, kGemPath, true); });
}

void CommonIPOApplyForZQKView::openLink(const std::string& host, std::string_view path, bool secure) {
    if (host.empty()) return;
    const std::string url = std::string(secure ? "https://" : "http://") + host + std::string(path);
    if (IpoBrokerRules::isWebLink(url) && linkOpener()) linkOpener()(url);
}

void CommonIPOApplyForZQKView::takeRow(const TradeStuctData& row) {
    m_viewModel.minLoanRate = IpoZQKForm::minLoanRateText(row);
    m_minLoanRate->setText(QString::fromStdString(*m_viewModel.minLoanRate));
    if (!IpoZQKForm::canFinance(row)) m_financing->setEnabled(false);
    if (row.isEIPO()) {
        // This broker's stored payable leaves the interest out.
        m_viewModel.payable = IpoZQKForm::changePayable(m_viewModel);
        m_payable->setText(QString::fromStdString(*m_viewModel.payable));
    }
}

std::string CommonIPOApplyForZQKView::fundsOf(const TradeStuctData* cash) const {
    return cash ? cash->usable_bal().value_or("0") : "0";
}

void CommonIPOApplyForZQKView::takeDetail(const ResEIpoDetailList& detail) {
    m_maxApplyCount->setText(zqkText(detail.max_share(), "--"));
    m_lots->setText(zqkText(detail.share(), "--"));
    for (int i = 0; i < m_tiers->rowCount(); ++i) {
        const auto& tier = m_dataSource[static_cast<size_t>(i)];
        const auto quantity = tier ? tier->apply_qty() : std::nullopt;
        m_tiers->setItem(i, 0,
                         new QTableWidgetItem(QString::fromStdString(ReportBase::g_NumberFormatter(
                             static_cast<double>(TradeListCells::integerOf(quantity)), 0))));
        m_tiers->setItem(i, 1,
                         new QTableWidgetItem(QString::fromStdString(ReportBase::g_NumberFormatter(
                             TradeListCells::numberOf(tier ? tier->apply_amount() : std::nullopt), 2))));
    }
    m_dataSourceRate = detail.recordsrate().value_or(ResEIpoDetailList::Tiers{});
    m_loanTiers->setRowCount(static_cast<int>(m_dataSourceRate.size()));
    for (int i = 0; i < static_cast<int>(m_dataSourceRate.size()); ++i) {
        const auto& tier = m_dataSourceRate[static_cast<size_t>(i)];
        m_loanTiers->setItem(i, 0,
                             new QTableWidgetItem(zqkText(tier ? tier->loan_amount() : std::nullopt, "")));
        m_loanTiers->setItem(i, 1,
                             new QTableWidgetItem(zqkText(tier ? tier->loan_interest() : std::nullopt, "")));
    }
    if (m_data) {
        const int64_t shares = IpoZQKForm::purchasable(m_funds->text().toStdString(), *m_data, m_dataSource);
        m_canApplyAmount->setText(QString::number(shares));
    }
}

void CommonIPOApplyForZQKView::selectTier(int row) {
    if (row < 0 || row >= static_cast<int>(m_dataSource.size()) || !m_dataSource[static_cast<size_t>(row)])
        return;
    const auto& tier = *m_dataSource[static_cast<size_t>(row)];
    m_confirm->setEnabled(true);
    m_viewModel.applyQty = tier.apply_qty();
    m_viewModel.applyAmount = tier.apply_amount();
    m_applyQty->setText(zqkText(tier.apply_qty(), ""));
    m_applyAmount->setText(zqkText(tier.apply_amount(), ""));
    if (m_data)
        m_maxLoanAmount->setText(
            QString::fromStdString(IpoZQKForm::maxLoanAmount(tier.apply_amount(), *m_data)));
    if (m_viewModel.loanType.value_or("") == "1") m_loanAmount->setText(m_maxLoanAmount->text());
    caculate();
}

void CommonIPOApplyForZQKView::loanApplyButtonClick() {
    const bool ticked = m_financing->isChecked();
    m_amountRadio->setEnabled(ticked);
    m_rateRadio->setEnabled(ticked);
    m_viewModel.loanType = "0";
    if (ticked) {
        m_rateRadio->setChecked(true);
        radioButtonAction(m_rateRadio);
    } else {
        m_loanRate->setEnabled(false);
        m_loanAmount->setEnabled(false);
        m_loanRate->setText(QStringLiteral("0"));
        m_loanAmount->setText(QStringLiteral("0"));
        caculate();
    }
    enableConfirmForChange();
}

void CommonIPOApplyForZQKView::radioButtonAction(QRadioButton* sender) {
    m_loanRate->setEnabled(m_rateRadio->isChecked());
    m_loanAmount->setEnabled(m_amountRadio->isChecked());
    m_loanRate->setText(QStringLiteral("0"));
    m_loanAmount->setText(QStringLiteral("0"));
    if (sender == m_amountRadio && m_amountRadio->isChecked()) {
        m_viewModel.loanType = "1";
        m_loanAmount->setText(m_maxLoanAmount->text() == "--" ? QStringLiteral("0")
                                                              : m_maxLoanAmount->text());
        m_loanAmount->setFocus();
    } else if (sender->isChecked()) {
        m_loanRate->setText(zqkText(m_data ? m_data->loanpercentage() : std::nullopt, "0"));
        m_loanRate->setFocus();
        m_viewModel.loanType = "2";
    }
    caculate();
}

void CommonIPOApplyForZQKView::caculate() {
    if (!m_data || m_recalculating) return;
    m_recalculating = true;
    IpoZQKForm::Fields fields;
    fields.financing = m_financing->isChecked();
    fields.loanAmountText = m_loanAmount->text().toStdString();
    fields.loanRateText = m_loanRate->text().toStdString();
    const auto figures = IpoZQKForm::caculate(*m_data, fields, m_dataSourceRate,
                                              IpoZQKForm::localizedTierWords(), m_viewModel);
    if (figures.fee) m_fee->setText(QString::fromStdString(*figures.fee));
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
