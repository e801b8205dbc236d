#include "features/trade/funds/ui/CashOINoticeforQVBViewController.h"

#include "features/trade/funds/core/AyersQVBNoticeRules.h"
#include "ui/ImageUtils.h"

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

namespace {

std::vector<std::string> numbers(const std::vector<int>& values) {
    std::vector<std::string> out;
    for (const int v : values)
        out.push_back(std::to_string(v));
    return out;
}

}  // namespace

CashOINoticeforQVBViewController::CashOINoticeforQVBViewController(
    QWidget* parent, AyersQVBNoticeLink::SessionSource source, AyersQVBNoticeForm::SettingsSource settings)
    : AyersQVBNoticeFormView(parent), m_model(*this, std::move(source), std::move(settings)) {
    setObjectName("CashOINoticeforQVBViewController");
    buildDeposit();
    buildWithdraw();
    connect(m_radioOut, &QRadioButton::toggled, this,
            [this](bool on) { m_model.operateTypeRadioAction(on); });
    placeBoxes(false);
    m_model.load();
    m_loaded = true;
    changed();
}

void CashOINoticeforQVBViewController::buildDeposit() {
    auto* grid = new QGridLayout(m_inBox);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(3);
    m_inAccount = makeReadOnlyField(m_inBox);
    m_inCurrency = new QComboBox(m_inBox);
    fillCombo(m_inCurrency, Rules::qvbCurrencies(), true);
    m_inAmount = new QLineEdit(m_inBox);
    m_star1 = makeStar(m_inBox);
    m_inMethod = new QComboBox(m_inBox);
    fillCombo(m_inMethod, Rules::qvbDepositMethods(), true);
    m_inBank = new QComboBox(m_inBox);
    m_checkId = new QLineEdit(m_inBox);
    m_star3 = makeStar(m_inBox);
    auto* when = new QWidget(m_inBox);
    auto* whenRow = new QHBoxLayout(when);
    whenRow->setContentsMargins(0, 0, 0, 0);
    m_year = new QComboBox(when);
    m_month = new QComboBox(when);
    m_day = new QComboBox(when);
    m_hour = new QComboBox(when);
    m_minute = new QComboBox(when);
    for (auto [combo, unit] :
         {std::pair{m_year, "年"}, {m_month, "月"}, {m_day, "日"}, {m_hour, "时"}, {m_minute, "分"}}) {
        whenRow->addWidget(combo);
        whenRow->addWidget(new QLabel(localized(unit), when));
    }
    whenRow->addStretch();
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
    m_inRemark = new QLineEdit(m_inBox);
    auto* buttons = new QWidget(m_inBox);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    m_inSubmit = makeSubmit(buttons, QVBCashOINoticeModel::kSubmitTitle);
    m_inReset = new QPushButton(localized("重置"), buttons);
    buttonRow->addWidget(m_inSubmit);
    buttonRow->addWidget(m_inReset);
    buttonRow->addStretch();
    addRow(grid, 0, "客户号码", m_inAccount);
    addRow(grid, 1, "币种类型", m_inCurrency);
    addRow(grid, 2, "存款金额", m_inAmount, m_star1);
    addRow(grid, 3, "存入方式", m_inMethod);
    addRow(grid, 4, "存款账户", m_inBank);
    addRow(grid, 5, "编号", m_checkId, m_star3);
    addRow(grid, 6, "存款时间", when);
    addRow(grid, 7, "存款凭证", voucher, m_star2);
    addRow(grid, 8, "备注", m_inRemark);
    grid->addWidget(buttons, 9, 1);
    grid->setColumnStretch(1, 1);

    connect(m_inAmount, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_model.textFieldDidChange(0, text.toStdString());
        colourStar(m_star1, m_model.depositPage().amountStarGreen);
    });
    connect(m_checkId, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_model.textFieldDidChange(1, text.toStdString());
        colourStar(m_star3, m_model.depositPage().checkIdStarGreen);
    });
    connect(m_inRemark, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_model.setRemark(false, text.toStdString()); });
    connect(m_inCurrency, &QComboBox::activated, this,
            [this](int index) { m_model.setCurrency(false, index); });
    connect(m_inMethod, &QComboBox::activated, this,
            [this](int index) { m_model.handlePopCashTypeBtn(index); });
    connect(m_inBank, &QComboBox::activated, this, [this](int index) { m_model.handlePopBankBtn(index); });
    connect(m_picture, &QPushButton::clicked, this, [this] { choosePicture(); });
    connect(m_upload, &QPushButton::clicked, this, [this] { m_model.upload(); });
    connect(m_inSubmit, &QPushButton::clicked, this, [this] { m_model.INsubmitButtonAction(); });
    connect(m_inReset, &QPushButton::clicked, this, [this] { m_model.INresetButtonAction(); });
}

