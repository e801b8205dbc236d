#pragma once

#include "trade/link/TradeEnvironment.h"
#include "ui/ViewController.h"

#include <QPointer>

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace kq {

class AppUser;
class NSloginSecureTextField;
class TradeInstancetype;
class XQButton;

// The change-password form of a broker account's login or trade password: in a modal panel when the back
// office demands a new password at login (mode 1, closes with 1 once changed), or as a tab of the account
// settings (mode 3, logs the current broker out after a change and offers a new login).
class ModifyTradePasswordViewController : public ViewController {
public:
    static constexpr int kWidth = 450;
    static constexpr int kHeight = 280;

    // The change goes over the broker's session in the trade log-in's registry, which outlives the form, for
    // the log-in's user; the log-in offered after a change runs in `tradeLogin`. Throws std::invalid_argument
    // when a piece of it is missing.
    explicit ModifyTradePasswordViewController(TradeLoginEnvironment tradeLogin);
    ~ModifyTradePasswordViewController() override;

    // The trade login's forced change: mode 1, reset type "0", for `org`.
    static int runModal(const TradeLoginEnvironment& tradeLogin, const std::string& org,
                        const std::string& title);

    int createType() const { return m_createtype; }
    void setCreateType(int type) { m_createtype = type; }
    const std::string& resetType() const { return m_reset_type; }
    void setResetType(std::string type) { m_reset_type = std::move(type); }
    void setOrg(std::string org) { m_org = std::move(org); }
    void setTitle(const std::string& title);

    bool isLoading() const { return m_isLoading; }
    QComboBox* companycomBox() const { return m_companycomBox; }
    NSloginSecureTextField* oldpasswordTextField() const { return m_oldpasswordTextField; }
    NSloginSecureTextField* newpasswordTextField() const { return m_newpasswordTextField; }
    NSloginSecureTextField* comfirmpasswordTextField() const { return m_comfirmpasswordTextField; }
    QLabel* errorLabel() const { return m_errorLabel; }
    QLabel* promptLabel() const { return m_promptLabel; }
    QPushButton* confirmButton() const { return m_confirmButton; }
    QPushButton* cleanButton() const { return m_cleanButton; }
    XQButton* lockButton() const { return m_lockButton; }
    QLabel* lockTipsLabel() const { return m_lockTipsLabel; }

    void confirmButtonClicked();
    void cleanButtonClicked();
    bool windowShouldClose();
    void closeWindowWithCode(int code);
    // Unbinds the two-factor device of the pop-up's broker, through the two-factor panel in its unbind mode.
    void lockButtonAction();
    std::optional<int> response() const { return m_response; }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void cleanAll();
    void rebuildBrokers();
    void SetWarinInfoForOrg(const std::string& org);
    void startLoading();
    void stopLoading();
    void alert(const std::string& text);
    void Loginouttrade();
    std::string shownBroker() const;

    const TradeLoginEnvironment m_tradeLogin;
    TradeInstancetype& m_sessions;
    AppUser& m_user;
    int m_createtype = 1;
    std::string m_reset_type = "0";
    std::string m_org;
    std::string m_title;
    std::vector<std::string> m_brokerOrgs;  // the organisation code of each pop-up item
    bool m_isLoading = false;
    std::optional<int> m_response;
    QPointer<QWidget> m_panel;

    QLabel* m_titleLabel = nullptr;
    QLabel* m_brokerNameLabel = nullptr;
    QComboBox* m_companycomBox = nullptr;
    NSloginSecureTextField* m_oldpasswordTextField = nullptr;
    NSloginSecureTextField* m_newpasswordTextField = nullptr;
    NSloginSecureTextField* m_comfirmpasswordTextField = nullptr;
    QLabel* m_errorLabel = nullptr;
    QLabel* m_promptLabel = nullptr;
    QPushButton* m_cleanButton = nullptr;
    QPushButton* m_confirmButton = nullptr;
    XQButton* m_lockButton = nullptr;
    QLabel* m_lockTipsLabel = nullptr;
};

}  // namespace kq
