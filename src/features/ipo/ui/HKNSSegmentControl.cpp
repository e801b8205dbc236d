#include "features/ipo/ui/HKNSSegmentControl.h"

#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace kq {

HKNSSegmentControl::HKNSSegmentControl(QWidget* parent) : QWidget(parent) {
    m_buttons[0] = createBtn(localizedText("暗盘"));
    m_buttons[1] = createBtn(localizedText("首日"));
    m_buttons[0]->setSelected(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kInset, kInset, kInset, kInset);
    layout->setSpacing(0);
    layout->addWidget(m_buttons[0]);
    layout->addStretch(1);
    layout->addWidget(m_buttons[1]);
    for (int64_t index = 0; index < 2; ++index)
        m_buttons[static_cast<size_t>(index)]->addTarget([this, index] { buttonAction(index); });
}

XQButton* HKNSSegmentControl::createBtn(const QString& title) {
    auto button = XQButton::selectedButtonWithTitle(
        title, ThemeColors::colorWithName("g-background2"), ThemeColors::colorWithName("g-background1"),
        TextAttributes{Fonts::labelFontOfSize(12), ThemeColors::colorWithName("g-appColor")},
        ThemeColors::colorWithName("g-blue"));
    button->setBorder(false);
    button->setFixedWidth(kButtonWidth);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setParent(this);
    return button.release();
}

void HKNSSegmentControl::buttonAction(int64_t index) {
    XQButton* clicked = button(index);
    XQButton* before = selectBtn();
    clicked->setSelected(!clicked->isSelected());
    before->setSelected(!clicked->isSelected());
    m_selectedIndex = index == 0 ? 0 : 1;
    if (m_valueChanged) m_valueChanged(m_selectedIndex);
}

void HKNSSegmentControl::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(outline, ThemeColors::colorWithName("g-background2"));
}

}  // namespace kq
