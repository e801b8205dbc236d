#include "ui/controls/NSTradePopUpButton.h"

#include <QAction>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QToolButton>

#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQMyMenu.h"

namespace kq {

namespace {

void setTextColor(QLabel* label, std::string_view key) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(key));
    label->setPalette(palette);
}

}  // namespace

NSTradePopUpButton::NSTradePopUpButton(QWidget* parent) : QWidget(parent) {
    m_textField = new QLabel(this);
    // The titles are a broker's names: shown as they stand.
    m_textField->setTextFormat(Qt::PlainText);
    m_textField->setFont(Fonts::systemFontOfSize(12));
    m_textField->setTextInteractionFlags(Qt::NoTextInteraction);
    m_textField->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextColor(m_textField, "g-appColor");
    m_button = new QToolButton(this);
    m_button->setAutoRaise(true);
    m_button->setCheckable(true);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setStyleSheet("QToolButton { border: none; background: transparent; }");
    const QImage arrow = ImageUtils::imageWithName("down_arrow");
    if (!arrow.isNull()) {
        m_button->setIcon(QIcon(QPixmap::fromImage(arrow)));
    } else {
        m_button->setArrowType(Qt::DownArrow);
    }
    QObject::connect(m_button, &QToolButton::clicked, this, [this] {
        m_button->setChecked(false);
        buttonAction();
    });
    m_customMenu = new KQMyMenu(QStringLiteral("custom"), this);
    layoutSubViews();
}

void NSTradePopUpButton::addItem(const QString& title) {
    QAction* item = m_customMenu->addAction(title);
    QObject::connect(item, &QAction::triggered, this,
                     [this, item] { itemAction(m_customMenu->actions().indexOf(item)); });
}

void NSTradePopUpButton::addItems(const std::vector<QString>& titles) {
    m_customMenu->clear();
    for (const auto& title : titles) {
        addItem(title);
    }
    if (!titles.empty()) {
        setButtonTitle(titles.front());
    }
}

void NSTradePopUpButton::addTarget(QObject* target, std::function<void(NSTradePopUpButton*)> action) {
    m_target = target;
    m_action = std::move(action);
}

void NSTradePopUpButton::setButtonTitle(const QString& title) {
    if (title.isEmpty()) {
        return;
    }
    m_textField->setText(title);
}

QString NSTradePopUpButton::title() const {
    return m_textField->text();
}

void NSTradePopUpButton::setEnabled(bool enabled) {
    m_enabled = enabled;
    m_button->setEnabled(enabled);
    m_textField->setEnabled(enabled);
    setTextColor(m_textField, enabled ? "g-appColor" : "g-appSecondColor");
    update();
}

void NSTradePopUpButton::setBackgroundColor(const std::optional<QColor>& color) {
    m_backgroundColor = color;
    update();
}

void NSTradePopUpButton::buttonAction() {
    if (!m_enabled) {
        return;
    }
    if (m_arrowAction) {
        m_arrowAction();
        return;
    }
    m_customMenu->popup(mapToGlobal(QPoint(m_textField->x(), height() + kMenuDrop)));
}

void NSTradePopUpButton::itemAction(int64_t index) {
    const auto items = m_customMenu->actions();
    if (index < 0 || index >= items.size()) {
        return;
    }
    m_seletedIndex = index;
    setButtonTitle(items[static_cast<int>(index)]->text());
    if (m_action) {
        m_action(this);
    }
}

void NSTradePopUpButton::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (m_backgroundColor) {
        painter.fillRect(event->rect(),
                         m_enabled ? *m_backgroundColor : ThemeColors::colorWithName("g-enabled-background"));
    }
    painter.setPen(QPen(ThemeColors::colorWithName("g-seperator"), 1));
    painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
}

void NSTradePopUpButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void NSTradePopUpButton::layoutSubViews() {
    const int textWidth = std::max(0, width() - kArrowWidth - kTextLeft);
    m_textField->setGeometry(kTextLeft, kTextTop, textWidth, std::max(0, height() - kTextTop));
    m_button->setGeometry(kTextLeft + textWidth, 0, kArrowWidth, height());
}

}  // namespace kq
