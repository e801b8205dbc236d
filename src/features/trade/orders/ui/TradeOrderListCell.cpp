/*
 * Places and paints one table cell by hand, without a Qt layout. Construction, a resize and a
 * child's layout request all end in layoutSubViews, which works from fixed widths or, in English,
 * from the widths the texts need. sizeHint repeats the same arithmetic, so the two must change
 * together. A flash is a colour held in m_flash, which paintEvent fills behind the children until
 * a timer makes it transparent again.
 */
#include "features/trade/orders/ui/TradeOrderListCell.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "features/trade/orders/ui/TradeListPane.h"
#include "foundation/AppSetting.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSTrackingButton.h"

namespace kq {

namespace {

const QColor kPaleGreen{180, 235, 179};
const QColor kPaleRed{246, 202, 206};

QLabel* centredLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    label->setPalette(palette);
    return label;
}

}  // namespace

// The language is read once here, so a cell keeps its kind of layout for life.
TradeOrderListCell::TradeOrderListCell(std::string identifier, bool isfinish, QWidget* parent)
    : QWidget(parent),
      m_identifier(std::move(identifier)),
      m_isfinish(isfinish),
      m_english(orderListsInEnglish()) {
    m_textField = centredLabel(this);
    m_statustextField = centredLabel(this);
    m_cancelButton =
        NSTrackingButton::buttonWithTitle(localizedText("撤单"), ThemeColors::colorWithName("g-green"), 12)
            .release();
    // release() gave up the button's ownership; from here the cell, as its parent, deletes it.
    m_cancelButton->setParent(this);
    m_modifyButton =
        NSTrackingButton::buttonWithTitle(localizedText("改单"), QColor(48, 143, 255), 12).release();
    m_modifyButton->setParent(this);
    layoutSubViews();
}

// With isGreenUP set, a rise is green and a fall red; otherwise the two swap. On the white skin
// with green up, a rise gives (180, 235, 179) and a fall (246, 202, 206).
QColor TradeOrderListCell::riseColor() {
    const auto& settings = AppSetting::defaultSetting();
    const bool green = settings.isGreenUP();
    if (settings.skinType() == AppSetting::kSkinWhite) {
        return green ? kPaleGreen : kPaleRed;
    }
    return ThemeColors::colorWithName(green ? "g-green" : "g-red", 0.2f);
}

QColor TradeOrderListCell::fallColor() {
    const auto& settings = AppSetting::defaultSetting();
    const bool green = settings.isGreenUP();
    if (settings.skinType() == AppSetting::kSkinWhite) {
        return green ? kPaleRed : kPaleGreen;
    }
    return ThemeColors::colorWithName(green ? "g-red" : "g-green", 0.2f);
}

void TradeOrderListCell::startFlashByRise(bool rise) {
    m_flash = rise ? riseColor() : fallColor();
    update();
    // A second flash within the time ends with the first one's clear, as it always has.
    QTimer::singleShot(kFlashMilliseconds, this, [this] {
        // The cell is the timer's context object, so a cell deleted within the 300 ms gets no
        // call.
        m_flash = QColor(Qt::transparent);
        update();
    });
}

void TradeOrderListCell::paintEvent(QPaintEvent*) {
    if (m_flash.alpha() > 0) {
        QPainter painter(this);
        painter.fillRect(rect(), m_flash);
    }
}

void TradeOrderListCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

bool TradeOrderListCell::event(QEvent* event) {
    // A label whose text changes asks its parent for a new layout: the English widths follow the texts.
    if (event->type() == QEvent::LayoutRequest) layoutSubViews();
    return QWidget::event(event);
}

QSize TradeOrderListCell::sizeHint() const {
    // isHidden() tells an explicit hide, unlike isVisible(), which is also false while a parent is
    // not shown yet. The hint is therefore right before the table first appears.
    if (m_statustextField->isHidden()) return {m_textField->sizeHint().width(), 24};
    // The rightmost shown child sets the width. A hidden cancel button still counts when modify is
    // shown, because layoutSubViews keeps its place free.
    const QWidget* last = !m_modifyButton->isHidden()   ? static_cast<QWidget*>(m_modifyButton)
                          : !m_cancelButton->isHidden() ? static_cast<QWidget*>(m_cancelButton)
                                                        : static_cast<QWidget*>(m_statustextField);
    if (!m_english) {
        // With modify shown: 2 * 30 + 56 + 3 + 5 = 124. With cancel as the last: 30 + 56 + 3 = 89.
        const int right = last == m_modifyButton   ? 2 * kButtonWidth + kStatusWidth + 3 + 5
                          : last == m_cancelButton ? kButtonWidth + kStatusWidth + 3
                                                   : kStatusWidth;
        return {right, 24};
    }
    const int status = m_statustextField->sizeHint().width();
    // For widths of 40, 50 and 45, cancel ends at 40 + 10 + 50 = 100 and modify at 100 + 10 + 45 =
    // 155.
    const int cancel = status + kEnglishGap + m_cancelButton->fittingSize().width();
    const int right = last == m_modifyButton   ? cancel + kEnglishGap + m_modifyButton->fittingSize().width()
                      : last == m_cancelButton ? cancel
                                               : status;
    return {right, 24};
}

void TradeOrderListCell::layoutSubViews() {
    if (m_english) {
        // The buttons have no size hint of their own: each takes the width its title needs.
        const int status = m_statustextField->sizeHint().width();
        m_statustextField->setGeometry(0, 4, status, 20);
        // The buttons are as wide as their titles: the gaps alone keep the words apart.
        m_cancelButton->setGeometry(status + kEnglishGap, 2, m_cancelButton->fittingSize().width(), 20);
        m_modifyButton->setGeometry(m_cancelButton->geometry().right() + 1 + kEnglishGap, 2,
                                    m_modifyButton->fittingSize().width(), 20);
        const int text = m_textField->sizeHint().width();
        // A text wider than the cell gets a negative x and loses the same on both sides: 80 in a
        // cell of 60 starts at -10.
        m_textField->setGeometry((width() - text) / 2, 0, text, height());
        return;
    }
    m_statustextField->setGeometry(0, 4, kStatusWidth, 20);
    m_cancelButton->setGeometry(kStatusWidth + 3, 2, kButtonWidth, 20);
    // QRect::right() is the last pixel inside, hence the + 1: cancel covers 59 to 88 and modify
    // starts at 94.
    m_modifyButton->setGeometry(m_cancelButton->geometry().right() + 1 + 5, 2, kButtonWidth, 20);
    // This label spans the whole cell but was created first, so it lies beneath the buttons and
    // does not take their clicks.
    m_textField->setGeometry(0, 0, width(), height());
}

}  // namespace kq
