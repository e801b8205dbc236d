#pragma once

#include <functional>

class QWidget;

namespace kq {

// The application's modal loop on one window: run() shows the window over every other and waits in a nested
// event loop, while the rest of the application gets no input, until stop() names the answer. Loops nest;
// stop() ends the innermost one, so nested loops end in the reverse order of their start. Main thread only.
class ModalLoop {
public:
    // The answer of a loop ended by stopModal(), or by its window going away without an answer.
    static constexpr int kResponseStop = -1000;

    // Shows `window` application-modal and returns the code its loop was stopped with. The window stays as
    // the answer left it (the answering code usually closes it); its modality is put back. While endAll() is
    // under way it shows nothing and answers kResponseStop at once.
    static int run(QWidget* window);
    // Ends the innermost running loop with `code`; nothing when no loop runs.
    static void stop(int code);
    static void stopModal() { stop(kResponseStop); }
    static bool isRunning();
    // How many loops run inside each other now.
    static int depth();
    // The window of the innermost loop; null when none runs.
    static QWidget* modalWindow();

    // Ends every loop at once, the way out of the application: each window is closed as its loop returns
    // (hidden when it refuses), the application-modal dialogs run by their own exec() are rejected, and no
    // new loop starts meanwhile. `then` runs from the event loop once the callers of run() have returned and
    // let go of their windows (a dialog's own exec() has no such mark: with none of our loops running,
    // `then` comes on the next turn of the event loop); at once when nothing modal runs. Asked again while
    // the loops end, it adds nothing.
    static void endAll(std::function<void()> then);
    // From endAll() until its `then` has run.
    static bool isEnding();
};

}  // namespace kq
