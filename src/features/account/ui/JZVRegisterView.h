#pragma once

#include <QLabel>
#include <QWidget>

namespace kq {

class JZVPhoneNumberTextField;
class JZVVerifyCodeTextField;
class JZVVerifyCodeButtonView;
class KQIndicatorView;
class XQButton;

// The phone-binding form: title, number with area code, SMS code beside the get-code button, submit with
// its spinner, and a tips line. It holds no logic; the screen enables the controls.
class JZVRegisterView : public QWidget {
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    explicit JZVRegisterView(QWidget* parent = nullptr);

    QLabel* windowTitleLabel() const { return m_windowTitleLabel; }
    JZVPhoneNumberTextField* phoneNumber() const { return m_phoneNumber; }
    JZVVerifyCodeTextField* verifyCode() const { return m_verifyCode; }
    JZVVerifyCodeButtonView* verifyCodeButton() const { return m_verifyCodeButton; }
    XQButton* submitButton() const { return m_submitButton; }
    QLabel* tipsLabel() const { return m_tipsLabel; }
    KQIndicatorView* loadingView() const { return m_loadingView; }

    // The spinner turns where the submit title was; no nesting.
    void startLoading();
    void stopLoading();
    // Again after the title or the tips change their text.
    void layoutSubViews();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_windowTitleLabel = nullptr;
    JZVPhoneNumberTextField* m_phoneNumber = nullptr;
    JZVVerifyCodeTextField* m_verifyCode = nullptr;
    JZVVerifyCodeButtonView* m_verifyCodeButton = nullptr;
    XQButton* m_submitButton = nullptr;
    QLabel* m_tipsLabel = nullptr;
    KQIndicatorView* m_loadingView = nullptr;
};

}  // namespace kq
