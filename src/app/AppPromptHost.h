#pragma once

#include "ui/controls/XQPromptView.h"

namespace kq {

class AppDelegate;

// Where the prompts go: over the main window while it is shown, else over the login window, whichever window
// happens to be active (a closed dialog leaves none). Away from the main window they become desktop
// notifications. The delegate installs it for its own life.
class AppPromptHost final : public PromptHost {
public:
    explicit AppPromptHost(AppDelegate& delegate) : m_delegate(delegate) {}

    bool isMainWindowVisible() override;
    QWidget* mainWindowContentView() override;
    QWidget* loginWindowContentView() override;
    bool isMainWindowKey() override;
    void deliverNotification(const QString& title, const QString& message) override;

private:
    AppDelegate& m_delegate;
};

}  // namespace kq
