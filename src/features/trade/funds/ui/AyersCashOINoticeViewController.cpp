#include "features/trade/funds/ui/AyersCashOINoticeViewController.h"

#include "features/trade/funds/core/AyersQVBNoticeRules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kq {

namespace Rules = AyersQVBNoticeRules;

AyersCashOINoticeViewController::AyersCashOINoticeViewController(QWidget* parent,
                                                                 AyersQVBNoticeLink::SessionSource source,
                                                                 AyersQVBNoticeForm::SettingsSource settings)
    : CashOINoticeFormView(parent, "AyersCashOINoticeViewController", std::move(source),
                           std::move(settings)) {
    build(4, {std::string(AyersCashOINoticeModel::kCurrency)}, Rules::ayersDepositMethods());
}

void AyersCashOINoticeViewController::buildDeposit(QGridLayout* grid) {
    m_inRemark = new QLineEdit(m_inBox);
    const VoucherRow voucher = makeVoucherRow(m_inBox);
    m_picture = voucher.picture;
    m_upload = voucher.upload;
    m_star2 = makeStar(m_inBox);
    QWidget* buttons = makeDepositButtons("提交表格");
    addDepositRows(grid, {"客 户 号 码", "币 种 类 型", "存 款 金 额", "存 入 方 式", "存款至账户"});
    addRow(grid, 5, "备 注", m_inRemark);
    addRow(grid, 6, "存款凭证", voucher.row, m_star2);
    grid->addWidget(buttons, 7, 1);
    auto* tip = addRow(grid, 8, AyersCashOINoticeModel::kDepositTip, nullptr);
    grid->addWidget(tip, 8, 0, 1, 3);
    m_inNotice = new QLabel(m_inBox);
    m_inNotice->setWordWrap(true);
    grid->addWidget(m_inNotice, 0, 3, 9, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    connect(m_inAmount, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_model.textFieldDidChange(false, text.toStdString());
        colourStar(m_star1, m_model.depositPage().amountStarGreen);
    });
    connectDepositActions("Images (*.png *.jpg *.gif *.PNG *.JPG *.GIF)");
}

void AyersCashOINoticeViewController::buildWithdraw() {
    auto* grid = makeBoxGrid(m_outBox, 4);
    m_outAccount = makeReadOnlyField(m_outBox);
    m_outCurrency = new QComboBox(m_outBox);
    fillCombo(m_outCurrency, {std::string(AyersCashOINoticeModel::kCurrency)}, true);
    const AmountRow amount = makeAmountRow(m_outBox);
    m_outAmount = amount.amount;
    m_whole = amount.whole;
    m_outStar1 = makeStar(m_outBox);
    m_balance = makeReadOnlyField(m_outBox);
    m_outMethod = new QComboBox(m_outBox);
    fillCombo(m_outMethod, Rules::ayersWithdrawMethods(), true);
    m_outMethod->hide();
    m_outBank = new QComboBox(m_outBox);
    m_outRemark = new QLineEdit(m_outBox);
    QWidget* buttons = makeWithdrawButtons("提交表格");
    addRow(grid, 0, "客 户 号 码", m_outAccount);
    addRow(grid, 1, "币 种 类 型", m_outCurrency);
    addRow(grid, 2, "提 款 金 额", amount.row, m_outStar1);
    addRow(grid, 3, "户 口 结 余", m_balance);
    addRow(grid, 4, "提取至账户", m_outBank);
    addRow(grid, 5, "备 注", m_outRemark);
    grid->addWidget(buttons, 6, 1);
    auto* tip = addRow(grid, 7, AyersCashOINoticeModel::kWithdrawTip, nullptr);
    grid->addWidget(tip, 7, 0, 1, 3);
    m_outNotice = new QLabel(m_outBox);
    m_outNotice->setWordWrap(true);
    grid->addWidget(m_outNotice, 0, 3, 8, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    connect(m_outAmount, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_model.textFieldDidChange(true, text.toStdString());
        colourStar(m_outStar1, m_model.withdrawPageState().amountStarGreen);
    });
    connectWithdrawActions();
}

void AyersCashOINoticeViewController::changed() {
    if (!m_loaded) return;
    const bool withdraw = m_model.withdrawPage();
    placeBoxes(withdraw);
    const auto& in = m_model.depositPage();
    const auto& out = m_model.withdrawPageState();
    fillSharedFields();
    setEntries(m_inBank, in.bankEntries, in.selectedBank);
    setEntries(m_outBank, out.bankEntries, out.selectedBank);
    showPicture(m_picture, m_model.imageData());
    m_inNotice->setText(QString::fromStdString(m_model.depositInstructions()));
    m_outNotice->setText(QString::fromStdString(m_model.withdrawInstructions()));
}

}  // namespace kq
