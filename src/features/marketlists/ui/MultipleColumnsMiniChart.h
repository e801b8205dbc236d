#pragma once

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace kq {

// The small time-sharing chart one cell of the mini-chart grid hosts. The chart screens make it; the grid
// only places its view and tells it which security to follow. Main thread.
class MultipleColumnsMiniChart {
public:
    virtual ~MultipleColumnsMiniChart() = default;

    // The chart's view; the cell adopts it.
    virtual QWidget* view() = 0;
    // Follows `code`; the code already shown changes nothing, so its data and channel are kept.
    virtual void onItemChangeWithStockCode(const std::string& code) = 0;
    // Closes the push channel, clears the drawing and forgets the code.
    virtual void clean() = 0;
    // Asks for the data of the code shown again; nothing without a code.
    virtual void onUpdateCmd() = 0;
};

using MultipleColumnsMiniChartFactory = std::function<std::unique_ptr<MultipleColumnsMiniChart>()>;

}  // namespace kq
