#pragma once

#include "features/chart/core/ChartSeries.h"

#include <QString>

#include <cstdint>
#include <memory>

class QKeyEvent;

namespace kq {

// What the chart host view passes on to its screen: stock switching by wheel and swipe, Return, and the keys
// the view does not use itself. Every operation is optional; the defaults decline, and the view then hands
// the event up the widget chain where the Part of it applies.
class KlineViewDelegate {
public:
    virtual ~KlineViewDelegate() = default;

    // A vertical swipe ended: `next` true for the next stock, false for the previous one.
    virtual void onMagicScrollWheelNext(bool /*next*/) {}
    // One slow wheel notch.
    virtual void onScrollWheelNext(bool /*next*/) {}
    // Return outside cross-hair mode.
    virtual void onReturnKeyDown() {}
    // Return in cross-hair mode: the bars and the index of the bar under the cross-hair in all of them.
    virtual void onReturnKeyDown(const std::shared_ptr<const ChartSeries>& /*bars*/, int64_t /*index*/) {}
    // A key that types text.
    virtual void onOtherKeyDown(const QString& /*text*/) {}
    // Every key press, after the view's own action; true when the delegate took it.
    virtual bool onKeyDown(QKeyEvent* /*event*/) { return false; }
};

}  // namespace kq
