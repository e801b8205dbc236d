/*
 * Builds the popover's content in two steps: loadView makes a bare root of the chooser's fixed 70
 * by 50 size, and viewDidLoad then puts the chooser into it at that same size.
 */
#include "features/stockdetail/ui/StockDetailOfBuySellViewChooseDController.h"

#include "features/stockdetail/ui/StockDetailOfBuySellViewChooseDView.h"
#include "ui/QtOwnership.h"

namespace kq {

std::unique_ptr<QWidget> StockDetailOfBuySellViewChooseDController::loadView() {
    auto root = std::make_unique<QWidget>();
    root->resize(StockDetailOfBuySellViewChooseDView::kWidth, StockDetailOfBuySellViewChooseDView::kHeight);
    return root;
}

void StockDetailOfBuySellViewChooseDController::viewDidLoad() {
    // The root becomes the owner, so m_chooser is a plain pointer that must not be deleted here.
    m_chooser = adoptByParent(
        std::make_unique<StockDetailOfBuySellViewChooseDView>(QRect(
            0, 0, StockDetailOfBuySellViewChooseDView::kWidth, StockDetailOfBuySellViewChooseDView::kHeight)),
        view());
}

}  // namespace kq
