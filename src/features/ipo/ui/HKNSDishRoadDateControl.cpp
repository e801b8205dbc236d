/*
 * Builds a fixed row of arrow, text and arrow that resizes itself whenever the text between the
 * arrows changes.
 */
#include "features/ipo/ui/HKNSDishRoadDateControl.h"

#include "features/ipo/ui/DishRoadViewKit.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"

#include <QHBoxLayout>

namespace kq {

HKNSDishRoadDateControl::HKNSDishRoadDateControl(QWidget* parent) : QWidget(parent) {
    // The arrows are the assets themselves, not looked up through the skin's image table.
    m_leftBtn = XQButton::highlightButtonWithImage(ImageUtils::imageNamed("arrow_left")).release();
    m_rightBtn = XQButton::highlightButtonWithImage(ImageUtils::imageNamed("arrow_right")).release();
    m_label = dishroadkit::plainLabel(this, Fonts::labelFontOfSize(12), "g-appColor");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacing);
    // The factories hand over buttons without a parent; setParent() makes this widget their owner,
    // so they are deleted with it.
    for (XQButton* arrow : {m_leftBtn.data(), m_rightBtn.data()}) {
        arrow->setParent(this);
        arrow->setFixedSize(kArrowSide, kArrowSide);
    }
    layout->addWidget(m_leftBtn);
    layout->addWidget(m_label);
    layout->addWidget(m_rightBtn);
    // The widget is held at the row's size hint, the text's width plus 34 (two 11-point arrows and
    // two 6-point gaps), so a resize by the owner has no effect.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace kq
