/*
 * Collects a deposit or withdrawal, checks it and sends it over the trade link. Showing the form
 * rebuilds the currencies from the cash records and asks for the bank accounts of the chosen side;
 * the rows are stored per side, then filtered by currency into the list that the bank pop-up
 * mirrors by index. A change of side or currency repeats that filtering through
 * resetOperateTypeState(). Submitting packs the controls into a TransferForm for FundsRequests to
 * judge and disables the button until enableSubmit() is called by a matching reply, the watchdog,
 * a change of broker or clean().
 */
#include "features/trade/funds/ui/KQBankTransferViewController.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/funds/core/FundsRules.h"
#include "features/trade/funds/core/FundsSession.h"
#include "features/trade/funds/core/VoucherPicture.h"
#include "features/trade/funds/ui/FundsBankAccounts.h"
#include "features/trade/funds/ui/FundsMessages.h"
#include "features/trade/funds/ui/FundsTwoHalvesGrid.h"
#include "features/trade/funds/ui/FundsWidgets.h"
#include "features/trade/funds/ui/VoucherPictureFile.h"
#include "foundation/Tools.h"
#include "platform/MarketClock.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeProxy.h"
#include "trade/link/TradeUserData.h"
#include "trade/messages/KQBankAccount.h"
#include "trade/messages/KQBankTransferReq.h"
#include "trade/messages/KQBankTransferRes.h"
#include "trade/messages/KQQueryBankAccountReq.h"
#include "trade/messages/KQQueryBankAccountRes.h"
#include "trade/messages/ResQueryCash.h"
#include "trade/messages/TradeStuctData.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSTradePopUpButton.h"
#include "ui/controls/XQButton.h"

