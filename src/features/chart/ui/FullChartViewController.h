#pragma once

#include "ui/ViewController.h"

#include <functional>
#include <memory>

class QWidget;

namespace kq {

class KlineView;

// A controller whose view is one full chart (the day, tick and time-sharing charts): how the chart is made
// and where its purchase link goes.
class FullChartViewController : public ViewController {
public:
    using ViewController::ViewController;

    KlineView* klineView();
    // Where the chart's purchase link goes; unset: nowhere.
    void setPurchaseAction(std::function<void()> action);

protected:
    std::unique_ptr<QWidget> loadView() override;

private:
    std::function<void()> m_purchaseAction;
};

}  // namespace kq
