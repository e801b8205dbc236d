#pragma once

#include "features/ipo/ui/HKNSDishBoardView.h"
#include "features/ipo/ui/HKNSDishRoadDetailView.h"
#include "features/ipo/ui/HKNSDishRoadForm.h"
#include "features/ipo/ui/HKNSSegmentControl.h"
#include "ui/KQBaseViewController.h"

#include <QPointer>

#include <cstdint>
#include <vector>

namespace kq {

// A page of how earlier listings fared: the grey-market / first-day switch, a summary form and a board of
// listings, with a detail box for the one selected, placed on the side away from it. Main thread only.
class DishRoadBoardPage : public KQBaseViewController, public HKNSDishBoardDelegate {
public:
    static constexpr int kInset = 13;
    static constexpr int kFormGap = 8;
    static constexpr int kFormHeight = 40;
    static constexpr int kBoardHeight = 150;

    void collectionViewDidSelectItemsAtIndexPaths(HKNSDishBoardView& board,
                                                  const std::vector<int64_t>& items) override;
    void collectionViewDidDeselectItemsAtIndexPaths(HKNSDishBoardView& board,
                                                    const std::vector<int64_t>& items) override;

protected:
    // Lays out the page's views, the detail box on the side `m_detailOnLeft` says.
    virtual void placeViews() = 0;
    // The detail box, hidden until a listing is selected.
    void makeDetailView(QWidget* root);
    // The switch and the box at their sizes, and the page laid out; again at each resize of the page.
    void layoutSubViews() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool m_detailOnLeft = false;
    QPointer<HKNSSegmentControl> m_segmentControl;
    QPointer<HKNSDishBoardView> m_boardView;
    QPointer<HKNSDishRoadForm> m_form;
    QPointer<HKNSDishRoadDetailView> m_detailView;
};

}  // namespace kq
