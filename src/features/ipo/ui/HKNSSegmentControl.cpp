/*
 * Runs a two-segment switch in which selecting one segment deselects the other. The selection is
 * kept twice, as the buttons' selected flags and as m_selectedIndex, and buttonAction() brings
 * both into step before it reports. Segment widths are measured once in the constructor from the
 * localized titles, and preferredSize() derives the whole control's width from them.
 */
#include "features/ipo/ui/HKNSSegmentControl.h"

#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kq {

namespace {

// Room kept clear on either side of a title that sets the segments' width.
constexpr int kTitleInset = 4;

}  // namespace

HKNSSegmentControl::HKNSSegmentControl(QWidget* parent) : QWidget(parent) {
    const QString titles[] = {localizedText("暗盘"), localizedText("首日")};
    m_buttons[0] = createBtn(titles[0]);
    m_buttons[1] = createBtn(titles[1]);
    // Both segments take the wider title's room.
    const QFontMetrics metrics(Fonts::labelFontOfSize(12));
    // The width starts at 34, so short titles never shrink a segment. The metrics must use the
    // same font as createBtn(), or a title could be cut off.
    for (const QString& title : titles)
        m_buttonWidth = std::max(m_buttonWidth, metrics.horizontalAdvance(title) + 2 * kTitleInset);
    for (const auto& button : m_buttons)
        button->setFixedWidth(m_buttonWidth);
    // Matches the initial m_selectedIndex of 0; buttonAction() relies on the two agreeing.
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

// Each point a segment gains counts twice: a 40-point title makes 48-point segments and a width of
// 74 + 2 × 14 = 102. The 74 holds two segments, two 2-point insets and a 2-point gap.
QSize HKNSSegmentControl::preferredSize() const {
    return {kWidth + 2 * (m_buttonWidth - kButtonWidth), kHeight};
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
    // Read before m_selectedIndex changes, as selectBtn() looks it up by that index.
    XQButton* before = selectBtn();
    clicked->setSelected(!clicked->isSelected());
    // On a click on the selected segment both pointers are the same button: the line above turns
    // it off and this one turns it on again, so the selection stays.
    before->setSelected(!clicked->isSelected());
    m_selectedIndex = index == 0 ? 0 : 1;
    // Called last, so a callback that reads selectedIndex() or selectBtn() sees the new state.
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
