#pragma once

#include <QRect>

#include <optional>
#include <vector>

class QWidget;

namespace kq {

// What a pane is to the user reading the screen, declared by the pane itself: whatever stands over the
// screens for a while (the notices) keeps clear of the panes by their role, knowing no feature's classes.
namespace ReadPane {

enum class Role {
    // Read while it shows (a quote header, an order book, an order ticket, the order lists): never covered.
    Read,
    // Glanced at now and then: covered only where nothing else leaves room.
    LeastRead,
};

void declare(QWidget& pane, Role role);
std::optional<Role> roleOf(const QWidget& widget);

// The panes under `root` (itself included) that show now with `role`, in global coordinates: none inside
// another one listed.
std::vector<QRect> shownUnder(const QWidget& root, Role role);

}  // namespace ReadPane

}  // namespace kq