namespace kq {

using Way = FundsRequests::Way;

namespace {

// Tight enough that the form fits the trading window's pane at 1280 x 800 in both languages.
constexpr int kSideMargin = 16;
constexpr int kTopMargin = 12;
constexpr int kRowSpacing = 5;
constexpr int kButtonWidth = 80;

}  // namespace

KQBankTransferViewController::KQBankTransferViewController(FundsSession& session, QWidget* parent)
    : QWidget(parent), m_session(session) {
    FundsWidgets::paintBackground(this);
    // Has no parent yet: QScrollArea::setWidget() takes ownership of it further down.
    auto* body = new QWidget;
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(kSideMargin, kTopMargin, kSideMargin, kButtonsBottomMargin);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(kRowSpacing);
    m_halves = std::make_unique<FundsTwoHalvesGrid>(grid);
    FundsTwoHalvesGrid& halves = *m_halves;
    int row = 0;
    // Columns 0 to 2 hold the caption, field and mark of the left half, 4 to 6 those of the right;
    // 3 is the gap and 7 the slack at the edge. `row` is captured by reference, so a control lands
    // on the row reached at the time of the call, and the code between calls moves it on.
    const auto left = [&](std::string_view key, QWidget* field, QLabel* mark = nullptr) {
        halves.add(FundsWidgets::caption(key, body), row, 0);
        halves.add(field, row, 1);
        if (mark) halves.add(mark, row, 2);
    };
    const auto right = [&](std::string_view key, QWidget* field, QLabel* mark = nullptr) {
        halves.add(FundsWidgets::caption(key, body), row, 4);
        halves.add(field, row, 5);
        if (mark) halves.add(mark, row, 6);
    };
    // A row of radios has no mark: it may run into the gap between the halves, as English ones do.
    const auto radios = [&](std::string_view key, QWidget* choices) {
        halves.add(FundsWidgets::caption(key, body), row, 0);
        halves.add(choices, row, 1, 1, 3);
    };
    m_currency = new QComboBox(body);
    // activated fires on the user's choice and not on setCurrentIndex() or clear(), so refilling
    // the pop-ups from code does not re-enter these handlers.
    QObject::connect(m_currency, qOverload<int>(&QComboBox::activated), this,
                     [this](int) { currencyTypeChanged(); });
    left("币种", m_currency);
    // The note wraps rather than widen the form past its pane.
    QLabel* note = FundsWidgets::caption("港币存入/提取仅限已登记之银行账户", body);
    note->setWordWrap(true);
    halves.add(note, row++, 4, 1, 3);

    auto* operation = new QWidget(body);
    auto* operationRow = new QHBoxLayout(operation);
    operationRow->setContentsMargins(0, 0, 0, 0);
    m_depositRadio = FundsWidgets::radio("存入", operation);
    m_withdrawRadio = FundsWidgets::radio("提取", operation);
    operationRow->addWidget(m_depositRadio);
    operationRow->addWidget(m_withdrawRadio);
    // Each set of radios has its own group, so choosing a side leaves the way alone. The handlers
    // hang on clicked, which setChecked() does not emit, so they may check the radios themselves.
    auto* operations = new QButtonGroup(this);
    operations->addButton(m_depositRadio);
    operations->addButton(m_withdrawRadio);
    QObject::connect(m_depositRadio, &QRadioButton::clicked, this, [this] { operateTypeRadioAction(true); });
    QObject::connect(m_withdrawRadio, &QRadioButton::clicked, this,
                     [this] { operateTypeRadioAction(false); });
    radios("操作", operation);
    m_available = FundsWidgets::field(body);
    right("可取金额", m_available);
    ++row;

    m_bank = new QComboBox(body);
    QObject::connect(m_bank, qOverload<int>(&QComboBox::activated), this,
                     [this](int) { bankAccountChanged(); });
    // The pop-up keeps the fields' width, narrower than a long English bank name and number: its tooltip
    // holds the whole title, as its open list does.
    QObject::connect(m_bank, &QComboBox::currentTextChanged, m_bank, &QComboBox::setToolTip);
    left("银行账户", m_bank, FundsWidgets::requiredMark(body));
    m_accountNumber = FundsWidgets::field(body);
    m_keySymbolAccount = FundsWidgets::requiredMark(body);
    right("银行账号", m_accountNumber, m_keySymbolAccount);
    ++row;

    auto* ways = new QWidget(body);
    auto* waysRow = new QHBoxLayout(ways);
    waysRow->setContentsMargins(0, 0, 0, 0);
    m_cashRadio = FundsWidgets::radio("现金", ways);
    m_checkRadio = FundsWidgets::radio("支票", ways);
    m_transferRadio = FundsWidgets::radio("转账", ways);
    auto* wayGroup = new QButtonGroup(this);
    for (auto* radio : {m_cashRadio, m_checkRadio, m_transferRadio}) {
        waysRow->addWidget(radio);
        wayGroup->addButton(radio);
    }
    QObject::connect(m_cashRadio, &QRadioButton::clicked, this, [this] { cqTypeRadioAction(Way::Cash); });
    QObject::connect(m_checkRadio, &QRadioButton::clicked, this, [this] { cqTypeRadioAction(Way::Cheque); });
    QObject::connect(m_transferRadio, &QRadioButton::clicked, this,
                     [this] { cqTypeRadioAction(Way::Transfer); });
    radios("方式", ways);
    m_cnName = FundsWidgets::field(body);
    right("中文姓名", m_cnName);
    ++row;

    m_amount = FundsWidgets::field(body);
    left("金额", m_amount, FundsWidgets::requiredMark(body));
    m_enName = FundsWidgets::field(body);
    right("英文姓名", m_enName, FundsWidgets::requiredMark(body));
    ++row;

    m_cheque = FundsWidgets::field(body);
    m_keySymbolCheck = FundsWidgets::requiredMark(body);
    left("支票号码", m_cheque, m_keySymbolCheck);
    m_payee = FundsWidgets::field(body);
    m_keySymbolPayee = FundsWidgets::requiredMark(body);
    right("支票收款人", m_payee, m_keySymbolPayee);
    ++row;

    m_checkDate = new NSTradePopUpButton(body);
    m_checkDate->setBackgroundColor(ThemeColors::colorWithName("specialty-searchStock"));
    m_checkDate->setButtonTitle(QString::fromStdString(FundsRules::fieldText(MarketClock::now())));
    m_checkDate->setArrowAction([this] { setBeginDate(); });
    m_checkDate->setFixedSize(100, FundsWidgets::kFieldHeight);
    left("支票日期", m_checkDate);
    m_imageButton = FundsWidgets::pictureButton(body);
    QObject::connect(m_imageButton, &QPushButton::clicked, this, [this] {
        if (const auto path =
                VoucherPictureFile::pick(this, {QStringLiteral("png"), QStringLiteral("jpg")})) {
            takePicture(*path);
        }
    });
    m_keySymbolImage = FundsWidgets::requiredMark(body);
    // The voucher takes the right half of the last two rows, its size hint under its caption, so that the
    // form is no taller than the trading window's pane; its mark at its side, since in the marks' column the
    // picture would widen the form past the pane.
    auto* voucher = new QWidget(body);
    auto* voucherRow = new QHBoxLayout(voucher);
    voucherRow->setContentsMargins(0, 0, 0, 0);
    voucherRow->setSpacing(4);
    voucherRow->addWidget(m_imageButton, 0, Qt::AlignTop);
    voucherRow->addWidget(m_keySymbolImage, 0, Qt::AlignTop);
    voucherRow->addStretch(1);
    halves.add(FundsWidgets::caption("凭证图片", body), row, 4);
    // The voucher spans rows 6 and 7. Moving on by one here puts the remark and the size tip on
    // row 7, beside its lower part, and the buttons on row 8.
    halves.add(voucher, row++, 5, 2, 2);
    m_remark = FundsWidgets::field(body);
    left("备注", m_remark);
    m_imageSizeTips = new QLabel(body);
    m_imageSizeTips->setWordWrap(true);
    m_imageSizeTips->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // As wide as the captions over it: its own width would push the right half aside.
    m_imageSizeTips->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_imageSizeTips->setStyleSheet(
        QStringLiteral("color: %1;").arg(ThemeColors::colorWithName("g-red").name()));
    halves.add(m_imageSizeTips, row++, 4);

    TextAttributes title{std::nullopt, ThemeColors::colorWithName("g-appColor")};
    // release() gives up the smart pointer's hold on the button; setParent() right after hands it
    // to `body`, which then deletes it. The submit button below is treated the same way.
    m_reset = XQButton::highlightButtonWithTitle(
                  FundsMessages::text("重置"),
                  ThemeColors::colorWithName("specialty-controlPopUpButtonNormal"), title)
                  .release();
    m_reset->setParent(body);
    m_reset->setFixedSize(kButtonWidth, FundsWidgets::kFieldHeight);
    m_reset->addTarget([this] { initialState(); });
    m_submit = XQButton::highlightButtonWithTitle(FundsMessages::text("提交"),
                                                  ThemeColors::colorWithName("g-blue"), title)
                   .release();
    m_submit->setParent(body);
    m_submit->setFixedSize(kButtonWidth, FundsWidgets::kFieldHeight);
    m_submit->addTarget([this] { submitButtonAction(); });
    halves.add(m_reset, row, 1, 1, 1, Qt::AlignRight | Qt::AlignBottom);
    halves.add(m_submit, row, 4, 1, 2, Qt::AlignLeft | Qt::AlignBottom);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(7, 2);
    m_body = body;
    // Comes after the last control is added and m_body is set: it reads the layout through m_body
    // and measures the form's width with both halves filled.
    arrangeHalves(false);

    // A pane lower or narrower than the form scrolls it rather than lay its controls over one another.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    body->setAutoFillBackground(false);  // setWidget turned it on: the form's own background shows
    scroll->viewport()->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scroll);

