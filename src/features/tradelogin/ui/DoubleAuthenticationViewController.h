#pragma once

#include "features/tradelogin/ui/TwoFactorPanelController.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;

namespace kq {

class KQWindowFrameView;
class XQButton;

// The SMS two-factor panel. Login mode finishes a broker login the back office holds back for a code sent to
// the user's phone or mailbox: the panel counts the code's validity down and sends the kept login again with
// the typed code. Unbind mode asks for a code at once and unbinds the device registered for two-factor login.
// Its modal response says how it ended (DoubleAuthentication's responses).
class DoubleAuthenticationViewController : public TwoFactorPanelController {
public:
    static constexpr int kTypeUnbind = 1;

    DoubleAuthenticationViewController(const TradeInstancetype& sessions, const AppUser& user,
                                       const AppSetting& setting);
    ~DoubleAuthenticationViewController() override;

    // Runs the panel modally over the application and answers its response.
    static int runModal(const TradeInstancetype& sessions, const AppUser& user, const AppSetting& setting,
                        int type = 0, std::function<void(bool)> completion = {});

    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    void setCompletion(std::function<void(bool)> completion) { m_Completion = std::move(completion); }

    QLineEdit* verifyCodeTextField() const { return m_verifyCodeTextField; }
    XQButton* getVerifyCodeButton() const { return m_getVerifyCodeButton; }
    XQButton* bindingButton() const { return m_bindingButton; }
    QLabel* userNameLabel() const { return m_userNameLabel; }
    QLabel* mobileTextField() const { return m_mobileTextField; }
    QLabel* tipsLabel2() const { return m_tipsLabel2; }
    QLabel* tipsLabel1() const { return m_tipsLabel1; }
    QLabel* verifyCodeLabel() const { return m_verifyCodeLabel; }

    void getVerifyCodeButtonAction();
    void bindingButtonAction();

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear() override;

private:
    void startCount();
    void GetDataInfor();
    void SetTimeTips(const std::string& address, int seconds);
    void request2FA();
    void requestUnBindDevice();
    void setButtonsEnabled(bool enabled) override;
    void didLoginFailure(const std::string& message);
    void showAddress(const std::string& address);
    void layOutTips();
    void controlTextDidChange();

    int m_type = 0;
    std::function<void(bool)> m_Completion;

    KQWindowFrameView* m_windowFrameView = nullptr;
    QLabel* m_userNameLabel = nullptr;
    QLabel* m_userNameTextField = nullptr;
    QLabel* m_tipsLabel1 = nullptr;
    QLabel* m_tipsLabel2 = nullptr;
    QLabel* m_mobileTextField = nullptr;
    QLabel* m_verifyCodeLabel = nullptr;
    QLineEdit* m_verifyCodeTextField = nullptr;
    XQButton* m_getVerifyCodeButton = nullptr;
    XQButton* m_bindingButton = nullptr;
};

}  // namespace kq
