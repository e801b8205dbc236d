/*
 * Lays out and paints a titled password field by hand. The constructor sets up the label and the
 * field, resizeEvent() places them, and paintEvent() draws the rule in the row of pixels left free
 * at the bottom. The field's focus picks the rule's colour, so an event filter on the field asks
 * for a repaint.
 */
#include "ui/controls/JQWInputPasswordView.h"

#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSloginSecureTextField.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace kq {

namespace {
constexpr int kTitleHeight = 16;
}

JQWInputPasswordView::JQWInputPasswordView(QWidget* parent)
    : QWidget(parent), m_titleLabel(new QLabel(this)), m_textField(new NSloginSecureTextField(this)) {
    m_titleLabel->setFont(Fonts::systemFontOfSize(13));
    QPalette titlePalette = m_titleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    m_titleLabel->setPalette(titlePalette);
    // The title and the placeholder set here are defaults that setTitle() and setPlaceholdString()
    // replace.
    m_titleLabel->setText(localizedText("登录密码"));

    m_textField->setEchoMode(QLineEdit::Password);
    m_textField->setFrame(false);
    m_textField->setFont(Fonts::systemFontOfSize(14));
    QPalette fieldPalette = m_textField->palette();
    fieldPalette.setColor(QPalette::Text, ThemeColors::colorWithName("g-appColor"));
    fieldPalette.setColor(QPalette::PlaceholderText, ThemeColors::colorWithName("g-appSecondColor"));
    // Lets this widget's background show through the field.
    fieldPalette.setColor(QPalette::Base, Qt::transparent);
    m_textField->setPalette(fieldPalette);
    m_textField->setPlaceholderText(localizedText("JQW_Password_Tips"));
    m_textField->installEventFilter(this);
}

void JQWInputPasswordView::setTitle(const QString& title) {
    m_titleLabel->setText(title);
}

void JQWInputPasswordView::setPlaceholdString(const QString& placeholder) {
    m_textField->setPlaceholderText(placeholder);
}

QString JQWInputPasswordView::stringValue() const {
    return m_textField->text();
}

void JQWInputPasswordView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_titleLabel->setGeometry(0, 0, width(), kTitleHeight);
    // The last pixel row is kept for the rule: at a height of 50 the field covers rows 16 to 48
    // and the rule is row 49.
    m_textField->setGeometry(0, kTitleHeight, width(), height() - kTitleHeight - 1);
}

void JQWInputPasswordView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor rule =
        m_textField->hasFocus() ? QColor(Qt::gray) : ThemeColors::colorWithName("g-seperator");
    painter.fillRect(QRect(0, height() - 1, width(), 1), rule);
}

bool JQWInputPasswordView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_textField && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // A focus change in the child does not repaint this widget, so the rule would keep its old
        // colour. The event is not consumed, and the field still handles it.
        update();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kq
