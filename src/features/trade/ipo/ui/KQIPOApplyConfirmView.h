#pragma once

#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"
#include "features/trade/ipo/ui/IpoConfirmPanelView.h"

namespace kq {

// The confirmation panel of an application: the offer, the quantity, the cash put up, the financing (its
// ratio or amount by the application's kind), interest, fee and the amount payable. Main thread.
class KQIPOApplyConfirmView : public IpoConfirmPanelView {
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 370;

    explicit KQIPOApplyConfirmView(QWidget* parent = nullptr);

    void loadData(const KQDoveVideIPOApplyViewModel& model);
    // In the application's modal loop: true when confirmed.
    static bool showConfirmView(const KQDoveVideIPOApplyViewModel& model);
};

}  // namespace kq
