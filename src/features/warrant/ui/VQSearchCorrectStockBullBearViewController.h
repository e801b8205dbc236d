#pragma once

#include "features/warrant/ui/VQSearchCorrectStockViewController.h"

namespace kq {

// The CBBC search dialog: the warrant dialog's twin for bulls and bears, with the call-price, distance and
// gearing ranges.
class VQSearchCorrectStockBullBearViewController : public VQSearchCorrectStockViewController {
public:
    VQSearchCorrectStockBullBearViewController(std::shared_ptr<QuotesPort> port,
                                               std::vector<std::string> issuers, QWidget* parent = nullptr)
        : VQSearchCorrectStockViewController(std::move(port), std::move(issuers), parent, kBullBearType) {}
};

}  // namespace kq