void CashOINoticeforQVBViewController::buildWithdraw() {
    auto* grid = new QGridLayout(m_outBox);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    m_outAccount = makeReadOnlyField(m_outBox);
    m_outCurrency = new QComboBox(m_outBox);
    fillCombo(m_outCurrency, Rules::qvbCurrencies(), true);
    m_balance = makeReadOnlyField(m_outBox);
    m_outMethod = new QComboBox(m_outBox);
    fillCombo(m_outMethod, Rules::qvbWithdrawMethods(), true);
    auto* amountRow = new QWidget(m_outBox);
    auto* amountLayout = new QHBoxLayout(amountRow);
    amountLayout->setContentsMargins(0, 0, 0, 0);
    m_outAmount = new QLineEdit(amountRow);
    m_whole = new QPushButton(localized("全部"), amountRow);
    amountLayout->addWidget(m_outAmount);
    amountLayout->addWidget(m_whole);
    m_outStar1 = makeStar(m_outBox);
    m_outBank = new QComboBox(m_outBox);
    m_outRemark = new QLineEdit(m_outBox);
    auto* buttons = new QWidget(m_outBox);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    m_outSubmit = makeSubmit(buttons, QVBCashOINoticeModel::kSubmitTitle);
    m_outReset = new QPushButton(localized("重置"), buttons);
    buttonRow->addWidget(m_outSubmit);
    buttonRow->addWidget(m_outReset);
    buttonRow->addStretch();
    addRow(grid, 0, "客户号码", m_outAccount);
    addRow(grid, 1, "户口结余", m_balance);
    addRow(grid, 2, "币种类型", m_outCurrency);
    addRow(grid, 3, "提款方式", m_outMethod);
    addRow(grid, 4, "提款金额", amountRow, m_outStar1);
    addRow(grid, 5, "提取至账户", m_outBank);
    addRow(grid, 6, "备注", m_outRemark);
    grid->addWidget(buttons, 7, 1);
    grid->setColumnStretch(1, 1);

    connect(m_outAmount, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_model.textFieldDidChange(2, text.toStdString());
        colourStar(m_outStar1, m_model.withdrawPageState().amountStarGreen);
    });
    connect(m_outRemark, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_model.setRemark(true, text.toStdString()); });
    connect(m_outCurrency, &QComboBox::activated, this,
            [this](int index) { m_model.setCurrency(true, index); });
    connect(m_outMethod, &QComboBox::activated, this,
            [this](int index) { m_model.setWithdrawMethod(index); });
    connect(m_outBank, &QComboBox::activated, this, [this](int index) { m_model.OutPopBankNameBtn(index); });
    connect(m_whole, &QPushButton::clicked, this, [this] { m_model.OutallAccountAction(); });
    connect(m_outSubmit, &QPushButton::clicked, this, [this] { m_model.OutSubmitButtonAction(); });
    connect(m_outReset, &QPushButton::clicked, this, [this] { m_model.OutResetButtonAction(); });
}

void CashOINoticeforQVBViewController::showEvent(QShowEvent* event) {
    AyersQVBNoticeFormView::showEvent(event);
    if (m_loaded) m_model.viewWillAppear();
}

void CashOINoticeforQVBViewController::choosePicture() {
    const QString path = QFileDialog::getOpenFileName(
        this, localized("选择凭证"), QString(), "Images (*.png *.jpg *.jpeg *.gif *.PNG *.JPG *.JPEG *.GIF)");
    if (!path.isEmpty()) pictureChosen(path);
}

void CashOINoticeforQVBViewController::pictureChosen(const QString& path) {
    m_model.choosePicture(path.toStdString());
}

void CashOINoticeforQVBViewController::changed() {
    if (!m_loaded) return;
    placeBoxes(m_model.withdrawPage());
    const auto& in = m_model.depositPage();
    const auto& out = m_model.withdrawPageState();
    setQuietly(m_inAccount, m_model.aeText());
    setQuietly(m_outAccount, m_model.aeText());
    setQuietly(m_balance, m_model.balanceText());
    setQuietly(m_inAmount, in.amount);
    setQuietly(m_checkId, in.checkId);
    m_checkId->setEnabled(in.checkIdEnabled);
    setQuietly(m_inRemark, in.remark);
    setQuietly(m_outAmount, out.amount);
    setQuietly(m_outRemark, out.remark);
    m_inCurrency->setCurrentIndex(in.currency);
    m_inMethod->setCurrentIndex(in.method);
    m_outCurrency->setCurrentIndex(out.currency);
    m_outMethod->setCurrentIndex(out.method);
    setEntries(m_inBank, in.banks.titles, in.banks.shown);
    setEntries(m_outBank, out.banks.titles, out.banks.shown);
    setEntries(m_year, numbers(in.years), in.year);
    setEntries(m_month, numbers(in.months), in.month);
    setEntries(m_day, numbers(in.days), in.day);
    setEntries(m_hour, numbers(in.hours), in.hour);
    setEntries(m_minute, numbers(in.minutes), in.minute);
    colourStar(m_star1, in.amountStarGreen);
    colourStar(m_star3, in.checkIdStarGreen);
    colourStar(m_outStar1, out.amountStarGreen);
    colourStar(m_star2, m_model.voucherStarGreen());
    // The preview only is reduced; the notice carries every byte.
    const int aim = m_model.previewAimKB();
    showPicture(m_picture, aim > 0 && m_model.imageData()
                               ? ImageUtils::compressImgData(m_model.imageData(), aim)
                               : m_model.imageData());
}

}  // namespace kq
