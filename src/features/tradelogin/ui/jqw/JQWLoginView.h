#pragma once

#include <QWidget>

#include <optional>

class QLabel;

namespace kq {

class AppSetting;
class AppUser;
class JQWInputPasswordRow;
class JQWInputPhoneNumTextView;
class JQWInputVEZAccountTextView;
class JQWServerPickUpView;
class NSTrackingButton;
class XQWithLoadingButton;

// The form of broker JQW's own logins (the application login and the trade-only panel), 360 × 470: logo,
// phone number with its area code (or the market-data account), password, site picker and forgot-password
// link, the login button, the mode switch and the visitor link, a warning mark, and a loading overlay that
// covers the lower form while a login runs. It holds no login logic: Return in the phone or password field
// is a click on the login button, and only while a click could reach it.
class JQWLoginView : public QWidget {
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 470;
    static constexpr int kInset = 13;
    static constexpr int kRowHeight = 40;
    static constexpr int kLogoTop = 50;
    static constexpr int kLogoSide = 84;
    static constexpr int kOverlayTop = 160;

    // The mode switch is named for the edition of `user`; the area-code picker takes the skin of `setting`,
    // which outlives the form.
    JQWLoginView(const AppUser& user, const AppSetting& setting, QWidget* parent = nullptr);
    ~JQWLoginView() override;

    QLabel* logoImageView() const { return m_logo; }
    JQWInputPhoneNumTextView* inputPhoneTextView() const { return m_phone; }
    JQWInputVEZAccountTextView* inputVEZAcTextView() const { return m_account; }
    JQWInputPasswordRow* passwordTextView() const { return m_password; }
    JQWServerPickUpView* serverPickUpView() const { return m_picker; }
    NSTrackingButton* loginTypeButton() const { return m_forget; }
    XQWithLoadingButton* loginButton() const { return m_loginButton; }
    QLabel* imageView() const { return m_warning; }
    NSTrackingButton* changeLoginAction() const { return m_modeSwitch; }
    NSTrackingButton* touristsLogin() const { return m_visitor; }
    QWidget* loadingView() const { return m_loading; }
    QLabel* loadingTitleTextField() const { return m_loadingTitle; }
    QLabel* loadingPromptTextField() const { return m_loadingPrompt; }
    QLabel* loadingDressproTextField() const { return m_loadingPercent; }

    // YES: market data and trading by phone number; NO: market data alone.
    void changeLoginAction(bool phoneMode);
    void showloadingView(const std::optional<QString>& title);
    void hidddenLoadingView();
    bool isLoadingShown() const;
    void updateTips(const std::optional<QString>& tip, float percent = 0);
    // A modal alert titled "提示".
    void showErrorPrompt(const QString& message);
    // Return in the phone or password field: the login button's action, while it can be clicked.
    void insertNewline();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutSubViews();

    QLabel* m_logo = nullptr;
    JQWInputPhoneNumTextView* m_phone = nullptr;
    JQWInputVEZAccountTextView* m_account = nullptr;
    JQWInputPasswordRow* m_password = nullptr;
    JQWServerPickUpView* m_picker = nullptr;
    NSTrackingButton* m_forget = nullptr;
    XQWithLoadingButton* m_loginButton = nullptr;
    QLabel* m_warning = nullptr;
    NSTrackingButton* m_modeSwitch = nullptr;
    NSTrackingButton* m_visitor = nullptr;
    QWidget* m_loading = nullptr;
    QLabel* m_loadingTitle = nullptr;
    QLabel* m_loadingPrompt = nullptr;
    QLabel* m_loadingPercent = nullptr;
};

}  // namespace kq
