#pragma once

#include "features/account/ui/AccountSheet.h"
#include "ui/KQBaseViewController.h"
#include "ui/controls/JZVVerifyCodeButtonView.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

#include <QAbstractButton>

namespace kq {

class AppUser;
class JZVRegisterView;

// Binds a mobile number to the signed-in passport: area code and number, a graphic captcha, the SMS code
// with its countdown, submit, the question when the number belongs to another account, and the
// independent-password sheet for an account without a password of its own. The completion runs once the
// number is stored in the user record.
class JZVRegisterViewController : public KQBaseViewController, public JZVVerifyCodeButtonViewDelegate {
public:
    static constexpr std::string_view kMsgAlreadyBound = "此手机号已经绑定";

    // Binds the phone to `user` (the signed-in one), which outlives the screen.
    explicit JZVRegisterViewController(AppUser& user) : m_user(user) {}
    ~JZVRegisterViewController() override;

    void setTitle(const QString& title);
    const QString& title() const { return m_title; }
    void setTipsStringValue(const QString& text);
    void setCompliton(std::function<void()> completion) { m_compliton = std::move(completion); }
    JZVRegisterView* registerView();
    const std::string& captchecode() const { return m_captchecode; }
    const std::string& outUid() const { return m_outUid; }
    // The captcha or password sheet on screen, for the opener and tests.
    ViewController* sheetController() const { return m_sheet.controller(); }

    void getVerifyCode();
    void getVerifyCode(QAbstractButton* sender, const std::optional<std::string>& captchecode,
                       const std::string& outUid);
    void submitButtonAction();
    void showGraphicView();
    void showOnlyPasswordView(const std::string& phone);
    void didFinishedCount() override;
    void clean() override;
    bool isValidPhoneNumber(const QString& text) const;
    static bool isValidVerifyCode(const QString& text);

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear() override;

private:
    void updateSubmit();
    void setBackButtonEnabled(bool enabled);

    AppUser& m_user;
    JZVRegisterView* m_registerView = nullptr;
    QString m_title;
    std::function<void()> m_compliton;
    std::string m_captchecode;
    std::string m_outUid;
    bool m_phoneValid = false;
    bool m_codeValid = false;
    AccountSheet m_sheet;
};

}  // namespace kq
