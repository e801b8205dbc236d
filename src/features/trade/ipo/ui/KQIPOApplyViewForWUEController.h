#pragma once

#include "features/trade/ipo/ui/KQIPOApplyViewController.h"

namespace kq {

// Broker WUE's apply window: the apply window with WUE's own form and a stricter application step. Before a
// new application goes out it weighs the payable amount against the funds the broker's overflow rule counts,
// stops when they fall short and no overflow is allowed, and asks the user to accept drawing on the
// collateral or a shortfall. It closes right after sending. Main thread.
class KQIPOApplyViewForWUEController : public KQIPOApplyViewController {
public:
    KQIPOApplyViewForWUEController(IpoSession& session, std::shared_ptr<IpoScreenHooks> hooks,
                                   QWidget* parent = nullptr);

    bool placeOrderEIPO(const KQDoveVideIPOApplyViewModel& model) override;

protected:
    bool showConfirmView(const KQDoveVideIPOApplyViewModel& model) override;
};

}  // namespace kq
