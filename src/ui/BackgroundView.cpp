/*
 * A colour set here is kept for the getter and also handed to the shared view helper.
 */
#include "ui/BackgroundView.h"

#include "ui/ViewHelpers.h"

namespace kq {

BackgroundView::BackgroundView(QWidget* parent) : QWidget(parent) {}

void BackgroundView::setBackgroundColor(const QColor& color) {
    m_backgroundColor = color;
    ViewHelpers::setBackgroundColor(this, color);
}

}  // namespace kq
