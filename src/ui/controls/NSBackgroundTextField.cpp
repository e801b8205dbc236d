/*
 * Wraps a borderless line edit in a box that this widget paints itself. The inner field holds the
 * text and the focus; its focus callbacks only ask for a repaint, and paintEvent() then picks the
 * outline colour through isEditing(). Resizing centres the field again.
 */
#include "ui/controls/NSBackgroundTextField.h"

#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/ControlDrawing.h"
#include "ui/controls/NSLoginTextField.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace kq {

std::unique_ptr<QLineEdit> NSBackgroundTextField::newTextField() {
    auto field = std::make_unique<NSLoginTextField>();
    ControlDrawing::makeBorderless(*field);
    return field;
}

NSBackgroundTextField::NSBackgroundTextField(QWidget* parent)
    : NSBackgroundTextField(newTextField(), parent) {}

NSBackgroundTextField::NSBackgroundTextField(std::unique_ptr<QLineEdit> field, QWidget* parent)
    : QWidget(parent) {
    // A field passed in may still have a frame of its own. It must not be null.
    ControlDrawing::makeBorderless(*field);
    // Only a field that is also a LoginFocusField gets this box as its delegate and so reports
    // focus changes to it.
    if (auto* login = dynamic_cast<LoginFocusField*>(field.get())) {
        login->setMyDelegate(this);
    }
    m_enabled = true;
    m_cornerRadius = 0;
    m_textField = adoptByParent(std::move(field), static_cast<QWidget*>(this));
    layoutSubViews();
}

void NSBackgroundTextField::setEnabled(bool enabled) {
    m_enabled = enabled;
    // Qt's own flag changes on the inner field only; painting and isEditing() read m_enabled.
    m_textField->setEnabled(enabled);
    update();
}

void NSBackgroundTextField::setStringValue(const QString& value) {
    m_textField->setText(value);
}

QString NSBackgroundTextField::stringValue() const {
    return m_textField->text();
}

bool NSBackgroundTextField::isEditing() const {
    return m_enabled && m_textField->hasFocus();
}

bool NSBackgroundTextField::textFieldDidBecomeFirstResponder(QLineEdit*) {
    // The answer true lets the field keep the focus it has just taken.
    update();
    return true;
}

bool NSBackgroundTextField::textFieldDidResignFirstResponder(QLineEdit*) {
    update();
    return true;
}

void NSBackgroundTextField::layoutSubViews() {
    const int fieldHeight = m_textField->sizeHint().height();
    // Full width at the field's preferred height, centred: in a box 30 high, a field of 20 sits at
    // y 5.
    m_textField->setGeometry(0, (height() - fieldHeight) / 2, width(), fieldHeight);
}

void NSBackgroundTextField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void NSBackgroundTextField::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QColor fill = m_enabled ? m_backgroundColor : ThemeColors::colorWithName(kDisabledBackgroundKey);
    // The background colour is invalid until the owner sets one, and then nothing is filled.
    if (fill.isValid()) {
        painter.fillRect(event->rect(), fill);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    // Stroked on the bounds: the outer half of the line falls outside the view.
    painter.setPen(QPen(isEditing() ? kEditingOutline : ThemeColors::colorWithName(kOutlineKey), 1));
    painter.drawPath(outline);
}

}  // namespace kq
