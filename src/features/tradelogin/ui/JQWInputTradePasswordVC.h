#pragma once

#include "ui/ViewController.h"

#include <QPointer>

#include <optional>
#include <string>

namespace kq {

class AppUser;
class JZVChangePasswordView;
class TradeInstancetype;

// The trade-password prompt before a broker's withdrawal page: the typed password goes to the back office,
// which answers it in its own encrypted form for the page. Ends with 1 (the encrypted form is in
// encryptTradePassword()), -1001 (the account has no trade password yet) or 0 (closed).
class JQWInputTradePasswordVC : public ViewController {
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 180;
    static constexpr int kPanelHeight = 200;

    // The password goes over the broker's session in `sessions` for the broker's account of `user`; both
    // outlive the prompt.
    JQWInputTradePasswordVC(std::string orgName, const TradeInstancetype& sessions, const AppUser& user);
    ~JQWInputTradePasswordVC() override;

    // Runs the prompt for `org` modally; on 1 `encrypted` gets the back office's form of the password.
    static int runModal(const TradeInstancetype& sessions, const AppUser& user, const std::string& org,
                        const std::string& title, std::string* encrypted);

    const std::string& encryptTradePassword() const { return m_encryptTradePassword; }
    void setTitle(const std::string& title);
    JZVChangePasswordView* chgPWDView() const { return m_chgPWDView; }

    void submitButtonAction();
    bool windowShouldClose();
    void closeWindowWithCode(int code);
    std::optional<int> response() const { return m_response; }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear() override;

private:
    void showErrorMessage(const std::string& text);

    std::string m_orgName;
    const TradeInstancetype& m_sessions;
    const AppUser& m_user;
    std::string m_title;
    std::string m_encryptTradePassword;
    JZVChangePasswordView* m_chgPWDView = nullptr;
    QPointer<QWidget> m_panel;
    std::optional<int> m_response;
};

}  // namespace kq
