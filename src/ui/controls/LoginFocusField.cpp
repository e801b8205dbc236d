#include "ui/controls/LoginFocusField.h"

#include <QFocusEvent>
#include <QPainter>

namespace kq {

LoginFocusField::LoginFocusField(std::unique_ptr<VerticallyCenteredTextFieldCell> cell, QWidget* parent)
    : QLineEdit(parent), m_cell(std::move(cell)) {
    m_cell->setUpFieldEditorAttributes(*this);
    connect(this, &QLineEdit::returnPressed, this, [this] { controlTextDidEndEditing(); });
    // Typing after Return begins a new editing.
    connect(this, &QLineEdit::textEdited, this, [this] { m_editing = hasFocus(); });
}

void LoginFocusField::setCellBackgroundColor(const QColor& color) {
    m_cell->backgroundColor = color;
    m_cell->setUpFieldEditorAttributes(*this);
}

bool LoginFocusField::becomeFirstResponder() {
    m_refused = false;
    setFocus(Qt::OtherFocusReason);
    return hasFocus() && !m_refused;
}

void LoginFocusField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // The skin may have changed since the field was made.
    m_cell->setUpFieldEditorAttributes(*this);
    if (m_myDelegate && !m_myDelegate->textFieldDidBecomeFirstResponder(this)) {
        m_refused = true;
        clearFocus();
        return;
    }
    m_editing = true;
}

void LoginFocusField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The field's own context menu leaves editing under way.
    if (event->reason() != Qt::PopupFocusReason) {
        controlTextDidEndEditing();
    }
}

void LoginFocusField::controlTextDidEndEditing() {
    // Return and the loss of focus after it end one editing only.
    if (!m_editing) {
        return;
    }
    m_editing = false;
    if (m_myDelegate) {
        m_myDelegate->textFieldDidResignFirstResponder(this);
    }
}

void LoginFocusField::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    VerticallyCenteredTextFieldCell::drawInsertionPoint(painter, *this, cursorRect());
}

}  // namespace kq
