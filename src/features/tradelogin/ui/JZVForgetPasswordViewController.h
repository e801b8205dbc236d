#pragma once

#include "ui/ViewController.h"

#include <QPointer>

#include <optional>
#include <string>

namespace kq {

class AppUser;
class JZVChangePasswordView;
class TradeInstancetype;

// The set-trade-password panel: the new trade password typed twice, sent over the broker's trade session.
// Ends with 1 once the back office set it, 0 when the user closed the panel.
class JZVForgetPasswordViewController : public ViewController {
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 240;

    // The password goes over the broker's session in `sessions` for the broker's account of `user`; both
    // outlive the panel.
    JZVForgetPasswordViewController(std::string orgName, const TradeInstancetype& sessions,
                                    const AppUser& user);

    // Runs the panel modally for `org` under `title` and answers its response.
    static int runModal(const TradeInstancetype& sessions, const AppUser& user, const std::string& org,
                        const std::string& title);

    const std::string& orgName() const { return m_orgName; }
    void setOrgName(std::string org) { m_orgName = std::move(org); }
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
    void updateSubmitEnabled();
    void showErrorMessage(const std::string& text);

    std::string m_orgName;
    const TradeInstancetype& m_sessions;
    const AppUser& m_user;
    std::string m_title;
    JZVChangePasswordView* m_chgPWDView = nullptr;
    QPointer<QWidget> m_panel;
    std::optional<int> m_response;
};

}  // namespace kq
