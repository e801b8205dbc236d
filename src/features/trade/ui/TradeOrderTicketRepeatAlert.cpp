/*
 * Shows a modal warning that the keyboard's Enter keys cannot confirm: OK takes a mouse click. The
 * button is kept from being the default and from taking focus, and the dialog swallows Return and
 * Enter itself. run blocks until the alert ends and gives back no result.
 */
#include "features/trade/ui/TradeOrderTicketRepeatAlert.h"

#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kq {

TradeOrderTicketRepeatAlert::TradeOrderTicketRepeatAlert(QWidget* parent)
    : QDialog(parent), m_ok(new QPushButton(localizedText("确定"), this)) {
    setWindowTitle(localizedText("警告"));
    setModal(true);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto* title = new QLabel(localizedText("警告"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* message = new QLabel(localizedText("placeOrderRiskControl"), this);
    message->setWordWrap(true);
    // Buttons in a QDialog are auto-default, so Enter would press this one; without focus, Space
    // cannot press it either.
    m_ok->setAutoDefault(false);
    m_ok->setDefault(false);
    m_ok->setFocusPolicy(Qt::NoFocus);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(message);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    setMinimumWidth(300);
}

void TradeOrderTicketRepeatAlert::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    // Other keys keep QDialog's handling, so Escape still closes the alert.
    QDialog::keyPressEvent(event);
}

void TradeOrderTicketRepeatAlert::run(QWidget* parent) {
    // The parent is the top-level window of the widget given, so the alert belongs to the whole
    // window; null gives an alert without a parent.
    TradeOrderTicketRepeatAlert alert(parent ? parent->window() : nullptr);
    alert.exec();
}

}  // namespace kq
