#pragma once

#include <QPointer>
#include <QWidget>

namespace kq {

class ViewController;

// Asked before a window closes; the default lets it close.
class WindowDelegate {
public:
    virtual ~WindowDelegate() = default;
    virtual bool windowShouldClose(QWidget* /*window*/) { return true; }
};

// A top-level window showing one controller's view over its whole body, and asking its delegate before it
// closes. Main thread only.
class Window : public QWidget {
public:
    explicit Window(Qt::WindowFlags flags = Qt::Window);

    // Non-owning: the delegate outlives the window or is cleared first.
    void setDelegate(WindowDelegate* delegate) { m_delegate = delegate; }
    WindowDelegate* delegate() const { return m_delegate; }

    // Shows the controller's view over the whole body (making the view when needed). The controller keeps
    // the view: it ends with the controller or with this window, whichever goes first.
    void setContentViewController(ViewController* controller);
    ViewController* contentViewController() const { return m_contentViewController; }
    void setContentView(QWidget* view);
    QWidget* contentView() const { return m_contentView; }

    // The window that gets the keyboard.
    bool isKeyWindow() const { return isActiveWindow(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WindowDelegate* m_delegate = nullptr;
    QPointer<ViewController> m_contentViewController;
    QPointer<QWidget> m_contentView;
};

}  // namespace kq