    m_watchdog = new QTimer(this);
    m_watchdog->setSingleShot(true);
    m_watchdog->setInterval(kSubmitWatchdogMs);
    QObject::connect(m_watchdog, &QTimer::timeout, this, [this] { enableSubmit(); });
    // These are the fields of focusNext()'s cycle; the filter lets eventFilter() take their Tab
    // key.
    for (QLineEdit* field : {m_amount, m_cheque, m_remark, m_cnName, m_enName, m_payee}) {
        field->installEventFilter(this);
    }
    // initialState() selects index 0, so the blank item has to exist first. It also writes to the
    // controls made above, which is why it closes the constructor.
    m_currency->addItem(QString());
    initialState();
}

// Defined here because the header only declares FundsTwoHalvesGrid, and unique_ptr needs the
// complete type to delete it.
KQBankTransferViewController::~KQBankTransferViewController() = default;

// Lays the form out with its halves side by side or stacked, then gives the spare height to a row
// that depends on the screen. `buttons` is the row the buttons ended up on, which differs from the
// row they were added at once the halves are stacked.
void KQBankTransferViewController::arrangeHalves(bool stacked) {
    auto* grid = static_cast<QGridLayout*>(m_body->layout());
    const int buttons = m_halves->arrange(stacked);
    // Stacked, the form keeps half its side margins: English radios' row is the widest of one half.
    const int side = stacked ? kSideMargin / 2 : kSideMargin;
    grid->setContentsMargins(side, kTopMargin, side, kButtonsBottomMargin);
    // The row's minimum is the field height + 18 - 5. The buttons sit at its bottom, so they start
    // 13 below its top, and the row spacing of 5 above makes up the 18 of kButtonsBelowTips. The
    // stretch goes to the next row, since a taller button row would push them down.
    if (Tools::screenSizeMode() > 2) {
        // On a wide screen the buttons follow the size hint and the room is left below them.
        grid->setRowMinimumHeight(buttons, FundsWidgets::kFieldHeight + kButtonsBelowTips - kRowSpacing);
        grid->setRowStretch(buttons + 1, 1);
    } else {
        grid->setRowStretch(buttons, 1);
    }
    // Measured only side by side: the width of the stacked form is no guide to when both halves
    // fit again. activate() redoes the layout first, so that minimumSize() counts the arrangement
    // just made.
    if (!stacked) {
        grid->activate();
        m_sideBySideWidth = grid->minimumSize().width();
    }
}

