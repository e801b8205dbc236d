#include "features/ipo/ui/HKNSDishRoadFoldControl.h"

#include "features/ipo/ui/DishRoadViewKit.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"

#include <QMouseEvent>

#include <algorithm>

namespace kq {

HKNSDishRoadFoldControl::HKNSDishRoadFoldControl(QWidget* parent) : QWidget(parent) {
    m_topLine = new KQLineView(this);
    m_foldBtn = XQButton::selectedButtonWithNormalImage(ImageUtils::imageWithName("arrow_right"),
                                                        ImageUtils::imageWithName("arrow_down"))
                    .release();
    m_foldBtn->setParent(this);
    m_foldBtn->setFixedSize(kButtonSide, kButtonSide);
    m_label = dishroadkit::plainLabel(this, Fonts::boldSystemFontOfSize(13), "g-appColor");
    m_rightLabel = dishroadkit::plainLabel(this, Fonts::boldSystemFontOfSize(11), "g-appSecondColor");
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_rightLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The labels lie over the header: clicks on them reach it.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_rightLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    layoutParts();
}

void HKNSDishRoadFoldControl::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
}

void HKNSDishRoadFoldControl::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->pos());
    m_pressed = false;
    if (click && m_foldBtn) m_foldBtn->click();
}

void HKNSDishRoadFoldControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();
}

void HKNSDishRoadFoldControl::layoutParts() {
    const int w = width();
    const int h = height();
    m_topLine->setGeometry(kInset, 0, std::max(0, w - 2 * kInset), 1);
    m_foldBtn->move(w - kInset - kButtonSide, (h - kButtonSide) / 2);
    // Both texts are written later by the owner: each label spans the room up to the arrow, the title
    // aligned left and the caption right, so neither needs placing again.
    const int room = std::max(0, m_foldBtn->x() - kCaptionGap - kInset);
    m_label->setGeometry(kInset, 0, room, h);
    m_rightLabel->setGeometry(kInset, 0, room, h);
}

}  // namespace kq
