#pragma once

#include "ui/controls/VerticallyCenteredTextFieldCell.h"

namespace kq {

// The editing colours of password fields: the same as those of the plain entry fields.
class NSLoginSecureTextFieldCell : public VerticallyCenteredTextFieldCell {};

}  // namespace kq
