/*
 * Applies the cell's editing attributes at construction and again on each focus gain, and paints
 * the cell's insertion point after the line edit has drawn itself.
 */
#include "ui/controls/KQTextField.h"

#include <QPainter>

namespace kq {

KQTextField::KQTextField(QWidget* parent) : QLineEdit(parent) {
    m_cell.setUpFieldEditorAttributes(*this);
}

void KQTextField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    m_cell.setUpFieldEditorAttributes(*this);
}

void KQTextField::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    VerticallyCenteredTextFieldCell::drawInsertionPoint(painter, *this, cursorRect());
}

}  // namespace kq
