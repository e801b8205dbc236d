/*
 * Swaps the kept stock code in a fixed order: close, clean, store, then request again if on
 * screen.
 */
#include "features/boards/ui/KQSmartViewController.h"

#include "features/boards/core/DarkPoolVenueFeed.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

namespace kq {

void KQSmartViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    addNotification();
}

void KQSmartViewController::setBackgroundColor() {
    ViewHelpers::setBackgroundColor(view(), ThemeColors::colorWithName("g-background2"));
}

void KQSmartViewController::onItemChangeWithStockCode(const std::string& code) {
    if (!DarkPoolVenueFeed::takesStockCode(m_stockCode, code)) return;
    // Both hooks run while stockCode() still gives the old code, the one they have to wind up.
    closeChannel();
    clean();
    m_stockCode = code;
    if (isViewLoaded() && isDisplayInScreen()) onUpdateCmd();
}

}  // namespace kq
