#pragma once

class QLabel;
class QMainWindow;
class QWidget;

namespace kq {

// Window operations the screens share. Main thread.
class WindowHelpers {
public:
    // The window's title label: the first label found depth first among the window's own widgets, without
    // descending into `contentView` (the window's body). Null when there is none.
    static QLabel* titleTextField(QWidget* window, const QWidget* contentView);
    // The same with the central widget as the body.
    static QLabel* titleTextField(QMainWindow* window);
    // Whether the window is one of the user's own (a window, dialog, sheet, drawer or tool window), not a
    // tool tip, pop-up or splash screen.
    static bool isOwnWindowType(const QWidget& window);
};

}  // namespace kq
