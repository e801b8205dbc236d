/*
 * Builds the login field around its secure cell and has Qt mask the typed characters.
 */
#include "ui/controls/NSloginSecureTextField.h"

#include "ui/controls/NSLoginSecureTextFieldCell.h"

namespace kq {

NSloginSecureTextField::NSloginSecureTextField(QWidget* parent)
    : LoginFocusField(std::make_unique<NSLoginSecureTextFieldCell>(), parent) {
    setEchoMode(QLineEdit::Password);
}

}  // namespace kq
