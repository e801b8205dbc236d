#pragma once

#include "ui/KQBaseViewController.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace kq {

class KQSetOnlyPasswordView;

// Offers an independent login password after a phone binding. Completes with true both when the password
// is set and when the user skips (offered after a failure); never with false. The password fields are
// emptied when the form goes, so the password lives no longer than the sheet.
class KQSetOnlyPasswordViewController : public KQBaseViewController {
public:
    using Completion = std::function<void(bool success, const std::optional<QString>& message)>;

    static constexpr std::string_view kMsgFailed = "设置独立密码失败";
    static constexpr std::string_view kTips = "设置独立密码，稍后可使用手机号和独立密码登录";

    void setPhone(std::string phone) { m_phone = std::move(phone); }
    void setCaptcheCode(std::string code) { m_captcheCode = std::move(code); }
    void setCompletion(Completion completion) { m_completion = std::move(completion); }
    KQSetOnlyPasswordView* passwordView();

    void submitButtonAction();
    void skipButtonAction();
    // Empties both password fields.
    void clean() override;

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewDidDisappear() override;

private:
    std::string m_phone;
    std::string m_captcheCode;
    Completion m_completion;
    KQSetOnlyPasswordView* m_passwordView = nullptr;
};

}  // namespace kq
