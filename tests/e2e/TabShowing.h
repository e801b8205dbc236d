#pragma once

#include "ui/controls/KQTabView.h"

#include <QApplication>
#include <QTabBar>
#include <QWidget>

#include <cstdint>

namespace kq::e2e {

// Selects the tab of a tab view or tab bar showing in `window` under which a widget of type T shows; it
// answers that widget, or null where no tab shows one.
template <typename T>
T* selectTabShowing(QWidget& window) {
    const auto showing = [&window]() -> T* {
        // By dynamic_cast: a widget that declares no meta-object of its own would match any in findChildren.
        for (QWidget* child : window.findChildren<QWidget*>()) {
            auto* found = dynamic_cast<T*>(child);
            if (found != nullptr && found->isVisible()) return found;
        }
        return nullptr;
    };
    if (T* found = showing()) return found;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        auto* view = dynamic_cast<KQTabView*>(child);
        if (view == nullptr || !view->isVisible()) continue;
        for (size_t i = 0; i < view->tabViewItems().size(); ++i) {
            view->selectViewControllerAtIndex(static_cast<int64_t>(i));
            QApplication::processEvents();
            if (T* found = showing()) return found;
        }
    }
    for (QTabBar* bar : window.findChildren<QTabBar*>()) {
        if (!bar->isVisible()) continue;
        for (int i = 0; i < bar->count(); ++i) {
            bar->setCurrentIndex(i);
            QApplication::processEvents();
            if (T* found = showing()) return found;
        }
    }
    return nullptr;
}

}  // namespace kq::e2e
