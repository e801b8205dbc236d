#pragma once

class QLineEdit;

namespace kq {

// Focus callbacks of the login fields. Both are optional: the defaults behave as if nobody listened.
class MyNSTextFieldDelegate {
public:
    virtual ~MyNSTextFieldDelegate() = default;
    // After the field took focus; false sends the focus away again.
    virtual bool textFieldDidBecomeFirstResponder(QLineEdit*) { return true; }
    // When editing of the field ends (focus lost or Return); the answer is not used.
    virtual bool textFieldDidResignFirstResponder(QLineEdit*) { return true; }
};

}  // namespace kq
