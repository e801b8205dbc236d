#include "features/trade/funds/ui/AyersCashOINoticeViewController.h"

#include "features/trade/funds/core/AyersQVBNoticeRules.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace kq {

namespace Rules = AyersQVBNoticeRules;

AyersCashOINoticeViewController::AyersCashOINoticeViewController(QWidget* parent,
                                                                 AyersQVBNoticeLink::SessionSource source,
                                                                 AyersQVBNoticeForm::SettingsSource settings)
    : AyersQVBNoticeFormView(parent), m_model(*this, std::move(source), std::move(settings)) {
    setObjectName("AyersCashOINoticeViewController");
    buildDeposit();
    buildWithdraw();
    connect(m_radioOut, &QRadioButton::toggled, this,
            [this](bool on) { m_model.operateTypeRadioAction(on); });
    placeBoxes(false);
    m_model.load();
    m_loaded = true;
    changed();
}

void AyersCashOINoticeViewController::buildDeposit() {
    auto* grid = new QGridLayout(m_inBox);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    m_inAccount = makeReadOnlyField(m_inBox);
    m_inCurrency = new QComboBox(m_inBox);
    fillCombo(m_inCurrency, {std::string(AyersCashOINoticeModel::kCurrency)}, true);
    m_inAmount = new QLineEdit(m_inBox);
    m_star1 = makeStar(m_inBox);
    m_inMethod = new QComboBox(m_inBox);
    fillCombo(m_inMethod, Rules::ayersDepositMethods(), true);
    m_inBank = new QComboBox(m_inBox);
    m_inRemark = new QLineEdit(m_inBox);
    auto* voucher = new QWidget(m_inBox);
    auto* voucherRow = new QHBoxLayout(voucher);
    voucherRow->setContentsMargins(0, 0, 0, 0);
    m_picture = new QPushButton(localized("选择凭证"), voucher);
    m_picture->setObjectName("INpicUploadBotton");
    m_picture->setFixedSize(120, 40);
    m_upload = new QPushButton(localized("上传凭证"), voucher);
    voucherRow->addWidget(m_picture);
    voucherRow->addWidget(m_upload);
    voucherRow->addStretch();
    m_star2 = makeStar(m_inBox);
    auto* buttons = new QWidget(m_inBox);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    m_inSubmit = makeSubmit(buttons, "提交表格");
    m_inReset = new QPushButton(localized("重置"), buttons);
    buttonRow->addWidget(m_inSubmit);
    buttonRow->addWidget(m_inReset);
    buttonRow->addStretch();
    addRow(grid, 0, "客 户 号 码", m_inAccount);
    addRow(grid, 1, "币 种 类 型", m_inCurrency);
    addRow(grid, 2, "存 款 金 额", m_inAmount, m_star1);
    addRow(grid, 3, "存 入 方 式", m_inMethod);
    addRow(grid, 4, "存款至账户", m_inBank);
    addRow(grid, 5, "备 注", m_inRemark);
    addRow(grid, 6, "存款凭证", voucher, m_star2);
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
    connect(m_inRemark, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_model.setRemark(false, text.toStdString()); });
    connect(m_inMethod, &QComboBox::activated, this,
            [this](int index) { m_model.handlePopCashTypeBtn(index); });
    connect(m_inBank, &QComboBox::activated, this, [this](int index) { m_model.handlePopBankBtn(index); });
    connect(m_picture, &QPushButton::clicked, this, [this] { choosePicture(); });
    connect(m_upload, &QPushButton::clicked, this, [this] { m_model.upload(); });
    connect(m_inSubmit, &QPushButton::clicked, this, [this] { m_model.INsubmitButtonAction(); });
    connect(m_inReset, &QPushButton::clicked, this, [this] { m_model.INresetButtonAction(); });
}

