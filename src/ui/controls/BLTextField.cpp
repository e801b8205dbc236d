/*
 * Draws a rounded frame around a borderless line edit that it owns as a child. The owner reports
 * editing through changedColor and controlTextDidBeginEditing; resizing lays the inner field out
 * again.
 */
#include "ui/controls/BLTextField.h"

#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/ControlDrawing.h"

#include <QGraphicsDropShadowEffect>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace kq {

std::unique_ptr<QLineEdit> BLTextField::newTextField() {
    auto field = std::make_unique<QLineEdit>();
    ControlDrawing::makeBorderless(*field);
    return field;
}

BLTextField::BLTextField(QWidget* parent) : BLTextField(newTextField(), parent) {}

// The field must not be null. One from newTextField is stripped of its border twice, which changes
// nothing more.
BLTextField::BLTextField(std::unique_ptr<QLineEdit> field, QWidget* parent) : QWidget(parent) {
    ControlDrawing::makeBorderless(*field);
    m_textField = adoptByParent(std::move(field), static_cast<QWidget*>(this));
    layoutSubViews();
}

// A valid colour set before the first read keeps the theme from being asked.
const QColor& BLTextField::normalColor() {
    if (!m_normalColor.isValid()) {
        m_normalColor = ThemeColors::colorWithName(kNormalColorKey);
    }
    return m_normalColor;
}

void BLTextField::changedColor(bool normal) {
    m_nowColor = normal ? normalColor() : m_editorColor;
    update();
}

void BLTextField::controlTextDidBeginEditing() {
    auto shadow = std::make_unique<QGraphicsDropShadowEffect>();
    shadow->setColor(ThemeColors::colorWithName(kGlowColorKey, kGlowAlpha));
    shadow->setBlurRadius(kGlowBlurRadius);
    shadow->setOffset(0, 0);
    // The widget takes the effect over and deletes the one it had, so repeated calls do not pile
    // up.
    setGraphicsEffect(shadow.release());
}

// Keeps the field at its own height, centred: in a 200 × 30 frame a 20 high field goes to (6, 5)
// and is 188 wide.
void BLTextField::layoutSubViews() {
    const int fieldHeight = m_textField->sizeHint().height();
    m_textField->setGeometry(kFieldInset, (height() - fieldHeight) / 2,
                             std::max(0, width() - 2 * kFieldInset), fieldHeight);
}

void BLTextField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void BLTextField::paintEvent(QPaintEvent*) {
    // Also reached after changedColor(false) with no editing colour set.
    if (!m_nowColor.isValid()) {
        m_nowColor = normalColor();
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kFrameRadius, kFrameRadius);
    // Clipped to its own path, only the inner half of the one-point line shows.
    painter.setClipPath(path);
    painter.setPen(QPen(m_nowColor, 1));
    painter.drawPath(path);
}

}  // namespace kq
