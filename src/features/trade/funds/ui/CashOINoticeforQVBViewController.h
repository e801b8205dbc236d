#pragma once

#include "features/trade/funds/core/QVBCashOINoticeModel.h"
#include "features/trade/funds/ui/CashOINoticeFormView.h"

#include <array>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace kq {

// Broker QVB's deposit and withdrawal notice form of the tab "存取款通知": the deposit page carries its
// voucher picture inside the notice (an FTP upload is an extra), the withdraw page names a withdrawal
// account. The rules are QVBCashOINoticeModel's. Main thread only.
class CashOINoticeforQVBViewController : public CashOINoticeFormView<QVBCashOINoticeModel> {
public:
    explicit CashOINoticeforQVBViewController(QWidget* parent, AyersQVBNoticeLink::SessionSource source,
                                              AyersQVBNoticeForm::SettingsSource settings = {});

    void changed() override;

    QComboBox* INcurrencyTypePopUpButton() const { return m_inCurrency; }
    QComboBox* INcashTypePopUpButton() const { return m_inMethod; }
    QLineEdit* INcheckidTextField() const { return m_checkId; }
    QComboBox* OutCashOutTypePopButton() const { return m_outMethod; }

private:
    void buildDeposit(QGridLayout* grid) override;
    void buildWithdraw() override;

    QLineEdit* m_checkId = nullptr;
    QLabel* m_star3 = nullptr;
    // The deposit's year, month, day, hour and minute.
    std::array<QComboBox*, 5> m_when{};
};

}  // namespace kq
