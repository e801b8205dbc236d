#pragma once

class QWidget;

namespace kq {

// Without a window manager nothing hands the keyboard back when a window goes: X leaves the focus on the
// root window, none of ours is active, keys go to whatever lies under the pointer and no tool tip shows
// until the user clicks. The window that was active before another one showed takes the keyboard back once
// that one hides or goes, unless another window took it meanwhile; with a window manager that one is
// already active. Main thread only.
namespace ActivationReturn {

// `window`, about to show, hands the keyboard back to `before` when it goes; nothing when it already does.
void watch(QWidget* window, QWidget* before);
// Every window of the application that shows and takes the keyboard hands it back when it goes, modal or
// not; tool-tip windows, pop-ups and windows shown without activation take nothing. Once, at the start.
void followEveryWindow();

}  // namespace ActivationReturn

}  // namespace kq
