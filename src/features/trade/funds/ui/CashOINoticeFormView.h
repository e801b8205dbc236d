#pragma once

#include "features/trade/funds/ui/AyersQVBNoticeFormView.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kq {

// A deposit and withdrawal notice form over its broker's rules (`Model`): what both brokers' forms do alike
// around the pages each builds. Main thread only.
template <class Model>
class CashOINoticeFormView : public AyersQVBNoticeFormView {
public:
    Model& model() { return m_model; }
    // The picture chooser's answer (also what the voucher button does after its file dialog).
    void pictureChosen(const QString& path) { m_model.choosePicture(path.toStdString()); }
    void clean() { m_model.clean(); }

    QLineEdit* INaccountTextField() const { return m_inAccount; }
    QLineEdit* INcqAmountTextField() const { return m_inAmount; }
    QComboBox* INbankNamePopUpButton() const { return m_inBank; }
    QLineEdit* INRemarkTextField() const { return m_inRemark; }
    QPushButton* INpicUploadBotton() const { return m_picture; }
    QPushButton* uploadButton() const { return m_upload; }
    QPushButton* INsubmitButton() const { return m_inSubmit; }
    QLabel* INstar2() const { return m_star2; }
    QLineEdit* OutaccountTextField() const { return m_outAccount; }
    QLineEdit* OutdrawMoneyTextField() const { return m_outAmount; }
    QLineEdit* OutaccountBalanceTextField() const { return m_balance; }
    QComboBox* OutBankAccountPopButton() const { return m_outBank; }
    QLineEdit* OutRemarkTextField() const { return m_outRemark; }
    QPushButton* OutsubmitButton() const { return m_outSubmit; }

protected:
    CashOINoticeFormView(QWidget* parent, const char* objectName, AyersQVBNoticeLink::SessionSource source,
                         AyersQVBNoticeForm::SettingsSource settings)
        : AyersQVBNoticeFormView(parent), m_model(*this, std::move(source), std::move(settings)) {
        setObjectName(objectName);
    }

    // The rest of the deposit page after its first controls, in `grid`; the withdraw page.
    virtual void buildDeposit(QGridLayout* grid) = 0;
    virtual void buildWithdraw() = 0;