void KQBankTransferViewController::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A pane narrower than the halves side by side stacks them rather than scroll one out of sight.
    const bool stacked = width() < m_sideBySideWidth;
    // Rearranges only when the answer changes, not on each step of a drag. With a side-by-side
    // width of 700, for example, 699 stacks the halves and 700 puts them back.
    if (stacked != m_halves->isStacked()) arrangeHalves(stacked);
}

void KQBankTransferViewController::setSelection(TradeWindowSelection* selection) {
    // The flag that comes with the notice is ignored: the form empties either way. A null
    // selection replaces both tokens with empty ones.
    m_cleanToken = selection ? selection->observeClean([this](bool) { clean(); }) : ObserverToken();
    // A reply for the broker left behind never comes back to this form: the button must not wait for it.
    m_brokerToken = selection ? selection->observe([this] { enableSubmit(); }) : ObserverToken();
}

bool KQBankTransferViewController::isDeposit() const {
    return m_depositRadio->isChecked();
}

Way KQBankTransferViewController::way() const {
    // Transfer is the answer whenever neither of the other two is checked, so there is no "no way
    // chosen" result.
    return m_checkRadio->isChecked() ? Way::Cheque : m_cashRadio->isChecked() ? Way::Cash : Way::Transfer;
}

// Turns the shown currency name back into its code, the reverse of what setCurrencyType() did to
// fill the pop-up. The blank first item gives an empty code.
std::string KQBankTransferViewController::currencyCode() const {
    const QString title = m_currency->currentText();
    return title.isEmpty() ? std::string() : TraderTools::getNameToCurrencytype(title.toStdString());
}

