#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;
class QWindow;

namespace kq {

// Every window of the terminal opens inside the available area of its screen (the screen without the
// desktop's panels), its frame included, and clear of the main window's menu bar. The screens place their
// windows by their own rules; this guard, watching the whole application, mends what those rules cannot know:
// the screen's size, the panels, the frame the window manager adds. When a window is first shown it is moved,
// and if need be shrunk down to its minimum size, into the area; one shown without a place of its own opens
// over its parent window. A window manager frames a window only once it is mapped, so the frame is checked
// again when the window is first exposed; until then the frame last seen around a window of the terminal
// stands in for it (without a window manager there is none). A window re-shown where it no longer fits is
// placed again; one the user moves afterwards is left where the user put it. Menus, popups, tool tips and the
// windows drawn as tool tips (toasts, popovers, suggestions) are not windows to place. Main thread only.
class WindowPlacement : public QObject {
public:
    // Call on the GUI thread once the QApplication exists; later calls do nothing. Lives as long as the
    // application object.
    static void install();
    // Places the application's windows for as long as it lives (a test keeps one in its scope).
    explicit WindowPlacement(QObject* application);

    // Where a window whose frame is `frame` and whose frame can be no smaller than `minimum` goes in `area`:
    // as large as it is, or as large as the area allows but never below `minimum`, moved the least distance
    // that brings it inside; then below `keepClear` (a menu bar) when it covers it.
    static QRect fittedFrame(const QRect& frame, QSize minimum, const QRect& area,
                             const QRect& keepClear = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(QWidget& window, bool firstShow);
    void takeFramed(const QWindow& handle);
    void placeOnceFramed(QWidget& window);
    // The window's own frame once the desktop framed it, else the frame last seen around another.
    QMargins frameMarginsOf(const QWidget& window) const;

    QMargins m_seenFrame;
    // Placed at their first show, not yet exposed.
    std::vector<QPointer<QWidget>> m_awaitingFrame;
};

}  // namespace kq
