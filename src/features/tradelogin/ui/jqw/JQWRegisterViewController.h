#pragma once

#include "features/tradelogin/core/jqw/JQWAreaList.h"
#include "ui/ViewController.h"
#include "ui/controls/JQWInputPasswordView.h"
#include "ui/controls/JZVFrameView.h"
#include "ui/controls/JZVVerifyCodeButtonView.h"

#include <QPointer>

#include <memory>
#include <string>

namespace kq {

class AppSetting;
class AppUser;
class JQWInputPasswordRow;
class JQWInputPhoneNumTextView;
class JQWInputView;
class JQWPasswordReset;
class KQIndicatorView;
class Panel;
class ServerHost;
class XQButton;

// The reset form, 400 × 300 under its title bar: number with area code and get-code button, the SMS code,
// the new password twice and the submit button with its spinner.
class JQWRegisterView : public JZVFrameView {
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    // The area-code picker takes the skin of `setting`, which outlives the form.
    explicit JQWRegisterView(const AppSetting& setting, QWidget* parent = nullptr);

    JQWInputPhoneNumTextView* phoneNumber() const { return m_phoneNumber; }
    JQWInputView* verifyCode() const { return m_verifyCode; }
    JQWInputPasswordRow* password() const { return m_password; }
    JQWInputPasswordRow* confirmPassword() const { return m_confirmPassword; }
    XQButton* submitButton() const { return m_submitButton; }
    KQIndicatorView* loadingView() const { return m_loadingView; }
    bool isloading() const { return m_isloading; }
    void startLoading();
    void stopLoading();

protected:
    void addSubViews() override;
    void layoutSubViews() override;

private:
    const AppSetting& m_setting;
    JQWInputPhoneNumTextView* m_phoneNumber = nullptr;
    JQWInputView* m_verifyCode = nullptr;
    JQWInputPasswordRow* m_password = nullptr;
    JQWInputPasswordRow* m_confirmPassword = nullptr;
    XQButton* m_submitButton = nullptr;
    KQIndicatorView* m_loadingView = nullptr;
    bool m_isloading = false;
};

// The password reset of broker JQW by SMS code, run as a modal panel by the JQW login screens. It talks to
// the site the login form chose over a trade session of its own, which it closes when the panel closes.
class JQWRegisterViewController : public ViewController, public JZVVerifyCodeButtonViewDelegate {
public:
    static constexpr int kCloseDelayMilliseconds = 2000;

    // The broker's password tip comes from its configuration in `user`, in the language of `setting`; both
    // outlive the panel.
    JQWRegisterViewController(std::string org, std::shared_ptr<ServerHost> serverHost, const AppUser& user,
                              const AppSetting& setting);
    ~JQWRegisterViewController() override;

    // Opens the panel with the opener's area list, chosen row and number, and returns when it has closed.
    static int runModal(const std::string& org, const std::shared_ptr<ServerHost>& serverHost,
                        const AppUser& user, const AppSetting& setting, const JQWAreaRows& rows,
                        int64_t selectedIndex, const QString& number);

    void setTitle(const std::string& title);
    JQWRegisterView* registerView();
    JQWPasswordReset& reset() const { return *m_reset; }
    Panel* panel() const { return m_panel; }

    void getVerifyCode();
    void submitButtonAction();
    void didFinishedCount() override;
    bool windowShouldClose();
    void closeWindowWithCode(int code);
    void updateButtons();

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    std::string m_org;
    const AppUser& m_user;
    const AppSetting& m_setting;
    std::string m_title;
    std::shared_ptr<JQWPasswordReset> m_reset;
    JQWRegisterView* m_view = nullptr;
    Panel* m_panel = nullptr;
};

}  // namespace kq
