#include "ui/ModalLoop.h"

#include "ui/ActivationReturn.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace kq {

namespace {

struct Frame {
    QEventLoop* loop = nullptr;
    QPointer<QWidget> window;
    bool stopped = false;
    int code = ModalLoop::kResponseStop;
};

std::vector<Frame>& frames() {
    static std::vector<Frame> stack;
    return stack;
}

// The end of every loop under way, and what follows it.
struct Ending {
    bool active = false;
    std::function<void()> then;
};

Ending& endingUnderWay() {
    static Ending ending;
    return ending;
}

bool isFrameWindow(const QWidget* window) {
    for (const Frame& frame : frames()) {
        if (frame.window == window) return true;
    }
    return false;
}

// A message box or a form run by its own exec() blocks the application as our loops do; rejected, it hides,
// and its loop ends.
bool rejectDialogsOfTheirOwn() {
    bool rejected = false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog && dialog->isVisible() && dialog->windowModality() == Qt::ApplicationModal &&
            !isFrameWindow(dialog)) {
            dialog->reject();
            rejected = true;
        }
    }
    return rejected;
}

// Posted, so that it runs once the loops' callers have returned to the event loop: the code after a run()
// may still hold its window (a panel on its stack) until then.
void finishEnding() {
    QTimer::singleShot(0, qApp, [] {
        std::function<void()> then = std::move(endingUnderWay().then);
        endingUnderWay() = Ending{};
        if (then) then();
    });
}

// A window whose loop ended for the application's way out goes as its close control would take it; one
// that refuses is hidden.
void closeForEnding(QWidget* window) {
    QPointer<QWidget> guard(window);
    window->close();
    if (guard && guard->isVisible()) guard->hide();
}

void stopFrame(size_t index, int code) {
    Frame& frame = frames()[index];
    if (frame.stopped) {
        return;
    }
    frame.stopped = true;
    frame.code = code;
    frame.loop->exit(code);
}

// A window hidden or destroyed without an answer would leave its loop waiting for ever: it answers "stop".
// A window the modal blocks that opens while it runs (the main window after a log-in) would cover it and
// leave nothing to click: the modal comes back in front.
class WindowWatch : public QObject {
public:
    WindowWatch(QWidget* window, QEventLoop* loop) : m_window(window), m_loop(loop) {
        window->installEventFilter(this);
        qApp->installEventFilter(this);
    }
    ~WindowWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Hide && !event->spontaneous()) {
            stopLoop();
        } else if (event->type() == QEvent::Show && coversModal(watched)) {
            QTimer::singleShot(0, m_window, [window = m_window] {
                if (window && window->isVisible() && ModalLoop::modalWindow() == window) {
                    window->raise();
                    window->activateWindow();
                }
            });
        }
        return false;
    }

private:
    bool coversModal(QObject* watched) const {
        auto* shown = qobject_cast<QWidget*>(watched);
        if (!shown || !shown->isWindow() || !m_window || shown == m_window.data() ||
            ModalLoop::modalWindow() != m_window.data()) {
            return false;
        }
        const Qt::WindowType type = shown->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen) {
            return false;
        }
        // The modal's own windows (its menus, its prompts) belong in front of it.
        for (const QWidget* parent = shown->parentWidget(); parent; parent = parent->parentWidget()) {
            if (parent == m_window.data()) {
                return false;
            }
        }
        return true;
    }

public:
    void stopLoop() {
        auto& stack = frames();
        for (size_t i = 0; i < stack.size(); ++i) {
            if (stack[i].loop == m_loop) {
                stopFrame(i, ModalLoop::kResponseStop);
            }
        }
    }

private:
    QPointer<QWidget> m_window;
    QEventLoop* m_loop;
};

}  // namespace

int ModalLoop::run(QWidget* window) {
    if (!window || endingUnderWay().active) {
        return kResponseStop;
    }
    QPointer<QWidget> guard(window);
    QEventLoop loop;
    frames().push_back(Frame{&loop, window});
    const Qt::WindowModality modality = window->windowModality();
    const bool wasVisible = window->isVisible();
    if (wasVisible) {
        window->hide();  // modality changes only take effect on a hidden window
    }
    window->setWindowModality(Qt::ApplicationModal);
    ActivationReturn::watch(window, QApplication::activeWindow());
    WindowWatch watch(window, &loop);
    QObject::connect(window, &QObject::destroyed, &loop, [&watch] { watch.stopLoop(); });
    window->show();
    window->raise();
    window->activateWindow();

    int code = kResponseStop;
    if (!frames().back().stopped) {  // an answer given while showing needs no loop
        loop.exec();
    }
    code = frames().back().code;
    frames().pop_back();
    if (guard) {
        window->removeEventFilter(&watch);
        if (endingUnderWay().active && window->isVisible()) {
            closeForEnding(window);
        }
    }
    if (guard) {  // closing may have let it go
        // A window left open keeps blocking the others until it is hidden; one hidden takes its own modality
        // back at once.
        if (!window->isVisible()) {
            window->setWindowModality(modality);
        }
    }
    if (endingUnderWay().active) {
        if (frames().empty()) finishEnding();
        return code;
    }
    // The panel this one ran over still holds the clicks: windows opened meanwhile must not hide it.
    if (QWidget* outer = modalWindow(); outer && outer->isVisible()) {
        outer->raise();
        outer->activateWindow();
    }
    return code;
}

void ModalLoop::stop(int code) {
    auto& stack = frames();
    for (size_t i = stack.size(); i-- > 0;) {
        if (!stack[i].stopped) {
            stopFrame(i, code);
            return;
        }
    }
}

bool ModalLoop::isRunning() {
    return depth() > 0;
}

int ModalLoop::depth() {
    int running = 0;
    for (const Frame& frame : frames()) {
        running += frame.stopped ? 0 : 1;
    }
    return running;
}

void ModalLoop::endAll(std::function<void()> then) {
    if (endingUnderWay().active) {
        return;
    }
    const bool loopsOnTheStack = !frames().empty();
    const bool dialogsRejected = rejectDialogsOfTheirOwn();
    if (!loopsOnTheStack && !dialogsRejected) {
        if (then) then();
        return;
    }
    endingUnderWay() = Ending{true, std::move(then)};
    for (size_t i = frames().size(); i-- > 0;) {
        stopFrame(i, kResponseStop);
    }
    // Only dialogs of their own: their loops end once this turn of the event loop is over.
    if (!loopsOnTheStack) finishEnding();
}

bool ModalLoop::isEnding() {
    return endingUnderWay().active;
}

QWidget* ModalLoop::modalWindow() {
    auto& stack = frames();
    for (size_t i = stack.size(); i-- > 0;) {
        if (!stack[i].stopped) {
            return stack[i].window;
        }
    }
    return nullptr;
}

}  // namespace kq
