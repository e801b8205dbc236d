#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "features/trade/funds/core/FundsRequests.h"
#include "features/trade/ui/TradeDateCalendar.h"
#include "platform/Bytes.h"
#include "platform/NotificationCenter.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QResizeEvent;
class QTimer;

namespace kq {

class FundsTwoHalvesGrid;

class FundsSession;
class KQBankAccount;
class NSTradePopUpButton;
class TradeWindowSelection;
class XQButton;

// The bank-transfer form: a deposit into the securities account (with the voucher picture) or a withdrawal
// to a registered bank account, by cash, cheque or transfer. Its context menu opens the two-tab
// bank-transfer window. Main thread only.
class KQBankTransferViewController : public QWidget {
public:
    // How long the submit button waits for a completion before it comes back by itself: the link's own
    // 13 s wait and some room.
    static constexpr int kSubmitWatchdogMs = 16000;
    // Below a wide screen the buttons' bottom keeps this much room to the form's; on one (2000 points
    // and more) their top is kButtonsBelowTips under the picture's size hint.
    static constexpr int kButtonsBottomMargin = 20;
    static constexpr int kButtonsBelowTips = 18;

    explicit KQBankTransferViewController(FundsSession& session, QWidget* parent = nullptr);
    ~KQBankTransferViewController() override;

    void setSelection(TradeWindowSelection* selection);
    // What the context menu's entry opens: the two-tab window. Without one the menu is not shown.
    void setTabsWindowOpener(std::function<void()> opener) { m_openTabsWindow = std::move(opener); }

    // --- actions ---
    void viewWillAppear();
    void initialState();
    void resetOperateTypeState();
    void operateTypeRadioAction(bool deposit);
    void cqTypeRadioAction(FundsRequests::Way way);
    void currencyTypeChanged();
    void bankAccountChanged();
    void setCurrencyType();
    void requestFromServer();
    void updateBankAccountWithArray(const std::vector<std::shared_ptr<KQBankAccount>>& list, bool deposit);
    // A picture from a file (the picture button's panel calls it).
    void takePicture(const QString& path);
    void submitButtonAction();
    void clean();
    void didSelectDate(const QDate& date);
    void setBeginDate();

    // --- what tests and screenshots look at ---
    QComboBox* currencyTypePopUpButton() const { return m_currency; }
    QComboBox* cqBankPopUpButton() const { return m_bank; }
    QRadioButton* depositRadio() const { return m_depositRadio; }
    QRadioButton* withdrawRadio() const { return m_withdrawRadio; }
    QRadioButton* cashRadio() const { return m_cashRadio; }
    QRadioButton* checkRadio() const { return m_checkRadio; }
    QRadioButton* transferRadio() const { return m_transferRadio; }
    QLineEdit* amountField() const { return m_amount; }
    QLineEdit* chequeField() const { return m_cheque; }
    QLineEdit* payeeField() const { return m_payee; }
    QLineEdit* remarkField() const { return m_remark; }
    QLineEdit* cnNameField() const { return m_cnName; }
    QLineEdit* enNameField() const { return m_enName; }
    QLineEdit* availableField() const { return m_available; }
    QLineEdit* accountField() const { return m_accountNumber; }
    NSTradePopUpButton* checkDatePicker() const { return m_checkDate; }
    QPushButton* imageButton() const { return m_imageButton; }
    QLabel* imageSizeTipsLabel() const { return m_imageSizeTips; }
    XQButton* submitButton() const { return m_submit; }
    XQButton* resetButton() const { return m_reset; }
    const Bytes& imageData() const { return m_imageData; }
    // Called after each transfer reply the form handled.
    std::function<void()> onTransferReply;
    std::function<void()> onBankReply;

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrangeHalves(bool stacked);
    bool isDeposit() const;
    FundsRequests::Way way() const;
    std::string currencyCode() const;
    std::shared_ptr<KQBankAccount> selectedAccount() const;
    void enableSubmit();
    void focusNext(QObject* from);

    FundsSession& m_session;
    std::function<void()> m_openTabsWindow;
    QWidget* m_body = nullptr;
    std::unique_ptr<FundsTwoHalvesGrid> m_halves;
    // The form's least width with its halves side by side.
    int m_sideBySideWidth = 0;
    QComboBox* m_currency = nullptr;
    QRadioButton* m_depositRadio = nullptr;
    QRadioButton* m_withdrawRadio = nullptr;
    QComboBox* m_bank = nullptr;
    QRadioButton* m_cashRadio = nullptr;
    QRadioButton* m_checkRadio = nullptr;
    QRadioButton* m_transferRadio = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_cheque = nullptr;
    NSTradePopUpButton* m_checkDate = nullptr;
    QLineEdit* m_remark = nullptr;
    QLineEdit* m_available = nullptr;
    QLineEdit* m_accountNumber = nullptr;
    QLineEdit* m_cnName = nullptr;
    QLineEdit* m_enName = nullptr;
    QLineEdit* m_payee = nullptr;
    QPushButton* m_imageButton = nullptr;
    QLabel* m_imageSizeTips = nullptr;
    QLabel* m_keySymbolAccount = nullptr;
    QLabel* m_keySymbolImage = nullptr;
    QLabel* m_keySymbolCheck = nullptr;
    QLabel* m_keySymbolPayee = nullptr;
    XQButton* m_reset = nullptr;
    XQButton* m_submit = nullptr;
    QTimer* m_watchdog = nullptr;
    TradeDateCalendar m_calendar{[this](const QDate& date) { didSelectDate(date); }};
    Bytes m_imageData;
    std::optional<std::vector<std::shared_ptr<KQBankAccount>>> m_depositBankList;
    std::optional<std::vector<std::shared_ptr<KQBankAccount>>> m_withdrawBankList;
    std::vector<std::shared_ptr<KQBankAccount>> m_currentDepositBankList;
    std::vector<std::shared_ptr<KQBankAccount>> m_currentWithdrawBankList;
    int32_t m_pendingTransfer = -1;
    ObserverToken m_cleanToken;
    ObserverToken m_brokerToken;
};

}  // namespace kq
