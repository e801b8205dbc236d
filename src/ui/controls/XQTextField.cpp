/*
 * Paints a themed line edit in layers: the cell draws fill and outline first, QLineEdit draws its
 * text over a transparent base, and the insertion point goes on last. The look lives in the cell:
 * setters store a value there and ask for a repaint, and the two editor colours are also copied
 * into the widget's palette. Edits by the user reach the delegate through textEdited, which
 * setText does not emit.
 */
#include "ui/controls/XQTextField.h"

#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <QPainter>

namespace kq {

XQTextField::XQTextField(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setTextMargins(kTextInset, 0, kTextInset, 0);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette palette = this->palette();
    // An opaque base would cover the fill and outline that paintEvent has already drawn beneath
    // the text.
    palette.setColor(QPalette::Base, Qt::transparent);
    setPalette(palette);
    // Only the user's edits count as changes, as with the desktop's text-change notice.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (m_XQdelegate) {
            m_XQdelegate->textFieldDidChange(this);
        }
    });
}

std::unique_ptr<XQTextField> XQTextField::textField() {
    auto field = std::make_unique<XQTextField>();
    field->setReadOnly(false);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, ThemeColors::colorWithName(kTextColorKey));
    field->setPalette(palette);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->setFillColor(ThemeColors::colorWithName(kFillColorKey));
    field->setFont(Fonts::labelFontOfSize(kFontSize));
    field->setBorderRadius(kBorderRadius);
    return field;
}

void XQTextField::setVerticalAlignment(int64_t alignment) {
    m_cell.verticalAlignment = alignment;
    update();
}

void XQTextField::setBorderWidth(double width) {
    m_cell.borderWidth = width;
    update();
}

void XQTextField::setBorderColor(const QColor& color) {
    m_cell.borderColor = color;
    update();
}

void XQTextField::setBorderRadius(double radius) {
    m_cell.borderRadius = radius;
    update();
}

void XQTextField::setFillColor(const QColor& color) {
    m_cell.fillColor = color;
    update();
}

void XQTextField::setFillGradient(const std::optional<QLinearGradient>& gradient) {
    m_cell.fillGradient = gradient;
    update();
}

void XQTextField::setEditorTextColor(const QColor& color) {
    m_cell.editorTextColor = color;
    applyEditorColors();
    update();
}

void XQTextField::setEditorTextBKColor(const QColor& color) {
    m_cell.editorTextBKColor = color;
    applyEditorColors();
    update();
}

// An invalid colour leaves its palette role as it is, so passing QColor() later does not bring
// back the earlier selection colour.
void XQTextField::applyEditorColors() {
    QPalette palette = this->palette();
    if (m_cell.editorTextColor.isValid()) {
        palette.setColor(QPalette::HighlightedText, m_cell.editorTextColor);
    }
    if (m_cell.editorTextBKColor.isValid()) {
        palette.setColor(QPalette::Highlight, m_cell.editorTextBKColor);
    }
    setPalette(palette);
}

void XQTextField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    m_cell.setUpFieldEditorAttributes(*this);
    applyEditorColors();
}

void XQTextField::paintEvent(QPaintEvent* event) {
    {
        // This painter has to end with its block: QLineEdit::paintEvent opens its own on the same
        // widget, and a widget takes one active painter at a time.
        QPainter painter(this);
        // The fallback background comes from a fresh palette, because the field's own Base is
        // transparent.
        m_cell.drawWithFrame(painter, QRectF(rect()), QPalette().color(QPalette::Base));
    }
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    VerticallyCenteredTextFieldCell::drawInsertionPoint(painter, *this, cursorRect(), m_pointColor);
}

}  // namespace kq
