#include "features/trade/ipo/ui/KQCommonIPOApplyView.h"

#include "features/trade/ipo/core/IpoCellTexts.h"
#include "features/trade/ipo/core/IpoCommonForm.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "foundation/DecimalUtils.h"
#include "marketdata/model/records/ReportBase.h"
#include "trade/messages/TradeEIPOData.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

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

QString formText(const std::optional<std::string>& text, const char* absent = "--") {
    return QString::fromStdString(text && !text->empty() ? *text : std::string(absent));
}

QTableWidget* formTable(QWidget* parent, const char* first, const char* second) {
    auto* table = new QTableWidget(0, 2, parent);
    table->setHorizontalHeaderLabels({localizedText(first), localizedText(second)});
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setDefaultSectionSize(22);
    return table;
}

std::string groupedAmount(const std::optional<std::string>& text) {
    return ReportBase::g_NumberFormatter(TradeListCells::numberOf(text), 2);
}

}  // namespace

KQCommonIPOApplyView::KQCommonIPOApplyView(QWidget* parent) : KQIPOApplyFormView(parent) {
    auto* layout = new QVBoxLayout(this);
    m_grid = new QWidget(this);
    auto* grid = new QGridLayout(m_grid);
    grid->setContentsMargins(0, 0, 0, 0);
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

    auto* financing = new QHBoxLayout();
    m_financing = new QCheckBox(localizedText("融资申购"), this);
    m_amountRadio = new QRadioButton(localizedText("按金额融资"), this);
    m_rateRadio = new QRadioButton(localizedText("按比例融资"), this);
    auto* radios = new QButtonGroup(this);
    radios->addButton(m_amountRadio);
    radios->addButton(m_rateRadio);
    m_amountRadio->setEnabled(false);
    m_rateRadio->setEnabled(false);
    m_loanRate->setEnabled(false);
    m_loanAmount->setEnabled(false);
    financing->addWidget(m_financing);
    financing->addWidget(m_amountRadio);
    financing->addWidget(m_rateRadio);
    financing->addStretch(1);
    layout->addLayout(financing);

    auto* tables = new QHBoxLayout();
    m_tiers = formTable(this, "数量", "申购金额");
    m_loanTiers = formTable(this, "融资金额", "融资利率");
    m_loanTiers->setSelectionMode(QAbstractItemView::NoSelection);
    tables->addWidget(m_tiers);
    tables->addWidget(m_loanTiers);
    layout->addLayout(tables, 1);

    m_loading = new QLabel(localizedText("Network_jiazaizhong"), this);
    m_loading->setAlignment(Qt::AlignCenter);
    m_loading->hide();
    layout->addWidget(m_loading);

    auto* buttons = new QHBoxLayout();
    m_cancel = new QPushButton(localizedText("取消"), this);
    m_confirm = new QPushButton(localizedText("确定"), this);
    m_confirm->setEnabled(false);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    layout->addLayout(buttons);

    QObject::connect(m_tiers, &QTableWidget::itemSelectionChanged, this, [this] {
        const auto rows = m_tiers->selectionModel()->selectedRows();
        if (!rows.isEmpty()) selectTier(rows.front().row());
    });
    QObject::connect(m_financing, &QCheckBox::clicked, this, [this] { loanApplyButtonClick(); });
    QObject::connect(m_amountRadio, &QRadioButton::clicked, this,
                     [this] { radioButtonAction(m_amountRadio); });
    QObject::connect(m_rateRadio, &QRadioButton::clicked, this, [this] { radioButtonAction(m_rateRadio); });
    for (QLineEdit* typed : {m_loanRate, m_loanAmount}) {
        QObject::connect(typed, &QLineEdit::textEdited, this, [this] {
            if (m_data && m_data->isEIPO() && TradeListCells::numberOf(m_applyQty->text().toStdString()) > 0)
                m_confirm->setEnabled(true);
            caculate();
        });
    }
    QObject::connect(m_confirm, &QPushButton::clicked, this, [this] {
        if (confirmButtonClick) confirmButtonClick(m_viewModel);
    });
    QObject::connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (cancelButtonClick) cancelButtonClick();
    });
}

