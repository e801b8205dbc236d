#pragma once

#include "ui/controls/LoginFocusField.h"

namespace kq {

// The password field of the login forms: the focus reporting of the plain login field, the text hidden.
class NSloginSecureTextField : public LoginFocusField {
public:
    explicit NSloginSecureTextField(QWidget* parent = nullptr);
};

}  // namespace kq
