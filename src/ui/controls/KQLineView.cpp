/*
 * Paints by its background alone: the constructor looks the colour up once.
 */
#include "ui/controls/KQLineView.h"

#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

namespace kq {

KQLineView::KQLineView(QWidget* parent) : QWidget(parent) {
    ViewHelpers::setBackgroundColor(this, ThemeColors::colorWithName(kColorKey));
}

}  // namespace kq
