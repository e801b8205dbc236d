#pragma once

#include "ui/ViewController.h"

#include <memory>

namespace kq {

class StockDetailOfBuySellViewChooseDView;

// The content of the depth-level chooser popover: an empty root of the chooser's size holding the chooser.
class StockDetailOfBuySellViewChooseDController : public ViewController {
public:
    StockDetailOfBuySellViewChooseDView* mStockDetailOfBuySellViewChooseDView() {
        view();
        return m_chooser;
    }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    StockDetailOfBuySellViewChooseDView* m_chooser = nullptr;
};

}  // namespace kq
