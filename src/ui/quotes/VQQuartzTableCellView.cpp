#include "ui/quotes/VQQuartzTableCellView.h"

#include "foundation/AppSetting.h"
#include "foundation/ThemeColor.h"
#include "ui/ThemeColors.h"

namespace kq {

QColor VQQuartzTableCellView::flashColor(bool rise) {
    const AppSetting& settings = AppSetting::defaultSetting();
    // Green flashes what goes the green way: up when green rises, down otherwise.
    const bool green = rise == settings.isGreenUP();
    if (settings.skinType() == AppSetting::kSkinWhite) {
        return green ? kWhiteSkinGreenFlash : kWhiteSkinRedFlash;
    }
    return ThemeColors::colorWithName(green ? ThemeColor::kGreen : ThemeColor::kRed, kDarkSkinFlashAlpha);
}

}  // namespace kq
