#pragma once

#include <QLabel>
#include <QWidget>

namespace kq {

class JZVPasswordTextField;
class KQIndicatorView;
class NSTrackingButton;
class XQButton;

// The independent-password form, 300 × 200: the password twice, submit with its spinner, a skip link shown
// after a failure, and the tips line.
class KQSetOnlyPasswordView : public QWidget {
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 200;

    explicit KQSetOnlyPasswordView(QWidget* parent = nullptr);

    JZVPasswordTextField* password() const { return m_password; }
    JZVPasswordTextField* confirmPassword() const { return m_confirmPassword; }
    XQButton* submitButton() const { return m_submitButton; }
    NSTrackingButton* skipButton() const { return m_skipButton; }
    QLabel* tipsLabel() const { return m_tipsLabel; }
    KQIndicatorView* loadingView() const { return m_loadingView; }

    // Loading hides the skip link; stopping leaves it as it is.
    void startLoading();
    void stopLoading();
    void layoutSubViews();

private:
    JZVPasswordTextField* m_password = nullptr;
    JZVPasswordTextField* m_confirmPassword = nullptr;
    XQButton* m_submitButton = nullptr;
    NSTrackingButton* m_skipButton = nullptr;
    QLabel* m_tipsLabel = nullptr;
    KQIndicatorView* m_loadingView = nullptr;
};

}  // namespace kq
