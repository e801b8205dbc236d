#pragma once

#include "ui/KQBaseViewController.h"

#include <QColor>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kq {

class AppSetting;
class AppUser;
class KQIndicatorView;

// The login-password form of the security pane: current, new and confirmation, each as a masked field with
// a readable twin over it (the check box shows one set; switching copies the texts across). Checks run
// before sending; the message line shows the first failure, the server's answer or the success.
class VQSecuritySettingViewController : public KQBaseViewController {
public:
    static inline const QColor kErrorColor{237, 78, 70};
    static inline const QColor kSuccessColor{88, 165, 17};
    static inline const QColor kPromptColor{253, 156, 51};
    static constexpr std::string_view kMsgSuccess = "修改成功";
    static constexpr std::string_view kMsgFailed = "修改密码失败";
    static constexpr qsizetype kMaxMessageLength = 120;

    enum Field { kCurrent = 0, kNew = 1, kConfirmation = 2 };

    // Changes the login password of `user` (the signed-in one), with replies in the language of `setting`;
    // both outlive the form. `forgetRememberedPassword` runs after a successful change.
    VQSecuritySettingViewController(AppUser& user, const AppSetting& setting,
                                    std::function<void()> forgetRememberedPassword);

    QLineEdit* secureField(Field field) const { return m_secure[field]; }
    QLineEdit* lookedField(Field field) const { return m_looked[field]; }
    // The field of the mode shown.
    QLineEdit* shownField(Field field) const;
    QCheckBox* showPasswordButton() const { return m_showPasswordButton; }
    QPushButton* confirmButton() const { return m_confirmButton; }
    QPushButton* cleanButton() const { return m_cleanButton; }
    QLabel* errorLabel() const { return m_errorLabel; }
    KQIndicatorView* loadingView() const { return m_loadingView; }
    bool isBusy() const { return m_busy; }

    void cleanButtonClicked();
    void confirmButtonClicked() { requestNetwork(); }
    void showPasswordButtonClicked();
    void requestNetwork();
    void enableModifyPassword();
    void showErrorMessage(const QString& text);
    void showSuccessMessage(const QString& text);

protected:
    void addSubViews() override;
    void viewWillAppear() override;

private:
    void cleanAll();
    void enableControl(bool enabled);
    void willModifyPassword();
    void didModifyPassword();
    void afterSuccessModidfyPassword(const std::string& newPassword);
    // Runs the checks on the mode shown; false (with the message, the fields emptied and the focus) when the
    // change may not be sent.
    bool checkShownIntegrity();

    AppUser& m_user;
    const AppSetting& m_setting;
    std::function<void()> m_forgetRememberedPassword;
    std::array<QLineEdit*, 3> m_secure{};
    std::array<QLineEdit*, 3> m_looked{};
    QCheckBox* m_showPasswordButton = nullptr;
    QPushButton* m_cleanButton = nullptr;
    QPushButton* m_confirmButton = nullptr;
    QLabel* m_errorLabel = nullptr;
    KQIndicatorView* m_loadingView = nullptr;
    bool m_busy = false;
};

}  // namespace kq
