#include "features/trade/ui/TradeOrderTicketStepperField.h"

#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace kq {

namespace {
// The focus border, fixed whatever the skin.
const QColor kFocusColor{48, 143, 255};

QToolButton* makeButton(QWidget* parent, const QString& fallback, std::string_view image) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    const QImage picture = ImageUtils::imageWithName(image);
    if (!picture.isNull()) {
        button->setIcon(QIcon(QPixmap::fromImage(picture)));
    } else {
        button->setText(fallback);
    }
    return button;
}
}  // namespace

TradeOrderTicketStepperField::TradeOrderTicketStepperField(QWidget* parent)
    : QWidget(parent),
      m_minus(makeButton(this, QStringLiteral("-"), "jianshou")),
      m_textField(new QLineEdit(this)),
      m_plus(makeButton(this, QStringLiteral("+"), "jiashou")),
      m_menuButton(makeButton(this, QStringLiteral("▾"), "down_arrow")) {
    m_textField->setFrame(false);
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, ThemeColors::colorWithName("g-appColor"));
    m_textField->setPalette(palette);
    m_textField->installEventFilter(this);
    connect(m_plus, &QToolButton::clicked, this, [this] {
        if (m_stepUp) m_stepUp();
    });
    connect(m_minus, &QToolButton::clicked, this, [this] {
        if (m_stepDown) m_stepDown();
    });
    connect(m_menuButton, &QToolButton::clicked, this,
            [this] { customMenu()->popup(mapToGlobal(QPoint(m_minus->x(), height() + 4))); });
    setMinimumHeight(kHeight + 3);
    layoutParts();
}

QMenu* TradeOrderTicketStepperField::customMenu() {
    if (!m_menu) {
        m_menu = new QMenu(QStringLiteral("custom"), this);
        m_menu->addActions(m_actions);
    }
    return m_menu;
}

void TradeOrderTicketStepperField::setItems(const QStringList& titles) {
    if (m_menu) m_menu->clear();
    qDeleteAll(m_actions);
    m_actions.clear();
    for (int i = 0; i < titles.size(); ++i) {
        auto* action = new QAction(titles[i], this);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, i] { chooseItem(i); });
        m_actions.append(action);
    }
    if (m_menu) m_menu->addActions(m_actions);
}

void TradeOrderTicketStepperField::chooseItem(int index) {
    const auto& actions = m_actions;
    if (index < 0 || index >= actions.size()) return;
    for (auto* action : actions)
        action->setChecked(false);
    m_selectedIndex = index;
    if (m_selectFlag) actions[index]->setChecked(true);
    if (m_choice) m_choice(index);
}

QString TradeOrderTicketStepperField::GetItemTitle(int index) {
    const auto& actions = m_actions;
    for (int i = 0; i < actions.size(); ++i)
        actions[i]->setChecked(i == index && m_selectFlag);
    m_selectedIndex = index;
    const bool locked = index >= 1 && m_locks && index < actions.size();
    m_textField->setReadOnly(locked);
    const QImage padlock = ImageUtils::imageWithName(locked ? "suo" : "suo_kai");
    if (!padlock.isNull()) m_menuButton->setIcon(QIcon(QPixmap::fromImage(padlock)));
    m_menuButton->setText(locked ? QStringLiteral("🔒") : QStringLiteral("▾"));
    update();
    return locked ? actions[index]->text() : localizedText("价格");
}

void TradeOrderTicketStepperField::setButtonTitle(const QString& text) {
    if (text.isEmpty()) return;
    m_textField->setText(text);
    if (m_textField->hasFocus()) m_textField->end(false);
}

void TradeOrderTicketStepperField::clean() {
    m_textField->clear();
}

void TradeOrderTicketStepperField::setFieldEnabled(bool enabled) {
    for (QWidget* part : {static_cast<QWidget*>(m_minus), static_cast<QWidget*>(m_textField),
                          static_cast<QWidget*>(m_plus), static_cast<QWidget*>(m_menuButton)}) {
        part->setEnabled(enabled);
    }
    update();
}

void TradeOrderTicketStepperField::layoutParts() {
    const int top = 2;
    m_minus->setGeometry(0, top, kButtonWidth, kHeight);
    const int fieldWidth = std::max(0, width() - 2 * kButtonWidth - kMenuButtonWidth - 1);
    m_textField->setGeometry(kButtonWidth, top, fieldWidth, kHeight);
    m_plus->setGeometry(kButtonWidth + fieldWidth, top, kButtonWidth, kHeight);
    m_menuButton->setGeometry(2 * kButtonWidth + fieldWidth, top, kMenuButtonWidth, kMenuButtonWidth);
}

void TradeOrderTicketStepperField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();
}

bool TradeOrderTicketStepperField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_textField && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void TradeOrderTicketStepperField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(ThemeColors::colorWithName("specialty-searchStock"));
    const bool focused = m_textField->hasFocus() && m_textField->isEnabled();
    painter.setPen(focused ? kFocusColor : ThemeColors::colorWithName("g-seperator"));
    painter.drawRoundedRect(bounds, kCornerRadius, kCornerRadius);
}

}  // namespace kq
