#pragma once

#include <QObject>
#include <QWidget>

#include <memory>

namespace kq {

// Hands an object to its Qt parent, which deletes it with itself: the one place where a unique_ptr lets go.
// A widget's parent is a widget.
template <typename T, typename Parent>
T* adoptByParent(std::unique_ptr<T> object, Parent* parent) {
    object->setParent(parent);
    return object.release();
}

// The same for a window (a menu, a panel): it stays a window of its own, shown above its owner. The
// one-argument setParent would turn it into a child widget drawn inside the owner, never seen as a pop-up.
template <typename T>
T* adoptWindowByParent(std::unique_ptr<T> window, QWidget* owner) {
    window->setParent(owner, window->windowFlags());
    return window.release();
}

}  // namespace kq
