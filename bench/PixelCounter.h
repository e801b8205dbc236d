#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRect>

#include <cstdint>

namespace kq::bench {

// Installed as an event filter on a viewport: how often it was painted, and how many pixels its paints covered.
struct PixelCounter : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region()) {
                pixels += static_cast<int64_t>(rect.width()) * rect.height();
            }
        }
        return false;
    }
    int64_t paints = 0;
    int64_t pixels = 0;
};

}  // namespace kq::bench
