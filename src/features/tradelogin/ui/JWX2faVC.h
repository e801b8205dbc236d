#pragma once

#include "features/tradelogin/ui/TwoFactorPanelController.h"

#include <QPointer>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kq {

// Broker JWX's two-factor panel: the one-time password of the broker's security-token application goes out
// with the held login. No code request and no countdown: the token makes the password. Its modal response
// is DoubleAuthentication's.
class JWX2faVC : public TwoFactorPanelController {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 150;

    JWX2faVC(const TradeInstancetype& sessions, const AppUser& user, const AppSetting& setting);
    ~JWX2faVC() override;

    // Runs the panel modally over the application and answers its response.
    static int runModal(const TradeInstancetype& sessions, const AppUser& user, const AppSetting& setting);

    QLabel* tipsLabel() const { return m_tipsLabel; }
    QLineEdit* textField() const { return m_textField; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* confirmButton() const { return m_confirmButton; }

    void confirmAction();
    void cancelAction();

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear() override;

private:
    void requestFromServer();
    void setButtonsEnabled(bool enabled) override;

    QLabel* m_tipsLabel = nullptr;
    QLineEdit* m_textField = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_confirmButton = nullptr;
};

}  // namespace kq
