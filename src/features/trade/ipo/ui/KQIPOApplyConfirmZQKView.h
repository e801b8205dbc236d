#pragma once

#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"
#include "features/trade/ipo/ui/IpoConfirmPanelView.h"

namespace kq {

// The confirmation panel of broker ZQK's edition: the application's rows as the broker shows them, with
// the date of application, its kind and the financing in rows of their own, and the note that the interest
// is estimated at the highest reference rate. Main thread.
class KQIPOApplyConfirmZQKView : public IpoConfirmPanelView {
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 530;
    static constexpr int kHeightInWUEWindow = 478;

    explicit KQIPOApplyConfirmZQKView(QWidget* parent = nullptr);

    void loadData(const KQDoveVideIPOApplyViewModel& model);
    // In the application's modal loop: true when confirmed. Broker WUE's window shows a shorter panel.
    static bool showConfirmView(const KQDoveVideIPOApplyViewModel& model, bool inWUEWindow);
};

}  // namespace kq