// Pop-up index and list index match because updateBankAccountWithArray() clears the pop-up, blank
// item included, and adds one item per row of the list. Before the accounts arrive the blank item
// has index 0 but the list is empty, so the result is null.
std::shared_ptr<KQBankAccount> KQBankTransferViewController::selectedAccount() const {
    const auto& list = isDeposit() ? m_currentDepositBankList : m_currentWithdrawBankList;
    const int index = m_bank->currentIndex();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

void KQBankTransferViewController::enableSubmit() {
    m_watchdog->stop();
    // -1 stands for no submission waiting. A late reply then matches nothing and cannot free the
    // button while a newer submission is under way.
    m_pendingTransfer = -1;
    m_submit->setEnabled(true);
}

void KQBankTransferViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, such as a window restored from the dock or
    // taskbar. Skipping it keeps the currency and account the user had chosen.
    if (!event->spontaneous()) {
        viewWillAppear();
    }
}

void KQBankTransferViewController::viewWillAppear() {
    // The currencies come first: account rows are filtered by the currency shown when they arrive.
    setCurrencyType();
    requestFromServer();
}

void KQBankTransferViewController::initialState() {
    m_available->setEnabled(false);
    m_accountNumber->setEnabled(false);
    // The blank currency and the deposit radio are set before resetOperateTypeState(), which reads
    // both to choose and filter the accounts.
    m_currency->setCurrentIndex(0);
    m_depositRadio->setChecked(true);
    resetOperateTypeState();
    m_checkRadio->setChecked(true);
    // Also empties the cheque number and the payee, so the loop below leaves them out.
    cqTypeRadioAction(Way::Cheque);
    for (QLineEdit* field : {m_amount, m_remark, m_cnName, m_enName}) {
        field->clear();
    }
    m_imageSizeTips->setText(FundsMessages::text("原图片大小不得超出15M"));
    FundsWidgets::showPlaceholder(m_imageButton);
    // Dropped together with the preview: submitButtonAction() sends these bytes, whatever the
    // button shows.
    m_imageData.clear();
}

// Refits the form to the side and currency now chosen. The voucher picture and the account mark
// belong to deposits. The bank pop-up goes back to one blank item and is refilled from the stored
// accounts if that side's list has arrived; no request is sent from here.
void KQBankTransferViewController::resetOperateTypeState() {
    const bool deposit = isDeposit();
    m_imageButton->setEnabled(deposit);
    m_keySymbolImage->setVisible(deposit);
    m_keySymbolAccount->setVisible(deposit);
    m_bank->clear();
    m_bank->addItem(QString());
    m_bank->setCurrentIndex(0);
    m_accountNumber->clear();
    const auto& full = deposit ? m_depositBankList : m_withdrawBankList;
    if (full) {
        updateBankAccountWithArray(*full, deposit);
    }
    // With this broker, transfer is offered for deposits alone. Hiding a radio does not uncheck
    // it, so way() would still answer Transfer on a withdrawal; the choice moves to cheque
    // instead.
    if (m_session.currTradeOrg() == TradeLowerTabs::kBankTransferOwnTitleOrg) {
        m_transferRadio->setVisible(deposit);
        if (m_transferRadio->isChecked()) {
            m_checkRadio->setChecked(true);
            cqTypeRadioAction(Way::Cheque);
        }
    }
}

void KQBankTransferViewController::operateTypeRadioAction(bool deposit) {
    (deposit ? m_depositRadio : m_withdrawRadio)->setChecked(true);
    resetOperateTypeState();
    // Tests whether a list was stored, not whether it has rows: a side with an empty list counts
    // as loaded and is not asked for again.
    if (!(deposit ? m_depositBankList : m_withdrawBankList)) {
        requestFromServer();
    }
}

