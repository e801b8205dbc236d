#pragma once

#include "ui/KQBaseViewController.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace kq {

class AppSetting;
class AppUser;
class KQIndicatorView;
class XQButton;

// Binds a mobile number to the signed-in account: the area (mainland or Hong Kong), the number, an SMS code
// asked for with "获取验证码" (then a 60 s countdown on that button) and "绑定". The number is sent as typed,
// without the area code. After a successful bind the number is the user's bound phone, the form clears and
// the completion runs; the screen never closes itself.
class KQBindMobileViewController : public KQBaseViewController {
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 220;
    static constexpr int kCaptionWidth = 95;
    static constexpr int kCaptionLeft = 6;
    static constexpr int kGap = 12;
    static constexpr int kRightMargin = 26;
    static constexpr int kCountdownSeconds = 60;
    static constexpr int kAreaMainland = 1;
    static constexpr int kAreaHongKong = 2;
    static constexpr int32_t kResultAlreadyBound = -491;
    static inline const QColor kButtonColor{48, 143, 255};
    static constexpr std::string_view kMainlandEntry = "国内　　 +86";
    static constexpr std::string_view kHongKongEntry = "中国香港 +852";

    // Binds a phone to `user` (the signed-in one), with messages in the language of `setting`; both outlive
    // the screen.
    KQBindMobileViewController(AppUser& user, const AppSetting& setting);
    ~KQBindMobileViewController() override;

    void setCompliton(std::function<void()> completion) { m_compliton = std::move(completion); }

    QLabel* userNameTextField() const { return m_userNameTextField; }
    QPushButton* popUpButton() const { return m_popUpButton; }
    QLineEdit* mobileTextField() const { return m_mobileTextField; }
    QLineEdit* verifyCodeTextField() const { return m_verifyCodeTextField; }
    XQButton* getVerifyCodeButton() const { return m_getVerifyCodeButton; }
    XQButton* bindingButton() const { return m_bindingButton; }
    KQIndicatorView* loadingView() const { return m_loadingView; }
    int32_t count() const { return m_count; }
    bool isCounting() const { return m_timer != nullptr; }
    int area() const { return m_area; }
    const QString& lastPrompt() const { return m_lastPrompt; }

    // The code shown for an entry: from its first plain space on; none without one.
    static std::optional<QString> getPrexMobileNumber(const QString& entry);
    bool isValidPhoneNumber(const QString& text) const;
    static bool isValidVerifyCode(const QString& text) { return !text.isEmpty(); }
    static QString getPromptErrorStringWithPhoneNumber(const QString& number);

    void popUpButtonAction(int area);
    void getVerifyCodeButtonAction();
    void bindingButtonAction();
    void onTimer();
    void startCount();
    void stopTimer();
    void reset();

protected:
    void setBackgroundColor() override;
    void addSubViews() override;
    void layoutSubViews() override;
    void initialize() override;
    void viewWillDisappear() override;

private:
    AppUser& m_user;
    const AppSetting& m_setting;
    void startTimer();
    void startLoading();
    void stopLoading();
    void numberEdited();
    void codeEdited();
    void updateBindingEnabled();
    void setBackEnabled(bool enabled);
    void showError(const QString& message);
    void showSuccess(const QString& message);

    std::function<void()> m_compliton;
    QLabel* m_userNameLabel = nullptr;
    QLabel* m_userNameTextField = nullptr;
    QLabel* m_mobileLabel = nullptr;
    QPushButton* m_popUpButton = nullptr;
    QLineEdit* m_mobileTextField = nullptr;
    QLabel* m_verifyCodeLabel = nullptr;
    QLineEdit* m_verifyCodeTextField = nullptr;
    XQButton* m_getVerifyCodeButton = nullptr;
    XQButton* m_bindingButton = nullptr;
    KQIndicatorView* m_loadingView = nullptr;
    std::unique_ptr<QTimer> m_timer;
    int32_t m_count = 0;
    int m_area = kAreaMainland;
    bool m_numberValid = false;
    bool m_codeValid = false;
    QString m_lastPrompt;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kq