void AyersCashOINoticeViewController::buildWithdraw() {
    auto* grid = new QGridLayout(m_outBox);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    m_outAccount = makeReadOnlyField(m_outBox);
    m_outCurrency = new QComboBox(m_outBox);
    fillCombo(m_outCurrency, {std::string(AyersCashOINoticeModel::kCurrency)}, true);
    auto* amountRow = new QWidget(m_outBox);
    auto* amountLayout = new QHBoxLayout(amountRow);
    amountLayout->setContentsMargins(0, 0, 0, 0);
    m_outAmount = new QLineEdit(amountRow);
    m_whole = new QPushButton(localized("全部"), amountRow);
    amountLayout->addWidget(m_outAmount);
    amountLayout->addWidget(m_whole);
    m_outStar1 = makeStar(m_outBox);
    m_balance = makeReadOnlyField(m_outBox);
    m_outMethod = new QComboBox(m_outBox);
    fillCombo(m_outMethod, Rules::ayersWithdrawMethods(), true);
    m_outMethod->hide();
    m_outBank = new QComboBox(m_outBox);
    m_outRemark = new QLineEdit(m_outBox);
    auto* buttons = new QWidget(m_outBox);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    m_outSubmit = makeSubmit(buttons, "提交表格");
    m_outReset = new QPushButton(localized("重置"), buttons);
    buttonRow->addWidget(m_outSubmit);
    buttonRow->addWidget(m_outReset);
    buttonRow->addStretch();
    addRow(grid, 0, "客 户 号 码", m_outAccount);
    addRow(grid, 1, "币 种 类 型", m_outCurrency);
    addRow(grid, 2, "提 款 金 额", amountRow, m_outStar1);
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
    connect(m_outRemark, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_model.setRemark(true, text.toStdString()); });
    connect(m_outBank, &QComboBox::activated, this, [this](int index) { m_model.OutPopBankNameBtn(index); });
    connect(m_whole, &QPushButton::clicked, this, [this] { m_model.OutallAccountAction(); });
    connect(m_outSubmit, &QPushButton::clicked, this, [this] { m_model.OutSubmitButtonAction(); });
    connect(m_outReset, &QPushButton::clicked, this, [this] { m_model.OutResetButtonAction(); });
}

void AyersCashOINoticeViewController::showEvent(QShowEvent* event) {
    AyersQVBNoticeFormView::showEvent(event);
    if (m_loaded) m_model.viewWillAppear();
}

void AyersCashOINoticeViewController::choosePicture() {
    const QString path = QFileDialog::getOpenFileName(this, localized("选择凭证"), QString(),
                                                      "Images (*.png *.jpg *.gif *.PNG *.JPG *.GIF)");
    if (!path.isEmpty()) pictureChosen(path);
}

void AyersCashOINoticeViewController::pictureChosen(const QString& path) {
    m_model.choosePicture(path.toStdString());
}

void AyersCashOINoticeViewController::changed() {
    if (!m_loaded) return;
    const bool withdraw = m_model.withdrawPage();
    placeBoxes(withdraw);
    const auto& in = m_model.depositPage();
    const auto& out = m_model.withdrawPageState();
    setQuietly(m_inAccount, m_model.aeText());
    setQuietly(m_outAccount, m_model.aeText());
    setQuietly(m_balance, m_model.balanceText());
    setQuietly(m_inAmount, in.amount);
    setQuietly(m_inRemark, in.remark);
    setQuietly(m_outAmount, out.amount);
    setQuietly(m_outRemark, out.remark);
    setEntries(m_inBank, in.bankEntries, in.selectedBank);
    setEntries(m_outBank, out.bankEntries, out.selectedBank);
    colourStar(m_star1, in.amountStarGreen);
    colourStar(m_outStar1, out.amountStarGreen);
    colourStar(m_star2, m_model.voucherStarGreen());
    showPicture(m_picture, m_model.imageData());
    m_inNotice->setText(QString::fromStdString(m_model.depositInstructions()));
    m_outNotice->setText(QString::fromStdString(m_model.withdrawInstructions()));
}

}  // namespace kq