// Checks the chosen radio and opens the cheque number, date and payee for a cheque alone. Number
// and payee are cleared even when cheque is chosen again, so a value typed for one way does not go
// out with another.
void KQBankTransferViewController::cqTypeRadioAction(Way chosen) {
    const bool cheque = chosen == Way::Cheque;
    (chosen == Way::Cheque ? m_checkRadio
     : chosen == Way::Cash ? m_cashRadio
                           : m_transferRadio)
        ->setChecked(true);
    m_cheque->setEnabled(cheque);
    m_cheque->clear();
    m_checkDate->setEnabled(cheque);
    m_payee->setEnabled(cheque);
    m_payee->clear();
    m_keySymbolCheck->setVisible(cheque);
    m_keySymbolPayee->setVisible(cheque);
}

void KQBankTransferViewController::currencyTypeChanged() {
    resetOperateTypeState();
}

// Rebuilds the pop-up from the broker's cash records and leaves the blank item selected. Without a
// link, or before a cash query has been answered, the blank item is the sole entry.
void KQBankTransferViewController::setCurrencyType() {
    m_currency->clear();
    m_currency->addItem(QString());
    m_currency->setCurrentIndex(0);
    const std::string org = m_session.currTradeOrg();
    const auto link = m_session.link(org);
    if (!link) {
        return;
    }
    if (const auto cash = link->tradeuserdata().querycashObj(); cash && cash->records()) {
        for (const auto& record : *cash->records()) {
            m_currency->addItem(QString::fromStdString(
                TraderTools::getDefineToCurrencyName(record->ccy_code().value_or(""))));
        }
    }
}

void KQBankTransferViewController::requestFromServer() {
    FundsSession::Ready ready;
    if (!m_session.ready(ready)) {
        return;
    }
    // "1" asks for deposit accounts and "2" for withdrawal accounts. The rows are stored under the
    // side handed to the callback rather than the one checked when they arrive.
    requestBankAccounts(
        this, m_session, ready, isDeposit() ? "1" : "2", "",
        [this](const BankRows& rows, bool deposit) { updateBankAccountWithArray(rows, deposit); },
        [this] {
            if (onBankReply) onBankReply();
        });
}

void KQBankTransferViewController::updateBankAccountWithArray(
    const std::vector<std::shared_ptr<KQBankAccount>>& list, bool deposit) {
    (deposit ? m_depositBankList : m_withdrawBankList) = list;
    auto& current = deposit ? m_currentDepositBankList : m_currentWithdrawBankList;
    current.clear();
    const std::string code = currencyCode();
    for (const auto& row : list) {
        if (row && row->ccy() == code) {
            current.push_back(row);
        }
    }
    m_bank->clear();
    for (const auto& row : current) {
        if (!row->bank_name() || row->bank_name()->empty()) {
            // Written into the shared account object, so the name is present for the title built
            // next and stays filled on later passes.
            row->setBank_name(FundsMessages::text("未知").toStdString());
        }
        m_bank->addItem(QString::fromStdString(*row->bank_name() + " " + row->bank_account().value_or("")));
    }
    m_accountNumber->clear();
    m_available->clear();
    // Adding the first item to an empty pop-up selects it, so index 0 is current if the currency
    // has accounts and -1 if it has none. With -1 both fields stay empty.
    const int index = m_bank->currentIndex();
    if (index >= 0 && index < static_cast<int>(current.size())) {
        m_accountNumber->setText(
            QString::fromStdString(current[static_cast<size_t>(index)]->bank_account().value_or("--")));
        m_available->setText(
            QString::fromStdString(current[static_cast<size_t>(index)]->cash_limit().value_or("--")));
    }
    const auto link = m_session.link(m_session.currTradeOrg());
    // A withdrawal is bounded by the cash held, so the balance in the chosen currency replaces the
    // account's cash_limit set above. It reads "--" when the cash records have no balance for that
    // currency; without a link the cash_limit stays.
    if (m_withdrawRadio->isChecked() && link) {
        std::string balance = "--";
        if (const auto cash = link->tradeuserdata().querycashObj()) {
            const auto it = cash->currenyMap().find(code);
            if (it != cash->currenyMap().end() && it->second && it->second->balance()) {
                balance = *it->second->balance();
            }
        }
        m_available->setText(QString::fromStdString(balance));
    }
}

