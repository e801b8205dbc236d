#include "ui/quotes/VQQuartzTableCellView.h"

#include "foundation/AppSetting.h"
#include "foundation/ThemeColor.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/QuoteCellColors.h"
#include "ui/ThemeColors.h"

namespace kq {

void VQQuartzTableCellView::fill(KQTableCellViewLayer& cell, const QuoteCellValues::Cell& value) {
    cell.setString(QString::fromStdString(value.text));
    cell.setAlignment(value.alignment);
    cell.setColor(value.fixedColor ? ThemeColors::toQColor(*value.fixedColor)
                                   : ThemeColors::colorWithName(value.colorKey));
    cell.setDelay(value.delay);
}

void VQQuartzTableCellView::fill(KQTableCellViewLayer& cell, const QuoteCellValues::Cell& value,
                                 QuoteCellColors& colors) {
    cell.setString(QString::fromStdString(value.text));
    cell.setAlignment(value.alignment);
    cell.setColor(value.fixedColor ? ThemeColors::toQColor(*value.fixedColor)
                                   : colors.colorWithName(value.colorKey));
    cell.setDelay(value.delay);
}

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