    // Builds both pages, the deposit page's first controls (the focus follows their order: the account, the
    // currency, the amount and its star, the method, the bank) over the combos' keys; then the page radios
    // follow the rules, which load and fill the form. The last step of a form's constructor.
    void build(int depositSpacing, const std::vector<std::string>& currencies,
               const std::vector<std::string>& depositMethods) {
        QGridLayout* grid = makeBoxGrid(m_inBox, depositSpacing);
        m_inAccount = makeReadOnlyField(m_inBox);
        m_inCurrency = new QComboBox(m_inBox);
        fillCombo(m_inCurrency, currencies, true);
        m_inAmount = new QLineEdit(m_inBox);
        m_star1 = makeStar(m_inBox);
        m_inMethod = new QComboBox(m_inBox);
        fillCombo(m_inMethod, depositMethods, true);
        m_inBank = new QComboBox(m_inBox);
        buildDeposit(grid);
        buildWithdraw();
        connect(m_radioOut, &QRadioButton::toggled, this,
                [this](bool on) { m_model.operateTypeRadioAction(on); });
        placeBoxes(false);
        m_model.load();
        m_loaded = true;
        changed();
    }
    // What both pages show alike of the rules' state: the account, balance, amounts, remarks and stars.
    void fillSharedFields() {
        const auto& in = m_model.depositPage();
        const auto& out = m_model.withdrawPageState();
        setQuietly(m_inAccount, m_model.aeText());
        setQuietly(m_outAccount, m_model.aeText());
        setQuietly(m_balance, m_model.balanceText());
        setQuietly(m_inAmount, in.amount);
        setQuietly(m_inRemark, in.remark);
        setQuietly(m_outAmount, out.amount);
        setQuietly(m_outRemark, out.remark);
        colourStar(m_star1, in.amountStarGreen);
        colourStar(m_outStar1, out.amountStarGreen);
        colourStar(m_star2, m_model.voucherStarGreen());
    }
    // The deposit page's first five rows, over the controls build() made; `labels` are their labels' keys.
    void addDepositRows(QGridLayout* grid, const std::array<std::string_view, 5>& labels) {
        addRow(grid, 0, labels[0], m_inAccount);
        addRow(grid, 1, labels[1], m_inCurrency);
        addRow(grid, 2, labels[2], m_inAmount, m_star1);
        addRow(grid, 3, labels[3], m_inMethod);
        addRow(grid, 4, labels[4], m_inBank);
    }
    // A page's submit and reset buttons, titled by `submitKey`; returns their row.
    QWidget* makeDepositButtons(std::string_view submitKey) {
        const PageButtons buttons = makePageButtons(m_inBox, submitKey);
        m_inSubmit = buttons.submit;
        m_inReset = buttons.reset;
        return buttons.row;
    }
    QWidget* makeWithdrawButtons(std::string_view submitKey) {
        const PageButtons buttons = makePageButtons(m_outBox, submitKey);
        m_outSubmit = buttons.submit;
        m_outReset = buttons.reset;
        return buttons.row;
    }
    // The deposit page's controls that both brokers' rules answer alike; the voucher button's file dialog
    // offers the picture kinds `pictureFilter` names.
    void connectDepositActions(const char* pictureFilter) {
        connect(m_inRemark, &QLineEdit::textEdited, this,
                [this](const QString& text) { m_model.setRemark(false, text.toStdString()); });
        connect(m_inMethod, &QComboBox::activated, this,
                [this](int index) { m_model.handlePopCashTypeBtn(index); });
        connect(m_inBank, &QComboBox::activated, this,
                [this](int index) { m_model.handlePopBankBtn(index); });
        connect(m_picture, &QPushButton::clicked, this, [this, pictureFilter] {
            const QString path =
                QFileDialog::getOpenFileName(this, localized("选择凭证"), QString(), pictureFilter);
            if (!path.isEmpty()) pictureChosen(path);
        });
        connect(m_upload, &QPushButton::clicked, this, [this] { m_model.upload(); });
        connect(m_inSubmit, &QPushButton::clicked, this, [this] { m_model.INsubmitButtonAction(); });
        connect(m_inReset, &QPushButton::clicked, this, [this] { m_model.INresetButtonAction(); });
    }
    // The withdraw page's controls that both brokers' rules answer alike.
    void connectWithdrawActions() {
        connect(m_outRemark, &QLineEdit::textEdited, this,
                [this](const QString& text) { m_model.setRemark(true, text.toStdString()); });
        connect(m_outBank, &QComboBox::activated, this,
                [this](int index) { m_model.OutPopBankNameBtn(index); });
        connect(m_whole, &QPushButton::clicked, this, [this] { m_model.OutallAccountAction(); });
        connect(m_outSubmit, &QPushButton::clicked, this, [this] { m_model.OutSubmitButtonAction(); });
        connect(m_outReset, &QPushButton::clicked, this, [this] { m_model.OutResetButtonAction(); });
    }
    void showEvent(QShowEvent* event) override {
        AyersQVBNoticeFormView::showEvent(event);
        if (m_loaded) m_model.viewWillAppear();
    }

    Model m_model;
    bool m_loaded = false;
    QLineEdit* m_inAccount = nullptr;
    QComboBox* m_inCurrency = nullptr;
    QLineEdit* m_inAmount = nullptr;
    QLabel* m_star1 = nullptr;
    QComboBox* m_inMethod = nullptr;
    QComboBox* m_inBank = nullptr;
    QLineEdit* m_inRemark = nullptr;
    QPushButton* m_picture = nullptr;
    QPushButton* m_upload = nullptr;
    QLabel* m_star2 = nullptr;
    QPushButton* m_inSubmit = nullptr;
    QPushButton* m_inReset = nullptr;
    QLineEdit* m_outAccount = nullptr;
    QComboBox* m_outCurrency = nullptr;
    QLineEdit* m_balance = nullptr;
    QComboBox* m_outMethod = nullptr;
    QLineEdit* m_outAmount = nullptr;
    QLabel* m_outStar1 = nullptr;
    QComboBox* m_outBank = nullptr;
    QLineEdit* m_outRemark = nullptr;
    QPushButton* m_outSubmit = nullptr;
    QPushButton* m_outReset = nullptr;
    QPushButton* m_whole = nullptr;
};

}  // namespace kq
