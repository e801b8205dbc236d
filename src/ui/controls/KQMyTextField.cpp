/*
 * Lays out an icon, a line edit and an arrow button in one row and paints a rounded frame around
 * them. m_nowColor decides the frame's colour: changedColor picks it from the normal and editing
 * colours, and the first paint falls back to the normal one if nothing was picked. Child positions
 * are worked out anew at each resize.
 */
#include "ui/controls/KQMyTextField.h"

#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/ControlDrawing.h"
#include "ui/controls/KQTextField.h"
#include "ui/controls/XQButton.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kq {

KQMyTextField::KQMyTextField(std::unique_ptr<QLineEdit> textField, QWidget* parent)
    : QWidget(parent),
      m_normalColor(ThemeColors::colorWithName("login-textfiledFrame")),
      m_editorColor(ThemeColors::colorWithName("g-blue")) {
    m_leftImageView = adoptByParent(std::make_unique<QLabel>(), this);
    if (!textField) {
        textField = std::make_unique<KQTextField>();
    }
    // Done before the pointer is moved from on the next line, since textField is null afterwards.
    ControlDrawing::makeBorderless(*textField);
    m_textField = adoptByParent(std::move(textField), this);
    m_rightButton =
        adoptByParent(XQButton::highlightButtonWithImage(ImageUtils::imageWithName("down_arrow")), this);
    m_rightButton->hide();
    layoutSubViews();
}

KQMyTextField::~KQMyTextField() = default;

void KQMyTextField::changedColor(bool normal) {
    m_nowColor = normal ? m_normalColor : m_editorColor;
    update();
}

void KQMyTextField::changeSkinNotification() {
    m_rightButton->setImage(ImageUtils::imageWithName("down_arrow"));
    // The editing state is not stored, so it is read back from the colour in use before that is
    // replaced.
    const bool editing = m_nowColor.isValid() && m_nowColor == m_editorColor;
    m_normalColor = ThemeColors::colorWithName("login-textfiledFrame");
    changedColor(!editing);
}

void KQMyTextField::paintEvent(QPaintEvent*) {
    if (!m_nowColor.isValid()) {
        m_nowColor = m_normalColor;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Clipped to its own path: only the inner half of the line shows.
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kCornerRadius, kCornerRadius);
    painter.setClipPath(frame);
    painter.setPen(QPen(m_nowColor, 1));
    painter.drawPath(frame);
}

void KQMyTextField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void KQMyTextField::layoutSubViews() {
    const int middle = height() / 2;
    m_leftImageView->setGeometry(kIconLeft, middle - kIconSide / 2, kIconSide, kIconSide);
    const int arrowLeft = width() - kArrowRightInset - kArrowSide;
    m_rightButton->setGeometry(arrowLeft, middle - kArrowSide / 2, kArrowSide, kArrowSide);
    // The arrow's space is kept even while it is hidden. At a width of 200 the arrow starts at 176
    // and the field runs from 30 for 144; below 56 the field's width would go negative, hence the
    // clamp to 0.
    const int fieldLeft = kIconLeft + kIconSide + kFieldGap;
    const int fieldHeight = m_textField->sizeHint().height();
    m_textField->setGeometry(fieldLeft, middle - fieldHeight / 2,
                             std::max(0, arrowLeft - kArrowGap - fieldLeft), fieldHeight);
}

}  // namespace kq
