#include "features/trade/ipo/ui/PublicApplyStockView.h"

#include "features/trade/ipo/core/IpoCellTexts.h"
#include "trade/messages/TradeEIPOData.h"
#include "ui/LocalizedText.h"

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

QTableWidget* publicOfferTable(QWidget* parent, const char* first, const char* second) {
    auto* table = new QTableWidget(0, 2, parent);
    table->setHorizontalHeaderLabels({localizedText(first), localizedText(second)});
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// A tier's value as the reply gives it; "0.0" for none.
QString publicOfferCell(const std::optional<std::string>& text) {
    return QString::fromStdString(text && !text->empty() ? *text : std::string("0.0"));
}

}  // namespace

PublicApplyStockView::PublicApplyStockView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    m_grid = new QWidget(this);
    auto* grid = new QGridLayout(m_grid);
    grid->setContentsMargins(0, 0, 0, 0);
    m_availMoney = field("可用资金", 0, 0);
    m_maxVolume = field("最大可买", 0, 2);
    m_code = field("股票代码", 1, 0);
    m_name = field("股票名称", 1, 2);
    m_volume = field("申购数量", 2, 0);
    m_applyAmount = field("申购金额", 2, 2);
    m_loanAmount = field("融资金额", 3, 0, true);
    m_maxLoan = new QLabel(m_grid);
    grid->addWidget(new QLabel(localizedText("最大融资金额"), m_grid), 3, 2);
    grid->addWidget(m_maxLoan, 3, 3);
    m_ratio = field("融资比例", 4, 0, true);
    m_ownFunds = field("自有资金", 4, 2);
    m_chargeFee = field("手续费", 5, 0);
    m_maxApply = field("最多申购股数", 5, 2);
    m_multiple = field("有效倍数", 6, 0);
    m_loanAmount->setEnabled(false);
    m_ratio->setEnabled(false);
    layout->addWidget(m_grid);

    auto* financing = new QHBoxLayout();
    m_financing = new QCheckBox(localizedText("融资申购"), this);
    m_byAmount = new QRadioButton(localizedText("按金额融资"), this);
    m_byRatio = new QRadioButton(localizedText("按比例融资"), this);
    auto* group = new QButtonGroup(this);
    group->addButton(m_byAmount);
    group->addButton(m_byRatio);
    financing->addWidget(m_financing);
    financing->addWidget(m_byAmount);
    financing->addWidget(m_byRatio);
    financing->addStretch(1);
    layout->addLayout(financing);

    auto* tables = new QHBoxLayout();
    m_tiers = publicOfferTable(this, "申购股数", "申购金额");
    m_rates = publicOfferTable(this, "融资金额", "融资利率");
    tables->addWidget(m_tiers);
    tables->addWidget(m_rates);
    layout->addLayout(tables, 1);

    auto* buttons = new QHBoxLayout();
    m_cancel = new QPushButton(localizedText("取消"), this);
    m_ok = new QPushButton(localizedText("确定"), this);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);

    QObject::connect(m_tiers, &QTableWidget::itemSelectionChanged, this, [this] {
        const auto rows = m_tiers->selectionModel()->selectedRows();
        if (!rows.isEmpty()) LoadChooseData(rows.front().row());
    });
    QObject::connect(m_financing, &QCheckBox::clicked, this, [this] { idneedcaleaction(); });
    QObject::connect(m_byAmount, &QRadioButton::clicked, this, [this] { ChooseShowOrder(false); });
    QObject::connect(m_byRatio, &QRadioButton::clicked, this, [this] { ChooseShowOrder(true); });
    QObject::connect(m_ratio, &QLineEdit::textEdited, this, [this] {
        auto now = fields();
        IpoPublicOfferForm::ratioTyped(now);
        show(now);
    });
    QObject::connect(m_loanAmount, &QLineEdit::textEdited, this, [this] {
        auto now = fields();
        IpoPublicOfferForm::loanTyped(now);
        show(now);
    });
    QObject::connect(m_ok, &QPushButton::clicked, this, [this] {
        if (confirmClicked) confirmClicked();
    });
    QObject::connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (cancelClicked) cancelClicked();
    });
}

