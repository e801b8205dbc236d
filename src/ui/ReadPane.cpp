/*
 * Each widget carries its role as a dynamic property, and a query walks the widget tree to find
 * it, so no list of panes has to follow widgets as they come and go.
 */
#include "ui/ReadPane.h"

#include <QVariant>
#include <QWidget>

namespace kq::ReadPane {

namespace {

constexpr const char* kProperty = "kqReadRole";

void collect(const QWidget& widget, Role role, std::vector<QRect>& found) {
    // A hidden parent hides its children too, so the whole branch can be skipped.
    if (!widget.isVisible()) return;
    if (roleOf(widget) == role) {
        found.emplace_back(widget.mapToGlobal(QPoint(0, 0)), widget.size());
        // Stopping here keeps nested panes of one role from being listed twice.
        return;
    }
    for (const QObject* child : widget.children()) {
        const auto* inner = qobject_cast<const QWidget*>(child);
        // Other windows are placed and told apart on their own.
        if (inner && !inner->isWindow()) collect(*inner, role, found);
    }
}

}  // namespace

void declare(QWidget& pane, Role role) {
    pane.setProperty(kProperty, static_cast<int>(role));
}

std::optional<Role> roleOf(const QWidget& widget) {
    const QVariant value = widget.property(kProperty);
    if (!value.isValid()) return std::nullopt;
    return static_cast<Role>(value.toInt());
}

std::vector<QRect> shownUnder(const QWidget& root, Role role) {
    std::vector<QRect> found;
    collect(root, role, found);
    return found;
}

}  // namespace kq::ReadPane
