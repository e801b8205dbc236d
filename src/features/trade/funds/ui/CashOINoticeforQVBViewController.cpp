/*
 * Builds the two pages of broker QVB's notice form and keeps them in step with the model. The
 * constructor's build() calls buildDeposit() and buildWithdraw(), which make the controls, lay
 * them out and connect them. From then on a user's edit goes to the model, and changed() carries
 * the model's state back into the controls. The handlers listen to textEdited and activated, which
 * Qt emits for user input only, so what changed() writes does not return to the model as a new
 * choice.
 */
#include "features/trade/funds/ui/CashOINoticeforQVBViewController.h"

#include "features/trade/funds/core/AyersQVBNoticeRules.h"
#include "ui/ImageUtils.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <string_view>

namespace kq {

namespace Rules = AyersQVBNoticeRules;

namespace {

// Plain decimal text without padding, in the order given: {8, 9, 10} becomes "8", "9", "10".
std::vector<std::string> numbers(const std::vector<int>& values) {
    std::vector<std::string> out;
    for (const int v : values)
        out.push_back(std::to_string(v));
    return out;
}

}  // namespace

CashOINoticeforQVBViewController::CashOINoticeforQVBViewController(
    QWidget* parent, AyersQVBNoticeLink::SessionSource source, AyersQVBNoticeForm::SettingsSource settings)
    : CashOINoticeFormView(parent, "CashOINoticeforQVBViewController", std::move(source),
                           std::move(settings)) {
    // Called from this constructor's body because build() calls the virtual buildDeposit() and
    // buildWithdraw(): during the base's construction they would not reach this class, and
    // m_checkId and m_when would not be initialised yet.
    build(3, Rules::qvbCurrencies(), Rules::qvbDepositMethods());
}

// Runs in the middle of build(), once the account, currency, amount, method and bank controls
// exist; addDepositRows() places those.
void CashOINoticeforQVBViewController::buildDeposit(QGridLayout* grid) {
    m_checkId = new QLineEdit(m_inBox);
    m_star3 = makeStar(m_inBox);
    auto* when = new QWidget(m_inBox);
    auto* whenRow = new QHBoxLayout(when);
    whenRow->setContentsMargins(0, 0, 0, 0);
    // The loop variable is a reference to the pointer, so each new combo lands in m_when itself.
    for (QComboBox*& combo : m_when)
        combo = new QComboBox(when);
    // Parallel to m_when: index 0 is the year and its unit, index 4 the minute. changed() relies
    // on the same order.
    constexpr std::array<std::string_view, 5> kUnits{"年", "月", "日", "时", "分"};
    for (size_t i = 0; i < m_when.size(); ++i) {
        whenRow->addWidget(m_when[i]);
        whenRow->addWidget(new QLabel(localized(kUnits[i]), when));
    }
    whenRow->addStretch();
    const VoucherRow voucher = makeVoucherRow(m_inBox);
    m_picture = voucher.picture;
    m_upload = voucher.upload;
    m_star2 = makeStar(m_inBox);
    m_inRemark = new QLineEdit(m_inBox);
    // Also sets m_inSubmit and m_inReset, which connectDepositActions() connects below.
    QWidget* buttons = makeDepositButtons(QVBCashOINoticeModel::kSubmitTitle);
    // Takes grid rows 0 to 4, so this page's own rows start at 5.
    addDepositRows(grid, {"客户号码", "币种类型", "存款金额", "存入方式", "存款账户"});
    addRow(grid, 5, "编号", m_checkId, m_star3);
    addRow(grid, 6, "存款时间", when);
    addRow(grid, 7, "存款凭证", voucher.row, m_star2);
    addRow(grid, 8, "备注", m_inRemark);
    grid->addWidget(buttons, 9, 1);
    grid->setColumnStretch(1, 1);

    // The first argument of textFieldDidChange() tells the fields apart: 0 is the deposit amount,
    // 1 the m_checkId text, 2 the withdrawal amount. The star is read after the model has taken
    // the text, so its colour belongs to the new text.
    connect(m_inAmount, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_model.textFieldDidChange(0, text.toStdString());
        colourStar(m_star1, m_model.depositPage().amountStarGreen);
    });
    connect(m_checkId, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_model.textFieldDidChange(1, text.toStdString());
        colourStar(m_star3, m_model.depositPage().checkIdStarGreen);
    });
    // The flag picks the page: false for the deposit, true for the withdrawal.
    connect(m_inCurrency, &QComboBox::activated, this,
            [this](int index) { m_model.setCurrency(false, index); });
    // Comes last, when the remark, voucher and button pointers are set; a null sender would leave
    // its control unconnected. The click handler keeps the bare filter pointer, so it has to
    // outlive the form, as a literal does.
    connectDepositActions("Images (*.png *.jpg *.jpeg *.gif *.PNG *.JPG *.JPEG *.GIF)");
}

