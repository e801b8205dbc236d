#pragma once

#include "ui/ChildWindow.h"

#include <QPointer>

#include <memory>

namespace kq {

// A borderless, shadowed, transparent child window for light drop-downs and the prompt: it carries a
// caller's content view, hangs under a control, beside a rectangle or centred over a window, never takes
// the keyboard, and closes itself on a click outside it or when its parent window stops being active.
//
// While shown it watches the application's mouse presses (left and right) and right releases, by the
// window they land in:
//
// | window             | attach on                       | attach off      |
// | the suggestion one | delivered                       | delivered       |
// | the parent window  | window removed, click swallowed | swallowed       |
// | any other          | window removed, click delivered | swallowed       |
//
// With no parent window (showWindow()), a press outside every window counts as the parent's. The caller owns
// the window and removes it with remove() when a choice is made. Main thread only.
class KQSuggestionWindow : public ChildWindow {
public:
    // The sides of a rectangle for showRelativeToRect().
    static constexpr int kEdgeMinX = 0;
    static constexpr int kEdgeMinY = 1;
    static constexpr int kEdgeMaxX = 2;
    static constexpr int kEdgeMaxY = 3;

    static std::unique_ptr<KQSuggestionWindow> window();
    static std::unique_ptr<KQSuggestionWindow> windowWithSize(QSize size);

    KQSuggestionWindow();
    ~KQSuggestionWindow() override;

    // Modal-like: clicks outside are swallowed instead of closing it (showWindow() and showInParentView()).
    bool inModel() const { return m_inModel; }
    void setInModel(bool inModel) { m_inModel = inModel; }

    // A notice that asks nothing: it takes no click, neither on it (the click goes to what lies under it) nor
    // in its parent window, and closes on its owner's schedule alone.
    void setLetsClicksThrough(bool through);

    // Shows `content` over the whole body; the window keeps it.
    void setContentView(QWidget* content);
    QWidget* contentView() const { return m_content; }

    // The size, the origin at (0, 0); each show moves the window into place.
    void setFrameSize(QSize size);
    bool isShown() const { return isVisible(); }

    // Every show does nothing while the window is shown.
    void showWindow();
    void showInParentView(QWidget* view);
    // Under the field, as wide as the field.
    void showForParentTextFiled(QWidget* field);
    // Under `attachView`, as wide as it; the field is not used.
    void showForParentTextFiled(QWidget* field, QWidget* attachView);
    // Under the view, keeping its own width.
    void showForAttachView(QWidget* view);
    // Beside `rect` (in the view's coordinates): MinX left of it and MinY above it, top or left aligned; MaxX
    // right of it; MaxY below it, right-aligned. Any other edge puts it at the screen origin.
    void showRelativeToRect(const QRect& rect, QWidget* view, int edge);
    void remove();

    void commonAddWindow(QWidget* parentWindow, bool attach, bool inKeyWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The bottom-left corner of the view on the screen.
    static QPoint anchorUnder(QWidget* view);

    QPointer<QWidget> m_content;
    QPointer<QWidget> m_parentWindow;
    bool m_hasParent = false;
    bool m_inModel = false;
    bool m_attach = true;
    bool m_watching = false;
    bool m_clicksThrough = false;
};

}  // namespace kq