QLineEdit* KQCommonIPOApplyView::field(const char* caption, int row, int column, bool editable) {
    auto* grid = static_cast<QGridLayout*>(m_grid->layout());
    auto* label = new QLabel(localizedText(caption), m_grid);
    auto* edit = new QLineEdit(m_grid);
    edit->setReadOnly(!editable);
    edit->setText(QStringLiteral("--"));
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

void KQCommonIPOApplyView::setItemData(std::shared_ptr<TradeStuctData> row) {
    m_viewModel.clean();
    m_data = std::move(row);
    if (!m_data) return;
    const auto& data = *m_data;
    const std::string percentage = data.loanpercentage().value_or("");
    m_viewModel.maxLoanRate = percentage.empty() ? "--" : percentage + "%";
    m_maxLoanRate->setText(QString::fromStdString(*m_viewModel.maxLoanRate));
    m_financing->setEnabled(!percentage.empty() && TradeListCells::numberOf(percentage) != 0);
    m_viewModel.orderid = data.order_id().value_or("");
    m_viewModel.IPOModifyOrder = data.isEIPO();
    if (data.isEIPO()) {
        const auto orZero = [](const std::optional<std::string>& text) { return text.value_or("0"); };
        m_viewModel.applyHandingFee = orZero(data.applyfee());
        m_viewModel.applyQty = orZero(data.order_qty());
        m_viewModel.applyAmount = orZero(data.order_amount());
        const bool financed = TradeListCells::numberOf(data.loan_ratio()) > 0;
        m_financing->setChecked(financed);
        m_loanRate->setEnabled(financed);
        m_viewModel.loanRate = orZero(data.loan_ratio());
        m_viewModel.loanInterest = orZero(data.loan_fee());
        m_viewModel.userNeedCash =
            DecimalUtils::jian(data.order_amount().value_or(""), data.loanamount().value_or(""));
        m_viewModel.payable =
            DecimalUtils::jia(DecimalUtils::jian(*m_viewModel.userNeedCash, *m_viewModel.loanInterest),
                              *m_viewModel.applyHandingFee);
        m_applyQty->setText(QString::fromStdString(*m_viewModel.applyQty));
        m_applyAmount->setText(QString::fromStdString(*m_viewModel.applyAmount));
        m_loanRate->setText(QString::fromStdString(*m_viewModel.loanRate));
        m_loanInterest->setText(QString::fromStdString(*m_viewModel.loanInterest));
        m_userNeedCash->setText(QString::fromStdString(*m_viewModel.userNeedCash));
        m_payable->setText(QString::fromStdString(*m_viewModel.payable));
    } else {
        const auto& fee = m_financing->isChecked() ? data.loanamount() : data.cashamount();
        m_viewModel.applyHandingFee = fee.value_or("0");
    }
    m_fee->setText(QString::fromStdString(*m_viewModel.applyHandingFee));
}

void KQCommonIPOApplyView::setEIPODetailItemData(const ResEIpoDetailList& detail,
                                                 const TradeStuctData* cash) {
    setEIPODetailItemData(detail, cash ? cash->balance().value_or("0") : std::string("0"));
}

void KQCommonIPOApplyView::setEIPODetailItemData(const ResEIpoDetailList& detail, const std::string& funds) {
    m_maxApplyCount->setText(formText(detail.max_share()));
    m_lots->setText(formText(detail.share()));
    m_dataSource = detail.recordsqty().value_or(ResEIpoDetailList::Tiers{});
    m_tiers->setRowCount(static_cast<int>(m_dataSource.size()));
    for (int i = 0; i < static_cast<int>(m_dataSource.size()); ++i) {
        const auto& tier = m_dataSource[static_cast<size_t>(i)];
        m_tiers->setItem(i, 0, new QTableWidgetItem(formText(tier ? tier->apply_qty() : std::nullopt, "")));
        m_tiers->setItem(i, 1,
                         new QTableWidgetItem(QString::fromStdString(
                             groupedAmount(tier ? tier->apply_amount() : std::nullopt))));
    }
    const auto rates = detail.recordsrate().value_or(ResEIpoDetailList::Tiers{});
    m_loanTiers->setRowCount(static_cast<int>(rates.size()));
    for (int i = 0; i < static_cast<int>(rates.size()); ++i) {
        const auto& tier = rates[static_cast<size_t>(i)];
        m_loanTiers->setItem(i, 0,
                             new QTableWidgetItem(QString::fromStdString(
                                 groupedAmount(tier ? tier->loan_amount() : std::nullopt))));
        m_loanTiers->setItem(i, 1,
                             new QTableWidgetItem(formText(tier ? tier->loan_interest() : std::nullopt, "")));
    }
    m_funds->setText(QString::fromStdString(funds.empty() ? "0" : funds));
    m_viewModel.marketCode = detail.market_code();
    m_viewModel.stockCode = detail.stock_code();
    m_stockCode->setText(formText(detail.stock_code()));
    TradeStuctData named;
    named.setStock_code(detail.stock_code());
    named.setMarket_code(detail.market_code());
    const auto name = IpoCellTexts::stockName(named);
    m_viewModel.stockName = name.value_or("--");
    m_stockName->setText(QString::fromStdString(*m_viewModel.stockName));
}

void KQCommonIPOApplyView::startLoading() {
    m_loading->show();
}

void KQCommonIPOApplyView::stopLoading() {
    m_loading->hide();
}

void KQCommonIPOApplyView::selectTier(int row) {
    if (row < 0 || row >= static_cast<int>(m_dataSource.size()) || !m_dataSource[static_cast<size_t>(row)])
        return;
    const auto& tier = *m_dataSource[static_cast<size_t>(row)];
    m_confirm->setEnabled(true);
    m_viewModel.applyQty = tier.apply_qty();
    m_viewModel.applyAmount = tier.apply_amount();
    m_applyQty->setText(formText(tier.apply_qty(), ""));
    m_applyAmount->setText(formText(tier.apply_amount(), ""));
    if (m_data) {
        m_maxLoanAmount->setText(QString::fromStdString(
            IpoCommonForm::maxLoanAmount(tier.apply_amount(), m_data->loanpercentage())));
    }
    if (m_viewModel.loanType.value_or("") == "1") m_loanAmount->setText(m_maxLoanAmount->text());
    caculate();
}

void KQCommonIPOApplyView::loanApplyButtonClick() {
    const bool ticked = m_financing->isChecked();
    m_amountRadio->setEnabled(ticked);
    m_rateRadio->setEnabled(ticked);
    m_viewModel.loanType = "0";
    if (ticked && (m_amountRadio->isChecked() || m_rateRadio->isChecked())) {
        radioButtonAction(m_amountRadio->isChecked() ? m_amountRadio : m_rateRadio);
    } else {
        m_loanRate->setEnabled(false);
        m_loanAmount->setEnabled(false);
        m_loanRate->setText(QStringLiteral("0"));
        m_loanAmount->setText(QStringLiteral("0"));
        caculate();
    }
    if (m_data && m_data->isEIPO() && !m_applyQty->text().isEmpty()) m_confirm->setEnabled(true);
}

void KQCommonIPOApplyView::radioButtonAction(QRadioButton* sender) {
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
        m_loanRate->setText(formText(m_data ? m_data->loanpercentage() : std::nullopt, "0"));
        m_loanRate->setFocus();
        m_viewModel.loanType = "2";
    }
    caculate();
}

void KQCommonIPOApplyView::caculate() {
    if (!m_data || m_recalculating) return;
    m_recalculating = true;
    IpoCommonForm::Fields fields;
    fields.financing = m_financing->isChecked();
    fields.loanAmountText = m_loanAmount->text().toStdString();
    fields.loanRateText = m_loanRate->text().toStdString();
    const auto figures = IpoCommonForm::caculate(*m_data, fields, m_viewModel);
    m_fee->setText(QString::fromStdString(figures.fee));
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
