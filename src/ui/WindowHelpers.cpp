/*
 * Finds a window's title label by searching its widget tree, and tells from a window's type flags
 * whether it is one of the user's own. The QMainWindow search only picks the body to leave out and
 * passes on to the general one.
 */
#include "ui/WindowHelpers.h"

#include "foundation/Tools.h"

#include <QLabel>
#include <QMainWindow>
#include <QWidget>

#include <vector>

namespace kq {

namespace {

std::vector<QWidget*> childWidgets(QWidget* view) {
    // Direct children only, so the search goes down one level at a time and can pass over the
    // body's whole subtree.
    const QList<QWidget*> children = view->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    return std::vector<QWidget*>(children.begin(), children.end());
}

}  // namespace

QLabel* WindowHelpers::titleTextField(QWidget* window, const QWidget* contentView) {
    if (!window) {
        return nullptr;
    }
    QWidget* found = Tools::findViewInSubview(
        childWidgets(window), contentView,
        [](QWidget* view) { return qobject_cast<QLabel*>(view) != nullptr; }, childWidgets);
    return qobject_cast<QLabel*>(found);
}

QLabel* WindowHelpers::titleTextField(QMainWindow* window) {
    return window ? titleTextField(window, window->centralWidget()) : nullptr;
}

bool WindowHelpers::isOwnWindowType(const QWidget& window) {
    // windowType() leaves out the hint flags, so a frameless dialog still counts as a dialog.
    switch (window.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

}  // namespace kq
