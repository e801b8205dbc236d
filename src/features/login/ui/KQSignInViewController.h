#pragma once

#include "ui/KQBaseViewController.h"

#include <QStringList>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kq {

class XQButton;

// A small screen that asks for a mobile phone number: the area code (mainland, Hong Kong, Macau, Taiwan), a
// digits-only number field, and a confirm button enabled exactly while the number is a valid mobile number.
// Confirming does nothing yet: no screen presents this one. Main thread only.
class KQSignInViewController : public KQBaseViewController {
public:
    // The pull-down's items; the first is its own title item and is not in its menu.
    static const QStringList& regionItems();
    // The text from its first ordinary space to its end (" +852" for "中国香港 +852"); nothing without one.
    static std::optional<QString> getPrexMobileNumber(const QString& text);

    QLabel* mobileLabel() const { return m_mobileLabel; }
    QPushButton* popUpButton() const { return m_popUpButton; }
    QLineEdit* mobileTextField() const { return m_mobileTextField; }
    XQButton* confirmButton() const { return m_confirmButton; }

    // The chosen item's title: its area code becomes the pull-down's title.
    void popUpButtonAction(const QString& title);
    void confirmButtonAction() {}

protected:
    void viewDidLoad() override;
    void setBackgroundColor() override;
    void addSubViews() override;
    void layoutSubViews() override;
    void initialize() override;

private:
    void updateConfirmButton();

    // Children of the view.
    QLabel* m_mobileLabel = nullptr;
    QPushButton* m_popUpButton = nullptr;
    QLineEdit* m_mobileTextField = nullptr;
    XQButton* m_confirmButton = nullptr;
};

}  // namespace kq
