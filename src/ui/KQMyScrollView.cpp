/*
 * Paints the viewport in the theme's colour and, in the dark skins, replaces both scroll bars with
 * thin ones.
 */
#include "ui/KQMyScrollView.h"

#include "foundation/AppSetting.h"
#include "ui/KQMyScroller.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

#include <memory>

namespace kq {

KQMyScrollView::KQMyScrollView(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    applyTheme();
}

void KQMyScrollView::applyTheme() {
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName(kBackgroundKey));
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
    // The cast finds bars installed by an earlier call, so they are not replaced again; both are
    // set together, so testing the vertical one is enough.
    if (AppSetting::defaultSetting().skinType() >= AppSetting::kSkinBlack &&
        !dynamic_cast<KQMyScroller*>(verticalScrollBar())) {
        setVerticalScrollBar(adoptByParent(std::make_unique<KQMyScroller>(Qt::Vertical), this));
        setHorizontalScrollBar(adoptByParent(std::make_unique<KQMyScroller>(Qt::Horizontal), this));
    }
}

}  // namespace kq