QLineEdit* PublicApplyStockView::field(const char* caption, int row, int column, bool editable) {
    auto* grid = static_cast<QGridLayout*>(m_grid->layout());
    auto* edit = new QLineEdit(m_grid);
    edit->setReadOnly(!editable);
    grid->addWidget(new QLabel(localizedText(caption), m_grid), row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

void PublicApplyStockView::loadNewStockDetailinfor(std::shared_ptr<TradeStuctData> record,
                                                   const ResEIpoDetailList* detail,
                                                   const TradeStuctData* cash) {
    if (!record || !detail) return;
    m_data = std::move(record);
    m_chargeFee->setText(QString::fromStdString(m_data->loanamount().value_or("")));
    m_code->setText(QString::fromStdString(detail->stock_code().value_or("")));
    m_multiple->setText(QString::fromStdString(detail->share_there_after().value_or("")));
    m_maxApply->setText(QString::fromStdString(detail->max_share().value_or("")));
    TradeStuctData named;
    named.setStock_code(detail->stock_code());
    named.setMarket_code(detail->market_code());
    m_name->setText(QString::fromStdString(IpoCellTexts::stockName(named).value_or("")));
    m_dataSource = detail->recordsqty().value_or(ResEIpoDetailList::Tiers{});
    const auto balance = cash ? cash->balance() : std::nullopt;
    m_availMoney->setText(QString::fromStdString(balance.value_or("")));
    m_maxVolume->setText(
        QString::fromStdString(IpoPublicOfferForm::largestAffordable(balance, m_dataSource)));
    m_tiers->setRowCount(static_cast<int>(m_dataSource.size()));
    for (int i = 0; i < static_cast<int>(m_dataSource.size()); ++i) {
        const auto& tier = m_dataSource[static_cast<size_t>(i)];
        m_tiers->setItem(i, 0,
                         new QTableWidgetItem(publicOfferCell(tier ? tier->apply_qty() : std::nullopt)));
        m_tiers->setItem(i, 1,
                         new QTableWidgetItem(publicOfferCell(tier ? tier->apply_amount() : std::nullopt)));
    }
    const auto rates = detail->recordsrate().value_or(ResEIpoDetailList::Tiers{});
    m_rates->setRowCount(static_cast<int>(rates.size()));
    for (int i = 0; i < static_cast<int>(rates.size()); ++i) {
        const auto& tier = rates[static_cast<size_t>(i)];
        m_rates->setItem(i, 0,
                         new QTableWidgetItem(publicOfferCell(tier ? tier->loan_amount() : std::nullopt)));
        m_rates->setItem(i, 1,
                         new QTableWidgetItem(publicOfferCell(tier ? tier->loan_interest() : std::nullopt)));
    }
}

IpoPublicOfferForm::Mode PublicApplyStockView::mode() const {
    if (!m_financing->isChecked()) return IpoPublicOfferForm::Mode::Off;
    return m_byAmount->isChecked() ? IpoPublicOfferForm::Mode::ByAmount : IpoPublicOfferForm::Mode::ByRatio;
}

bool PublicApplyStockView::financing() const {
    return m_financing->isChecked();
}

std::string PublicApplyStockView::stockCode() const {
    return m_code->text().toStdString();
}

IpoPublicOfferForm::Fields PublicApplyStockView::fields() const {
    return {m_applyAmount->text().toStdString(), m_maxLoan->text().toStdString(),
            m_loanAmount->text().toStdString(), m_ratio->text().toStdString(),
            m_ownFunds->text().toStdString()};
}

void PublicApplyStockView::show(const IpoPublicOfferForm::Fields& fields) {
    m_applyAmount->setText(QString::fromStdString(fields.applyAmount));
    m_maxLoan->setText(QString::fromStdString(fields.maxLoan));
    // A field being typed into keeps the user's text.
    if (!m_loanAmount->hasFocus()) m_loanAmount->setText(QString::fromStdString(fields.loanAmount));
    if (!m_ratio->hasFocus()) m_ratio->setText(QString::fromStdString(fields.ratio));
    m_ownFunds->setText(QString::fromStdString(fields.ownFunds));
}

void PublicApplyStockView::LoadChooseData(int row) {
    if (row < 0 || row >= static_cast<int>(m_dataSource.size()) || !m_dataSource[static_cast<size_t>(row)])
        return;
    m_ipoData = m_dataSource[static_cast<size_t>(row)];
    m_volume->setText(QString::fromStdString(m_ipoData->apply_qty().value_or("")));
    auto now = fields();
    IpoPublicOfferForm::chooseTier(*m_ipoData, mode(), now);
    show(now);
}

void PublicApplyStockView::idneedcaleaction() {
    const bool on = m_financing->isChecked();
    if (on) {
        m_byAmount->setChecked(true);
        m_loanAmount->setText(QStringLiteral("0.0"));
        m_loanAmount->setEnabled(true);
        m_loanAmount->setFocus();
        m_ratio->setEnabled(false);
    } else {
        m_loanAmount->setEnabled(false);
        m_ratio->setEnabled(false);
        m_loanAmount->clear();
        m_ratio->clear();
        auto* group = m_byAmount->group();
        group->setExclusive(false);
        m_byAmount->setChecked(false);
        m_byRatio->setChecked(false);
        group->setExclusive(true);
    }
}

void PublicApplyStockView::ChooseShowOrder(bool byRatio) {
    if (!m_financing->isChecked()) {
        auto* group = m_byAmount->group();
        group->setExclusive(false);
        m_byAmount->setChecked(false);
        m_byRatio->setChecked(false);
        group->setExclusive(true);
        return;
    }
    m_loanAmount->setEnabled(!byRatio);
    m_ratio->setEnabled(byRatio);
    if (byRatio) {
        auto now = fields();
        IpoPublicOfferForm::ratioMode(now);
        m_loanAmount->setText(QString::fromStdString(now.loanAmount));
        m_ratio->setText(QString::fromStdString(now.ratio));
        m_ratio->setFocus();
    } else {
        m_loanAmount->setFocus();
    }
}

}  // namespace kq