void KQBankTransferViewController::bankAccountChanged() {
    if (const auto row = selectedAccount()) {
        m_accountNumber->setText(QString::fromStdString(row->bank_account().value_or("")));
    }
}

void KQBankTransferViewController::takePicture(const QString& path) {
    QString message;
    const auto picture = VoucherPictureFile::read(path, VoucherPicture::Form::Transfer, &message);
    // A file that cannot be used leaves the earlier picture, its bytes and its size on the form.
    if (!picture) {
        FundsMessages(m_session).alert(message);
        return;
    }
    m_imageData = picture->prepared;
    // The size is that of the prepared bytes to be sent, not of the file: 1536 bytes read as 1.50
    // KiB in English. It takes the place of the limit's text until initialState() puts that back.
    m_imageSizeTips->setText(QLocale().formattedDataSize(static_cast<qint64>(m_imageData.size())));
    FundsWidgets::showPicture(m_imageButton, picture->preview);
}

void KQBankTransferViewController::submitButtonAction() {
    FundsRequests::TransferForm form;
    form.deposit = isDeposit();
    form.way = way();
    form.currencyCode = currencyCode();
    form.amount = m_amount->text().toStdString();
    form.remark = m_remark->text().toStdString();
    form.chequeNo = m_cheque->text().toStdString();
    form.payee = m_payee->text().toStdString();
    form.chequeDateField = m_checkDate->title().toStdString();
    form.cnName = m_cnName->text().toStdString();
    form.enName = m_enName->text().toStdString();
    form.accountNumber = m_accountNumber->text().toStdString();
    form.available = m_available->text().toStdString();
    form.account = selectedAccount();
    form.picture = m_imageData;
    // Names the picture by the hash of its bytes, cut to at most nine digits: a hash of
    // 12345678901 gives 345678901.png. The same picture gets the same name within one run of the
    // program. A name is made even when no picture was chosen.
    form.pictureName =
        std::to_string(std::hash<std::string_view>{}(std::string_view(
                           reinterpret_cast<const char*>(m_imageData.data()), m_imageData.size())) %
                       1000000000) +
        ".png";
    if (const auto problem = FundsRequests::transferProblem(form)) {
        // An amount over the available sum brings the focus back to the amount field; the other
        // problems are shown as an error over the form.
        if (*problem == FundsRequests::kTransferOverAvailable) {
            FundsMessages(m_session).alert(FundsMessages::text(*problem));
            m_amount->setFocus();
        } else {
            FundsMessages(m_session).error(FundsMessages::text(*problem), this);
        }
        return;
    }
    FundsSession::Ready ready;
    if (!m_session.ready(ready)) {
        return;
    }
    auto request = FundsRequests::bankTransfer(ready, form);
    // Measures the whole serialized request, since the picture shares the frame with the other
    // fields. Both this check and the one before it return while the button is still enabled, so
    // the user can correct the form and submit again.
    if (!VoucherPicture::fitsTradeFrame(request->toData().size())) {
        FundsMessages(m_session).error(FundsMessages::text(VoucherPicture::kTooLargeToSend), this);
        return;
    }
    // The button, the awaited number and the watchdog are set before the request goes out, so a
    // reply that came back during the call would already find them in place.
    m_submit->setEnabled(false);
    m_pendingTransfer = request->msgnum();
    m_watchdog->start();
    // The form may be closed before the reply comes; the QPointer is then null. The session is
    // captured on its own so that messages do not depend on the form, and it must outlive the
    // request.
    QPointer<KQBankTransferViewController> self(this);
    ready.link->requestBankTransfer(request, [self, session = &m_session,
                                              request](std::shared_ptr<KQBankTransferRes> reply) {
        // A reply dropped here does not free the button. After a change of broker the observer set
        // in setSelection() does that, and for a null reply the watchdog.
        if (!self || !reply ||
            !FundsRequests::sameBroker(request->currcompany(), self->m_session.currTradeOrg())) {
            return;
        }
        // Suppose request 41 outlasts the watchdog and the user submits 42: a late reply to 41
        // does not match, and the button keeps waiting for 42.
        if (self->m_pendingTransfer == request->msgnum()) {
            self->enableSubmit();
        }
        if (reply->timeout()) {
            FundsMessages(*session).error(FundsMessages::text("请求超时，请稍后再试！"), self);
        }
        if (FundsRequests::accepts(request->msgnum(), *reply)) {
            // A result of 1 is success and empties the form. Other results keep the entries for
            // another try and show the server's text, or a general one if it is empty. The form
            // can go away while a message is open, hence the new tests of `self` after it.
            if (reply->result() == 1) {
                FundsMessages(*session).alert(FundsMessages::text("BankTransferSuccesstips"));
                if (self) self->initialState();
            } else {
                const std::string text = reply->err_msg().value_or("");
                FundsMessages(*session).error(
                    text.empty() ? FundsMessages::text("提交失败！") : QString::fromStdString(text), self);
            }
        }
        if (self && self->onTransferReply) self->onTransferReply();
    });
}

