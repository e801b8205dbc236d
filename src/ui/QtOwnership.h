#pragma once

#include <QObject>

#include <memory>

namespace kq {

// Hands an object to its Qt parent, which deletes it with itself: the one place where a unique_ptr lets go.
// A widget's parent is a widget.
template <typename T, typename Parent>
T* adoptByParent(std::unique_ptr<T> object, Parent* parent) {
    object->setParent(parent);
    return object.release();
}

}  // namespace kq
