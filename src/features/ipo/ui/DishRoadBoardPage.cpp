/*
 * Holds what the board pages share: the detail box, its reaction to a selection, and a new layout
 * on each resize. A derived page supplies placeViews(), which reads m_detailOnLeft. The switch and
 * the detail box have to exist before layoutSubViews() runs, since it uses both without a check.
 */
#include "features/ipo/ui/DishRoadBoardPage.h"

#include "features/ipo/core/DishRoadTexts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QEvent>

namespace kq {

void DishRoadBoardPage::makeDetailView(QWidget* root) {
    m_detailView = new HKNSDishRoadDetailView(root);
    ViewHelpers::setBackgroundColor(m_detailView, ThemeColors::colorWithName("KlineMiniShowDataBG"));
    m_detailView->label(1)->setText(localizedText("暗盘涨幅"));
    m_detailView->label(2)->setText(localizedText("认购（倍）"));
    m_detailView->label(3)->setText(localizedText("行业"));
    m_detailView->label(4)->setText(localizedText("日期"));
    m_detailView->hide();
}

void DishRoadBoardPage::layoutSubViews() {
    m_segmentControl->setFixedSize(m_segmentControl->preferredSize());
    m_detailView->resize(DishRoadTexts::kBoxWidth, DishRoadTexts::kBoxHeight);
    placeViews();
}

bool DishRoadBoardPage::eventFilter(QObject* watched, QEvent* event) {
    // The event is still passed to the base class, so a resize is not swallowed here.
    if (watched == view() && event->type() == QEvent::Resize) placeViews();
    return KQBaseViewController::eventFilter(watched, event);
}

void DishRoadBoardPage::collectionViewDidSelectItemsAtIndexPaths(HKNSDishBoardView& board,
                                                                 const std::vector<int64_t>& items) {
    // Only the first item counts, and the range check below guards the index into the board's
    // items.
    if (items.empty()) return;
    const int64_t item = items.front();
    if (item < 0 || item >= board.itemCount()) return;
    // The side is set before placeViews(), which reads it; the box is placed and filled before it
    // is shown, so it does not appear with the last listing's contents.
    m_detailOnLeft = DishRoadTexts::boxOnLeft(board.itemOrigin(item, view()).x());
    placeViews();
    m_detailView->showListing((*board.items())[static_cast<size_t>(item)],
                              m_segmentControl->selectedIndex() == 0);
    m_detailView->show();
}

void DishRoadBoardPage::collectionViewDidDeselectItemsAtIndexPaths(HKNSDishBoardView& /*board*/,
                                                                   const std::vector<int64_t>& /*items*/) {
    // The box keeps its texts while hidden; the next selection replaces them.
    m_detailView->hide();
}

}  // namespace kq
