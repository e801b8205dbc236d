#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace kq {

class KQProgressIndicator;
class NSLoginTextField;
class NSTrackingButton;
class NSloginSecureTextField;
class XQButton;

// The login form: user name and password fields, the remember-password box, the login button, the
// register and forgot-password links, the broker-login button, the outside-account icons, the settings
// button, the red error line, the banner at the top and the busy panel that covers the form while a log-in
// runs. It lays itself out once for its fixed 360 × 470 size. It never starts a log-in: every action goes to
// the handler its controller installs. Main thread only.
class LoginView : public QWidget {
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 470;
    static constexpr int kBannerHeight = 190;
    static constexpr int kLoadingTop = 192;
    static constexpr int kFieldsTop = 204;
    static constexpr int kFieldsTopWithError = 214;
    static constexpr double kCornerRadius = 5;
    // The busy prompt's fraction for a tip without one.
    static constexpr float kTipFraction = 0.01f;
    // Primary buttons and links.
    static inline const QColor kAccentBlue{48, 143, 255};

    explicit LoginView(QWidget* parent = nullptr);
    ~LoginView() override;

    // --- Busy state
    // The title (or, when empty, the user name) goes into the busy title, which the form never shows; the
    // four action buttons are disabled, the busy panel shows and the settings button hides.
    void showloadingView(const std::optional<QString>& title);
    void hidddenLoadingView();
    bool isLoading() const;
    void updateTips(const std::optional<QString>& text);
    // Nothing changes for no text.
    void updateTips(const std::optional<QString>& text, float percent);
    // Called with every status text as it is set: steps that follow each other within one pass of the
    // event loop replace the label's text before anything could look at it.
    void setTipsObserverForTesting(std::function<void(const QString&)> observer) {
        m_tipsObserverForTesting = std::move(observer);
    }
    // Exactly 1 hides the bar and resets it to 0; any other fraction shows the bar at that value.
    void updateProcessView(float percent);

    // --- Error line
    void showErrorPrompt(const QString& text);
    void hidErrorPrompt();
    QString errorText() const;

    bool remindPassword() const { return m_remindSelected; }
    void remindPasswordButtonClicked();

    void setBannerImage(const std::optional<QImage>& image);
    void setPlaceholdImage(const QImage& image);
    void setLogoImage(const QImage& image) { m_logoImage = image; }

    void changeSkinNotification();
    void changeLanguageNotification();

    // --- Actions, installed by the controller. Return in either field sends the login action even while the
    // login button is disabled: the action itself checks.
    void setLoginAction(std::function<void()> action) { m_loginAction = std::move(action); }
    void sendLoginAction();

    NSLoginTextField* userNameTextField() const { return m_userNameTextField; }
    NSloginSecureTextField* passwordTextField() const { return m_passwordTextField; }
    QWidget* userNameView() const { return m_userNameView; }
    QWidget* passwordView() const { return m_passwordView; }
    XQButton* userNameArrowButton() const { return m_userNameArrow; }
    XQButton* loginButton() const { return m_loginButton; }
    XQButton* brokerLoginButton() const { return m_brokerLoginButton; }
    XQButton* settingButton() const { return m_settingButton; }
    XQButton* remindPasswordButton() const { return m_remindPasswordButton; }
    NSTrackingButton* registerButton() const { return m_registerButton; }
    NSTrackingButton* testButton() const { return m_testButton; }
    XQButton* sinaButton() const { return m_sinaButton; }
    XQButton* QQButton() const { return m_QQButton; }
    XQButton* wechatButton() const { return m_wechatButton; }
    XQButton* facebookButton() const { return m_facebookButton; }
    QWidget* loadingView() const { return m_loadingView; }
    QLabel* loadingTitleTextField() const { return m_loadingTitleTextField; }
    QLabel* loadingPromptTextField() const { return m_loadingPromptTextField; }
    KQProgressIndicator* progressView() const { return m_progressView; }
    QLabel* remindPasswordLabel() const { return m_remindPasswordLabel; }
    QLabel* thirdLoginLabel() const { return m_thirdLoginLabel; }
    QWidget* thirdLoginRow() const { return m_stackView; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addControls();
    void addLoadingView();
    void layoutControls();
    void applyTexts();
    void applySkin();
    void updateRemindLabelColor(bool selected);

    QWidget* m_userNameView = nullptr;
    QWidget* m_passwordView = nullptr;
    NSLoginTextField* m_userNameTextField = nullptr;
    NSloginSecureTextField* m_passwordTextField = nullptr;
    QLabel* m_userNameIcon = nullptr;
    QLabel* m_passwordIcon = nullptr;
    XQButton* m_userNameArrow = nullptr;
    XQButton* m_remindPasswordButton = nullptr;
    QLabel* m_remindPasswordLabel = nullptr;
    XQButton* m_loginButton = nullptr;
    NSTrackingButton* m_registerButton = nullptr;
    QWidget* m_leftHorizontalLine = nullptr;
    QLabel* m_thirdLoginLabel = nullptr;
    QWidget* m_rightHorizontalLine = nullptr;
    QWidget* m_stackView = nullptr;
    XQButton* m_sinaButton = nullptr;
    XQButton* m_QQButton = nullptr;
    XQButton* m_wechatButton = nullptr;
    XQButton* m_facebookButton = nullptr;
    NSTrackingButton* m_testButton = nullptr;
    XQButton* m_brokerLoginButton = nullptr;
    QLabel* m_errorPrompt = nullptr;
    XQButton* m_settingButton = nullptr;
    QWidget* m_loadingView = nullptr;
    QLabel* m_loadingTitleTextField = nullptr;
    QLabel* m_loadingPromptTextField = nullptr;
    QLabel* m_logoImageView = nullptr;
    KQProgressIndicator* m_progressView = nullptr;
    std::function<void(const QString&)> m_tipsObserverForTesting;

    // The controls are children of the form and end with it.
    std::optional<QImage> m_bannerImage;
    QImage m_placeholdImage;
    QImage m_logoImage;
    std::function<void()> m_loginAction;
    bool m_remindSelected = true;
    bool m_errorShown = false;
};

}  // namespace kq