void KQBankTransferViewController::clean() {
    // Runs first because it refills the bank pop-up from the stored lists; the lists and pop-ups
    // are emptied after it. With the lists reset, the next change of side asks the server again,
    // whereas the reset button, which calls initialState() alone, keeps them.
    initialState();
    m_depositBankList.reset();
    m_withdrawBankList.reset();
    m_currentDepositBankList.clear();
    m_currentWithdrawBankList.clear();
    m_bank->clear();
    m_bank->addItem(QString());
    m_currency->clear();
    m_currency->addItem(QString());
    m_accountNumber->clear();
    enableSubmit();
}

void KQBankTransferViewController::setBeginDate() {
    // Opens on the date now shown. The choice comes back through didSelectDate(), the callback
    // m_calendar was built with.
    m_calendar.open(m_checkDate, m_checkDate->title());
}

void KQBankTransferViewController::didSelectDate(const QDate& date) {
    // The title changes only if the calendar closes on this date. It is also the value submitted:
    // 5 March 2024 becomes 20240305.
    if (m_calendar.closeOn(date)) {
        m_checkDate->setButtonTitle(date.toString(QStringLiteral("yyyyMMdd")));
    }
}

void KQBankTransferViewController::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_openTabsWindow) {
        return;
    }
    QMenu menu(this);
    // The action holds its own copy of the opener, so replacing m_openTabsWindow while the menu is
    // open does not affect the call.
    menu.addAction(FundsMessages::text("在新窗口中打开银证转账"), this,
                   [opener = m_openTabsWindow] { opener(); });
    menu.exec(event->globalPos());
}

// Moves the focus through the text fields in a fixed order and from the last back to the first:
// with a cheque, the payee leads to the amount. Cheque number and payee are left out for the other
// ways, when they are disabled and could not take the focus.
void KQBankTransferViewController::focusNext(QObject* from) {
    std::vector<QLineEdit*> cycle =
        way() == Way::Cheque
            ? std::vector<QLineEdit*>{m_amount, m_cheque, m_remark, m_cnName, m_enName, m_payee}
            : std::vector<QLineEdit*>{m_amount, m_remark, m_cnName, m_enName};
    const auto it = std::find(cycle.begin(), cycle.end(), from);
    if (it == cycle.end()) {
        return;
    }
    QLineEdit* next = std::next(it) == cycle.end() ? cycle.front() : *std::next(it);
    next->setFocus(Qt::TabFocusReason);
}

bool KQBankTransferViewController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        focusNext(watched);
        // Stops the Tab here, or the field's own handling would move the focus a second time.
        // Shift+Tab arrives as Key_Backtab and so keeps Qt's usual order.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kq
