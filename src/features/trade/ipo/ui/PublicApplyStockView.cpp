#include "features/trade/ipo/ui/PublicApplyStockView.h"

#include "features/trade/ipo/ui/IpoFormParts.h"
#include "trade/messages/TradeEIPOData.h"
#include "ui/LocalizedText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kq {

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

    m_financing = new QCheckBox(localizedText("融资申购"), this);
    const auto modes = IpoFormParts::loanModes(this, false);
    m_byAmount = modes.amount;
    m_byRatio = modes.rate;
    modes.row->insertWidget(0, m_financing);
    layout->addLayout(modes.row);

    auto* tables = new QHBoxLayout();
    m_tiers = IpoFormParts::table(this, "申购股数", "申购金额", true);
    m_rates = IpoFormParts::table(this, "融资金额", "融资利率", true);
    tables->addWidget(m_tiers);
    tables->addWidget(m_rates);
    layout->addLayout(tables, 1);

    const auto buttons = IpoFormParts::buttons(this);
    m_cancel = buttons.cancel;
    m_ok = buttons.confirm;
    layout->addLayout(buttons.row);

    IpoFormParts::onTierPicked(m_tiers, this, [this](int row) { LoadChooseData(row); });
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
    return IpoFormParts::field(m_grid, caption, row, column, editable, QString());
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
    m_name->setText(QString::fromStdString(IpoFormParts::stockName(*detail).value_or("")));
    m_dataSource = detail->recordsqty().value_or(ResEIpoDetailList::Tiers{});
    const auto balance = cash ? cash->balance() : std::nullopt;
    m_availMoney->setText(QString::fromStdString(balance.value_or("")));
    m_maxVolume->setText(
        QString::fromStdString(IpoPublicOfferForm::largestAffordable(balance, m_dataSource)));
    // A tier's value as the reply gives it; "0.0" for none.
    IpoFormParts::fillTiers(m_tiers, m_dataSource, [](const TradeEIPOData* tier) {
        return std::pair(IpoFormParts::text(tier ? tier->apply_qty() : std::nullopt, "0.0"),
                         IpoFormParts::text(tier ? tier->apply_amount() : std::nullopt, "0.0"));
    });
    IpoFormParts::fillTiers(
        m_rates, detail->recordsrate().value_or(ResEIpoDetailList::Tiers{}), [](const TradeEIPOData* tier) {
            return std::pair(IpoFormParts::text(tier ? tier->loan_amount() : std::nullopt, "0.0"),
                             IpoFormParts::text(tier ? tier->loan_interest() : std::nullopt, "0.0"));
        });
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
