#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/trade/core/TradeLowerTabs.h"
#include "features/trade/funds/core/FundsRequests.h"
#include "platform/Bytes.h"
#include "platform/NotificationCenter.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace kq {

class FtpUploader;
class FundsSession;
class KQBankAccount;
class TradeWindowSelection;
class XQButton;

// The deposit and withdrawal notice form of the "存取款通知" tab, in the design of one broker organisation:
// the default form (voucher sent by FTP once the deposit notice is accepted), QJV and WJX (voucher uploaded
// first, and inside the notice as a data URL), ZVQ (built-in banks, coded remark, voucher by FTP only) and
// KJQ (voucher inside the notice). Main thread only.
class KQCashOINoticeViewController : public QWidget {
public:
    using Form = TradeLowerTabs::NoticeForm;

    KQCashOINoticeViewController(Form form, FundsSession& session, QWidget* parent = nullptr);
    ~KQCashOINoticeViewController() override;

    Form form() const { return m_form; }
    void setSelection(TradeWindowSelection* selection);

    // --- actions ---
    void viewWillAppear();
    void operateTypeRadioAction(bool withdraw);
    void initialIn();
    void initialOut();
    void requestFromServer();
    void takePicture(const QString& path);
    void upload();
    void INsubmitButtonAction();
    void OutSubmitButtonAction();
    void INresetButtonAction();
    void OutResetButtonAction();
    void OutallAccountAction();
    void handlePopCashTypeBtn();
    void handlePopBankBtn();
    void OutPopBankNameBtn();
    void handlePopMouthBtn();
    void clean();
    void openWebInfo();
    void retryUpload();

    // --- what tests and screenshots look at ---
    QRadioButton* RadioCashIn() const { return m_radioIn; }
    QRadioButton* RadioCashOut() const { return m_radioOut; }
    QComboBox* INcurrencyTypePopUpButton() const { return m_inCurrency; }
    QLineEdit* INcqAmountTextField() const { return m_inAmount; }
    QComboBox* INcashTypePopUpButton() const { return m_inMethod; }
    QComboBox* INbankNamePopUpButton() const { return m_inBank; }
    QComboBox* INyearPopUpButton() const { return m_year; }
    QComboBox* INmonthPopUpButton() const { return m_month; }
    QComboBox* INdayPopUpButton() const { return m_day; }
    QComboBox* INhourPopUpButton() const { return m_hour; }
    QComboBox* INminutePopUpButton() const { return m_minute; }
    QLineEdit* INcheckidTextField() const { return m_inCheque; }
    QLineEdit* INRemarkTextField() const { return m_inRemark; }
    QLineEdit* INaccountTextField() const { return m_inAccount; }
    QPushButton* INpicUploadBotton() const { return m_picture; }
    QPushButton* uploadButton() const { return m_uploadButton; }
    QLabel* INstar2() const { return m_star2; }
    QLineEdit* OutaccountBalanceTextField() const { return m_balance; }
    QComboBox* OutcurrencyTypePopButton() const { return m_outCurrency; }
    QComboBox* OutCashOutTypePopButton() const { return m_outMethod; }
    QLineEdit* OutdrawMoneyTextField() const { return m_outAmount; }
    QComboBox* OutBankAccountPopButton() const { return m_outBank; }
    QLineEdit* OutRemarkTextField() const { return m_outRemark; }
    const Bytes& imageData() const { return m_imageData; }
    bool isupload() const { return m_isupload; }
    const std::string& bankcode() const { return m_bankcode; }
    std::shared_ptr<KQBankAccount> In_Account() const { return m_inAccountRow; }
    std::shared_ptr<KQBankAccount> Out_Account() const { return m_outAccountRow; }
    int INaccess_type() const { return m_inAccessType; }
    int Outaccess_type() const { return m_outAccessType; }
    // The broker's receiving account the WJX deposit list is matched with (a setting of that form).
    static inline std::string receivingAccount = "012-345-6-789012-3";
    // Called after each reply the form handled, and when an upload ends (true: arrived).
    std::function<void()> onReply;
    std::function<void(bool arrived)> onUploadEnd;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool preUploads() const;
    bool withdrawShown() const;
    void buildDeposit(QWidget* page);
    void buildWithdraw(QWidget* page);
    QHBoxLayout* pageButtons(QWidget* page, bool deposit);
    void fillDates();
    void fillBankReply(const std::vector<std::shared_ptr<KQBankAccount>>& rows);
    void addBankItem(QComboBox* box, std::vector<std::shared_ptr<KQBankAccount>>& rows, const QString& title,
                     std::shared_ptr<KQBankAccount> row);
    QString bankTitle(const KQBankAccount& row, bool withdraw) const;
    FundsRequests::Notice depositNotice() const;
    FundsRequests::Notice withdrawNotice() const;
    void clearPicture();
    void startUpload(bool afterNotice, Bytes bytes, std::string extension);
    std::vector<std::shared_ptr<KQBankAccount>> storedBankList() const;

    Form m_form;
    FundsSession& m_session;
    QRadioButton* m_radioIn = nullptr;
    QRadioButton* m_radioOut = nullptr;
    QStackedWidget* m_pages = nullptr;
    // deposit page
    QComboBox* m_inCurrency = nullptr;
    QLineEdit* m_inAmount = nullptr;
    QComboBox* m_inMethod = nullptr;
    QLineEdit* m_inMethodOther = nullptr;
    QComboBox* m_inBank = nullptr;
    QLineEdit* m_inAccount = nullptr;
    QComboBox* m_year = nullptr;
    // The user has picked a part of the deposit time since the pop-ups were last filled.
    bool m_datesChosen = false;
    QComboBox* m_month = nullptr;
    QComboBox* m_day = nullptr;
    QComboBox* m_hour = nullptr;
    QComboBox* m_minute = nullptr;
    QLineEdit* m_inCheque = nullptr;
    QLineEdit* m_inRemark = nullptr;
    QPushButton* m_picture = nullptr;
    QPushButton* m_uploadButton = nullptr;
    QPushButton* m_webInfo = nullptr;
    QLabel* m_star1 = nullptr;
    QLabel* m_star2 = nullptr;
    QLabel* m_star3 = nullptr;
    // withdrawal page
    QLineEdit* m_balance = nullptr;
    QLineEdit* m_outAccount = nullptr;
    QComboBox* m_outCurrency = nullptr;
    QComboBox* m_outMethod = nullptr;
    QLineEdit* m_outMethodOther = nullptr;
    QLineEdit* m_outAmount = nullptr;
    QComboBox* m_outBank = nullptr;
    QLineEdit* m_outRemark = nullptr;
    QLabel* m_outStar = nullptr;
    // state
    std::vector<std::shared_ptr<KQBankAccount>> m_inRows;
    std::vector<std::shared_ptr<KQBankAccount>> m_outRows;
    std::shared_ptr<KQBankAccount> m_inAccountRow;
    std::shared_ptr<KQBankAccount> m_outAccountRow;
    int m_inAccessType = 1;
    int m_outAccessType = 1;
    Bytes m_imageData;
    std::string m_fileType;
    bool m_isupload = false;
    std::string m_bankcode = "BOC";
    // A voucher the broker accepted whose upload failed: kept for "重新上传".
    Bytes m_retryBytes;
    std::string m_retryExtension;
    std::vector<std::shared_ptr<FtpUploader>> m_uploads;
    ObserverToken m_cleanToken;
};

}  // namespace kq