void CashOINoticeforQVBViewController::buildWithdraw() {
    auto* grid = makeBoxGrid(m_outBox, 4);
    m_outAccount = makeReadOnlyField(m_outBox);
    m_outCurrency = new QComboBox(m_outBox);
    // The same keys in the same order as on the deposit page, so a currency index means the same
    // on both.
    fillCombo(m_outCurrency, Rules::qvbCurrencies(), true);
    m_balance = makeReadOnlyField(m_outBox);
    m_outMethod = new QComboBox(m_outBox);
    fillCombo(m_outMethod, Rules::qvbWithdrawMethods(), true);
    // The row widget holds the amount field and the whole-balance button; the row goes into the
    // grid, while the two pointers are kept for the connections.
    const AmountRow amount = makeAmountRow(m_outBox);
    m_outAmount = amount.amount;
    m_whole = amount.whole;
    m_outStar1 = makeStar(m_outBox);
    m_outBank = new QComboBox(m_outBox);
    m_outRemark = new QLineEdit(m_outBox);
    QWidget* buttons = makeWithdrawButtons(QVBCashOINoticeModel::kSubmitTitle);
    addRow(grid, 0, "客户号码", m_outAccount);
    addRow(grid, 1, "户口结余", m_balance);
    addRow(grid, 2, "币种类型", m_outCurrency);
    addRow(grid, 3, "提款方式", m_outMethod);
    addRow(grid, 4, "提款金额", amount.row, m_outStar1);
    addRow(grid, 5, "提取至账户", m_outBank);
    addRow(grid, 6, "备注", m_outRemark);
    grid->addWidget(buttons, 7, 1);
    grid->setColumnStretch(1, 1);

    connect(m_outAmount, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_model.textFieldDidChange(2, text.toStdString());
        colourStar(m_outStar1, m_model.withdrawPageState().amountStarGreen);
    });
    connect(m_outCurrency, &QComboBox::activated, this,
            [this](int index) { m_model.setCurrency(true, index); });
    connect(m_outMethod, &QComboBox::activated, this,
            [this](int index) { m_model.setWithdrawMethod(index); });
    connectWithdrawActions();
}

void CashOINoticeforQVBViewController::changed() {
    // Calls that arrive while build() is still loading the model are dropped. build() then sets
    // m_loaded and calls this once itself, so the loaded state is still shown.
    if (!m_loaded) return;
    placeBoxes(m_model.withdrawPage());
    const auto& in = m_model.depositPage();
    const auto& out = m_model.withdrawPageState();
    fillSharedFields();
    setQuietly(m_checkId, in.checkId);
    m_checkId->setEnabled(in.checkIdEnabled);
    m_inCurrency->setCurrentIndex(in.currency);
    m_inMethod->setCurrentIndex(in.method);
    m_outCurrency->setCurrentIndex(out.currency);
    m_outMethod->setCurrentIndex(out.method);
    setEntries(m_inBank, in.banks.titles, in.banks.shown);
    setEntries(m_outBank, out.banks.titles, out.banks.shown);
    // Pointers, so the five lists are not copied; both arrays follow the order of m_when.
    const std::array<const std::vector<int>*, 5> whenLists{&in.years, &in.months, &in.days, &in.hours,
                                                           &in.minutes};
    const std::array<int, 5> whenShown{in.year, in.month, in.day, in.hour, in.minute};
    for (size_t i = 0; i < m_when.size(); ++i)
        setEntries(m_when[i], numbers(*whenLists[i]), whenShown[i]);
    colourStar(m_star3, in.checkIdStarGreen);
    // The preview only is reduced; the notice carries every byte.
    const int aim = m_model.previewAimKB();
    // With an aim of 0 or less, or no picture chosen, imageData() goes to the button as it is.
    showPicture(m_picture, aim > 0 && m_model.imageData()
                               ? ImageUtils::compressImgData(m_model.imageData(), aim)
                               : m_model.imageData());
}

}  // namespace kq
