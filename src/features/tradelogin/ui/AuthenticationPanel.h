#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace kq {

class Panel;

// The modal panels of the trade log-in (two-factor codes, password forms, reset forms) run alike: the
// controller's view in a panel, the controller deciding the close box while it runs, the panel let go after.
namespace AuthenticationPanel {

// A titled panel of the controller style over the theme's `backgroundColor` (none: the panel's own), sized to
// `view`.
std::unique_ptr<Panel> titled(QWidget* view, const std::string& title, const char* backgroundColor);
// An untitled form panel of `size` over the forms' background.
std::unique_ptr<Panel> form(QWidget* view, QSize size);
// Runs `panel` modally; `slot` names it to its controller meanwhile. The modal loop's own answer.
int run(Panel& panel, QPointer<QWidget>& slot, std::function<bool()> shouldClose);

}  // namespace AuthenticationPanel
}  // namespace kq
