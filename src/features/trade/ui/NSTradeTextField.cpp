/*
 * Lays out and paints a stepper whose buttons call the actions its owner has set. An unset action
 * makes a click do nothing, so a display-only stepper can leave both empty.
 */
#include "features/trade/ui/NSTradeTextField.h"

#include "ui/ImageUtils.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQButton.h"

#include <QLineEdit>
#include <QPainter>

namespace kq {

namespace {

// The released button passes to `parent`, which deletes it. NoFocus keeps the keyboard in the line
// edit when a button is clicked.
QAbstractButton* stepButton(const char* image, QWidget* parent) {
    const QImage picture = ImageUtils::imageNamed(image);
    auto button = XQButton::highlightButtonWithNormalImage(picture, picture).release();
    button->setParent(parent);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

NSTradeTextField::NSTradeTextField(QWidget* parent) : QWidget(parent) {
    m_textField = new QLineEdit(this);
    m_textField->setFrame(false);
    m_textField->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    m_textField->setPalette(palette);
    m_up = stepButton("jiashou", this);
    m_down = stepButton("jianshou", this);
    connect(m_up, &QAbstractButton::clicked, this, [this] {
        if (m_stepUp) m_stepUp();
    });
    connect(m_down, &QAbstractButton::clicked, this, [this] {
        if (m_stepDown) m_stepDown();
    });
}

void NSTradeTextField::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

// Hides QWidget's non-virtual setEnabled; a call through a QWidget pointer would leave m_enabled
// unchanged.
void NSTradeTextField::setEnabled(bool enabled) {
    m_enabled = enabled;
    m_textField->setEnabled(enabled);
    m_up->setEnabled(enabled);
    m_down->setEnabled(enabled);
}

void NSTradeTextField::resizeEvent(QResizeEvent*) {
    relayout();
}

void NSTradeTextField::relayout() {
    m_down->setGeometry(2, 1, kButtonWidth, kRowHeight);
    m_textField->setGeometry(2 + kButtonWidth, 2, kFieldWidth, kRowHeight);
    // The plus button takes the remaining width: it starts at 102, so a width of 124 leaves 22,
    // and one below 102 gives 0.
    const int plusX = 2 + kButtonWidth + kFieldWidth;
    m_up->setGeometry(plusX, 1, std::max(0, width() - plusX), kRowHeight);
}

void NSTradeTextField::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (m_background.isValid()) painter.fillRect(event->rect(), m_background);
    painter.setPen(ThemeColors::colorWithName(kBorderKey));
    // drawRect with a thin pen reaches one pixel past the size, hence the adjustment.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace kq
