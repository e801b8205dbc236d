#pragma once

#include "ui/controls/JZVFrameView.h"

namespace kq {

class JQWInputPasswordView;
class KQIndicatorView;
class XQButton;

// The titled password form of the set-trade-password panel and the trade-password prompt: one or two password
// inputs over a submit button that shows a spinner while a request is out.
class JZVChangePasswordView : public JZVFrameView {
public:
    explicit JZVChangePasswordView(QWidget* parent = nullptr);

    JQWInputPasswordView* newPassword() const { return m_newPassword; }
    JQWInputPasswordView* confirmPassword() const { return m_confirmPassword; }
    XQButton* submitButton() const { return m_submitButton; }
    KQIndicatorView* loadingView() const { return m_loadingView; }

    // One-input mode hides the second input.
    bool setOrInputTradePass() const { return m_setOrInputTradePass; }
    void setSetOrInputTradePass(bool oneInput);

    bool isloading() const { return m_isloading; }
    void startLoading();
    void stopLoading();
    // Both inputs emptied, as the form hides.
    void clearInputs();

protected:
    void addSubViews() override;
    void layoutSubViews() override;

private:
    JQWInputPasswordView* m_newPassword = nullptr;
    JQWInputPasswordView* m_confirmPassword = nullptr;
    XQButton* m_submitButton = nullptr;
    KQIndicatorView* m_loadingView = nullptr;
    bool m_setOrInputTradePass = false;
    bool m_isloading = false;
};

}  // namespace kq
