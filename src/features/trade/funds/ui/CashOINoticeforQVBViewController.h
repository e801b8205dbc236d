#pragma once

#include "features/trade/funds/core/QVBCashOINoticeModel.h"
#include "features/trade/funds/ui/AyersQVBNoticeFormView.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kq {

// Broker QVB's deposit and withdrawal notice form of the tab "存取款通知": the deposit page carries its
// voucher picture inside the notice (an FTP upload is an extra), the withdraw page names a withdrawal
// account. The rules are QVBCashOINoticeModel's. Main thread only.
class CashOINoticeforQVBViewController : public AyersQVBNoticeFormView {
public:
    explicit CashOINoticeforQVBViewController(
        QWidget* parent, AyersQVBNoticeLink::SessionSource source = AyersQVBNoticeLink::appSessionSource(),
        AyersQVBNoticeForm::SettingsSource settings = {});

    QVBCashOINoticeModel& model() { return m_model; }
    void changed() override;
    void pictureChosen(const QString& path);
    void clean() { m_model.clean(); }

    QLineEdit* INaccountTextField() const { return m_inAccount; }
    QComboBox* INcurrencyTypePopUpButton() const { return m_inCurrency; }
    QLineEdit* INcqAmountTextField() const { return m_inAmount; }
    QComboBox* INcashTypePopUpButton() const { return m_inMethod; }
    QComboBox* INbankNamePopUpButton() const { return m_inBank; }
    QLineEdit* INcheckidTextField() const { return m_checkId; }
    QLineEdit* INRemarkTextField() const { return m_inRemark; }
    QPushButton* INpicUploadBotton() const { return m_picture; }
    QPushButton* uploadButton() const { return m_upload; }
    QPushButton* INsubmitButton() const { return m_inSubmit; }
    QLabel* INstar2() const { return m_star2; }
    QLineEdit* OutaccountTextField() const { return m_outAccount; }
    QLineEdit* OutdrawMoneyTextField() const { return m_outAmount; }
    QLineEdit* OutaccountBalanceTextField() const { return m_balance; }
    QComboBox* OutCashOutTypePopButton() const { return m_outMethod; }
    QComboBox* OutBankAccountPopButton() const { return m_outBank; }
    QLineEdit* OutRemarkTextField() const { return m_outRemark; }
    QPushButton* OutsubmitButton() const { return m_outSubmit; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildDeposit();
    void buildWithdraw();
    void choosePicture();

    QVBCashOINoticeModel m_model;
    QLineEdit* m_inAccount = nullptr;
    QComboBox* m_inCurrency = nullptr;
    QLineEdit* m_inAmount = nullptr;
    QLabel* m_star1 = nullptr;
    QComboBox* m_inMethod = nullptr;
    QComboBox* m_inBank = nullptr;
    QLineEdit* m_checkId = nullptr;
    QLabel* m_star3 = nullptr;
    QComboBox* m_year = nullptr;
    QComboBox* m_month = nullptr;
    QComboBox* m_day = nullptr;
    QComboBox* m_hour = nullptr;
    QComboBox* m_minute = nullptr;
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
    bool m_loaded = false;
};

}  // namespace kq
