#pragma once

#include "app/AppLoginRoad.h"

#include <memory>
#include <optional>

namespace kq {

class ViewController;
class Window;
class WindowDelegate;

// The login window: one window whose screen the log-in road supplies and the organisation switch replaces.
// Made once at start and kept for the life of the process. Main thread only.
class AppLoginWindow {
public:
    // The login form's own size: the window holds exactly the form.
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 470;

    AppLoginWindow();
    ~AppLoginWindow();
    AppLoginWindow(const AppLoginWindow&) = delete;
    AppLoginWindow& operator=(const AppLoginWindow&) = delete;

    Window* window() const { return m_window.get(); }
    void setDelegate(WindowDelegate* delegate);
    // Replaces the shown screen; a null screen leaves the window without one.
    void setScreen(std::unique_ptr<ViewController> screen, LoginScreenKind kind);
    ViewController* screen() const { return m_screen.get(); }
    // The kind of the shown screen; nothing while there is none.
    std::optional<LoginScreenKind> screenKind() const;
    // Shows the window and brings it to the front.
    void showWindow();

private:
    std::unique_ptr<Window> m_window;
    std::unique_ptr<ViewController> m_screen;
    LoginScreenKind m_kind = LoginScreenKind::Passport;
};

}  // namespace kq
