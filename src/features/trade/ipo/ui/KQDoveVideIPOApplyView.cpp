#include "features/trade/ipo/ui/KQDoveVideIPOApplyView.h"

#include "features/trade/ipo/core/IpoCellTexts.h"
#include "features/trade/ipo/core/IpoDoveVideForm.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "foundation/DecimalUtils.h"
#include "trade/messages/TradeEIPOData.h"
#include "ui/LocalizedText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kq {

namespace {

QString doveVideText(const std::optional<std::string>& text, const char* absent = "--") {
    return QString::fromStdString(text && !text->empty() ? *text : std::string(absent));
}

}  // namespace

KQDoveVideIPOApplyView::KQDoveVideIPOApplyView(std::string org, QWidget* parent)
    : KQIPOApplyFormView(parent), m_org(std::move(org)) {
    m_layout = new QVBoxLayout(this);
    auto* layout = m_layout;
    m_grid = new QWidget(this);
    auto* grid = new QGridLayout(m_grid);
    grid->setContentsMargins(0, 0, 0, 0);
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

    m_tiers = new QTableWidget(0, 2, this);
    m_tiers->setHorizontalHeaderLabels({localizedText("申购数量"), localizedText("申购金额")});
    m_tiers->verticalHeader()->hide();
    m_tiers->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tiers->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tiers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tiers->horizontalHeader()->setStretchLastSection(true);
    m_tiers->verticalHeader()->setDefaultSectionSize(22);
    layout->addWidget(m_tiers, 1);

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
    QObject::connect(m_loanRate, &QLineEdit::textEdited, this, [this] {
        if (changing() && TradeListCells::numberOf(m_applyQty->text().toStdString()) > 0)
            m_confirm->setEnabled(true);
        caculate();
    });
    QObject::connect(m_confirm, &QPushButton::clicked, this, [this] { confirmPressed(); });
    QObject::connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (cancelButtonClick) cancelButtonClick();
    });
}

QGridLayout* KQDoveVideIPOApplyView::grid() const {
    return static_cast<QGridLayout*>(m_grid->layout());
}

void KQDoveVideIPOApplyView::confirmPressed() {
    if (confirmButtonClick) confirmButtonClick(m_viewModel);
}

void KQDoveVideIPOApplyView::enableConfirmForChange() {
    if (changing() && !m_applyQty->text().isEmpty()) m_confirm->setEnabled(true);
}

void KQDoveVideIPOApplyView::takeRow(const TradeStuctData& row) {
    IpoDoveVideForm::setItemData(row, m_org, m_viewModel);
}

std::string KQDoveVideIPOApplyView::fundsOf(const TradeStuctData* cash) const {
    return cash ? cash->balance().value_or("0") : "0";
}

QLineEdit* KQDoveVideIPOApplyView::field(const char* caption, int row, int column, bool editable) {
    auto* grid = this->grid();
    auto* label = new QLabel(localizedText(caption), m_grid);
    auto* edit = new QLineEdit(m_grid);
    edit->setReadOnly(!editable);
    edit->setText(QStringLiteral("--"));
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

void KQDoveVideIPOApplyView::setItemData(std::shared_ptr<TradeStuctData> row) {
    m_viewModel.clean();
    m_data = std::move(row);
    if (!m_data) return;
    const auto& data = *m_data;
    const std::string percentage = data.loanpercentage().value_or("");
    m_viewModel.maxLoanRate = percentage.empty() ? "--" : percentage + "%";
    m_maxLoanRate->setText(QString::fromStdString(*m_viewModel.maxLoanRate));
    if (percentage.empty() || TradeListCells::numberOf(percentage) == 0) m_financing->setEnabled(false);
    if (copiesLoanDay()) m_viewModel.loan_day = data.loan_day();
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
    takeRow(data);
}

void KQDoveVideIPOApplyView::setEIPODetailItemData(const ResEIpoDetailList& detail,
                                                   const TradeStuctData* cash) {
    m_dataSource = detail.recordsqty().value_or(ResEIpoDetailList::Tiers{});
    m_tiers->setRowCount(static_cast<int>(m_dataSource.size()));
    for (int i = 0; i < static_cast<int>(m_dataSource.size()); ++i) {
        const auto& tier = m_dataSource[static_cast<size_t>(i)];
        m_tiers->setItem(i, 0,
                         new QTableWidgetItem(doveVideText(tier ? tier->apply_qty() : std::nullopt, "")));
        m_tiers->setItem(i, 1,
                         new QTableWidgetItem(doveVideText(tier ? tier->apply_amount() : std::nullopt, "")));
    }
    m_funds->setText(QString::fromStdString(fundsOf(cash)));
    m_viewModel.marketCode = detail.market_code();
    m_viewModel.stockCode = detail.stock_code();
    m_stockCode->setText(doveVideText(detail.stock_code()));
    TradeStuctData named;
    named.setStock_code(detail.stock_code());
    named.setMarket_code(detail.market_code());
    m_viewModel.stockName = IpoCellTexts::stockName(named).value_or("--");
    m_stockName->setText(QString::fromStdString(*m_viewModel.stockName));
    takeDetail(detail);
}

void KQDoveVideIPOApplyView::startLoading() {
    m_loading->show();
}

void KQDoveVideIPOApplyView::stopLoading() {
    m_loading->hide();
}

void KQDoveVideIPOApplyView::selectTier(int row) {
    if (row < 0 || row >= static_cast<int>(m_dataSource.size()) || !m_dataSource[static_cast<size_t>(row)])
        return;
    const auto& tier = *m_dataSource[static_cast<size_t>(row)];
    m_confirm->setEnabled(true);
    m_viewModel.applyQty = tier.apply_qty();
    m_viewModel.applyAmount = tier.apply_amount();
    m_applyQty->setText(doveVideText(tier.apply_qty(), ""));
    m_applyAmount->setText(doveVideText(tier.apply_amount(), ""));
    caculate();
}

void KQDoveVideIPOApplyView::loanApplyButtonClick() {
    const bool ticked = m_financing->isChecked();
    m_loanRate->setEnabled(ticked);
    if (m_data) {
        m_loanRate->setText(
            QString::fromStdString(IpoDoveVideForm::loanApplyButtonClick(ticked, *m_data, m_viewModel)));
    }
    if (ticked) m_loanRate->setFocus();
    caculate();
    enableConfirmForChange();
}

void KQDoveVideIPOApplyView::caculate() {
    if (!m_data || m_recalculating) return;
    m_recalculating = true;
    IpoDoveVideForm::Fields fields;
    fields.financing = m_financing->isChecked();
    fields.loanRateText = m_loanRate->text().toStdString();
    fields.feeText = m_fee->text().toStdString();
    const auto figures = IpoDoveVideForm::caculate(*m_data, fields, m_org, m_viewModel);
    if (figures.fee) m_fee->setText(QString::fromStdString(*figures.fee));
    m_loanInterest->setText(QString::fromStdString(figures.interest));
    m_userNeedCash->setText(QString::fromStdString(figures.userNeedCash));
    m_payable->setText(QString::fromStdString(figures.payable));
    m_recalculating = false;
}

}  // namespace kq
