#include "ui/controls/XQSearchField.h"

#include <QFocusEvent>

namespace kq {

XQSearchField::XQSearchField(QWidget* parent) : QLineEdit(parent) {
    setClearButtonEnabled(true);
}

void XQSearchField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (m_focusDetactDelegate) {
        m_focusDetactDelegate->textFieldDidBecomeFirstResponder(this);
    }
}

void XQSearchField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A pop-up of the field's own (its context menu) leaves editing under way.
    if (event->reason() != Qt::PopupFocusReason && m_focusDetactDelegate) {
        m_focusDetactDelegate->textFieldDidResignFirstResponder(this);
    }
}

}  // namespace kq
