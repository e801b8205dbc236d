#pragma once

#include "features/tradelogin/core/ForgetPasswordForm.h"
#include "ui/ViewController.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kq {

class AppSetting;
class ServerHost;

// The forgotten-password form of the brokers that have one of their own (KJQ, QVB, QJV, WJX; ZQK's tips
// page): the identifying data that broker asks for goes to the trading server picked on the login screen over
// the form's own link, which ends when the form closes.
class ForgetPasswordViewController : public ViewController {
public:
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 320;

    // The broker's tips are in the disclaimers' language of `setting`, which outlives the form.
    ForgetPasswordViewController(ForgetPasswordForm::Kind kind, std::string org,
                                 std::shared_ptr<ServerHost> site, const AppSetting& setting);
    ~ForgetPasswordViewController() override;

    // Runs the form of `org` modally; 0 when that broker has none.
    static int runModal(const std::string& org, const std::shared_ptr<ServerHost>& site,
                        const std::string& title, const AppSetting& setting);

    ForgetPasswordForm::Kind kind() const { return m_kind; }
    void setTitle(const std::string& title);
    const std::shared_ptr<ForgetPasswordForm>& form() const { return m_form; }

    QLabel* titleLabel() const { return m_titleLabel; }
    QLineEdit* accountTextField() const { return m_accountTextField; }
    QComboBox* verifyTypePopButton() const { return m_verifyTypePopButton; }
    QLineEdit* idcardTextField() const { return m_idcardTextField; }
    QLineEdit* birthTextField() const { return m_birthTextField; }
    QLineEdit* emailTextField() const { return m_emailTextField; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    bool isClosed() const { return m_closed; }

    void okButtonAction();
    void cancelButtonAction();
    bool windowShouldClose();

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    QLineEdit* addField(std::string_view label, int row, QLabel** labelOut = nullptr);
    void textFieldDidChange();
    void finish();

    const ForgetPasswordForm::Kind m_kind;
    const AppSetting& m_setting;
    std::shared_ptr<ForgetPasswordForm> m_form;
    std::string m_title;
    size_t m_birthRange = 0;
    bool m_closed = false;
    QPointer<QWidget> m_panel;

    QLabel* m_titleLabel = nullptr;
    QLineEdit* m_accountTextField = nullptr;
    QComboBox* m_verifyTypePopButton = nullptr;
    QLineEdit* m_idcardTextField = nullptr;
    QLineEdit* m_birthTextField = nullptr;
    QLineEdit* m_emailTextField = nullptr;
    QLabel* m_hintTextField = nullptr;
    QGroupBox* m_tipsBox = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_okButton = nullptr;
};

}  // namespace kq
