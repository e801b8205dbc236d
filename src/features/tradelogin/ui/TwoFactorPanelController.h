#pragma once

#include "features/tradelogin/core/DoubleAuthentication.h"
#include "ui/ViewController.h"

#include <QPointer>

#include <cstdint>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class QLabel;
class QString;

namespace kq {

class AppSetting;
class AppUser;
class TradeInstancetype;
class XQButton;

// What the two-factor panels do alike: while a request is out the panel's buttons wait and its close box
// is refused; its modal run ends with one of DoubleAuthentication's responses. Main thread only.
class TwoFactorPanelController : public ViewController {
public:
    ~TwoFactorPanelController() override;

    // The held login's session comes from here.
    const TradeInstancetype& sessions() const { return m_sessions; }
    // The signed-in user whose current broker's login is held, and the settings it is sent again in.
    const AppUser& user() const { return m_user; }
    const AppSetting& setting() const { return m_setting; }

    bool isLoading() const { return m_isLoading; }
    // The close box: refused with a prompt while a request is out; else ends the run with 0.
    bool windowShouldClose();
    // Ends the modal run with `response` and closes the panel.
    void closeWindowWithCode(int response);
    // The response the panel ended with; empty while it is open.
    std::optional<int> response() const { return m_response; }
    // The seconds left on the code button's countdown.
    int count() const { return m_count; }

    // The panels' blue button with a white title of `fontSize` points.
    static XQButton* highlightButton(QWidget* parent, std::string_view key, double fontSize);
    // A label in the theme's "trade-title" colour, 12 points.
    static QLabel* titleLabel(QWidget* parent, const QString& text);

protected:
    // The panel finds the held login's session in `sessions` and its account in `user`; all three outlive it.
    TwoFactorPanelController(const TradeInstancetype& sessions, const AppUser& user,
                             const AppSetting& setting)
        : m_sessions(sessions), m_user(user), m_setting(setting) {}

    // Runs the view in the titled "双重认证" panel over the theme's `backgroundColor` (none: the panel's own)
    // and answers the response; a run stopped from outside ends as closed.
    int runTitledPanel(const char* backgroundColor);

    void startLoading();
    void stopLoading();
    // The buttons that wait while a request is out.
    virtual void setButtonsEnabled(bool enabled) = 0;

    // The held login, both its session and its account; a prompt on the panel and nothing when either is
    // gone.
    struct HeldLogin {
        std::shared_ptr<TradeProxy> session;
        std::shared_ptr<UserTradeAccountInfor> account;
    };
    std::optional<HeldLogin> heldLoginOrPrompt();
    // What takes the outcome of the login sent again, while the panel lives: the buttons back, the outcome's
    // alert shown, and the panel closed when the outcome says so.
    std::function<void(DoubleAuthentication::Outcome)> outcomeHandler();

    // The code button's countdown from `m_count`: "<n>秒内有效" on the button, which stays off, one step a
    // second; at 0 the button turns on and shows `idleTitle` again.
    void startTimer(XQButton* button, const char* idleTitle);
    void stopTimer();

    int m_count = 60;
    bool m_isLoading = false;
    std::optional<int> m_response;
    QPointer<QWidget> m_panel;

private:
    void onTimer(XQButton* button, const char* idleTitle);

    const TradeInstancetype& m_sessions;
    const AppUser& m_user;
    const AppSetting& m_setting;

    uint64_t m_timer = 0;
};

}  // namespace kq
