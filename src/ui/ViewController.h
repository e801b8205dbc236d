#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace kq {

// A screen's controller: it makes its view on first use, hears the view come on and leave the screen, holds
// its child controllers and keeps a non-owning link to the controller that made it.
//
// The view is made by loadView() and set up by viewDidLoad() the first time view() is asked for. The
// appear and disappear hooks follow the view's own show and hide events, only those Qt sends on its own
// behalf (show(), hide(), a tab or stack page switch), never the window system's: minimising and restoring
// a window call none of them. Main thread only.
class ViewController : public QObject {
public:
    ViewController();
    // Runs the plain constructor, then setParentVC(parent).
    explicit ViewController(ViewController* parentVC);
    ~ViewController() override;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The view, made and set up on first use. The controller owns it while no widget adopts it; once it has a
    // parent widget the two go together, whichever ends first.
    QWidget* view();
    bool isViewLoaded() const { return m_view != nullptr; }
    // The controller whose view `view` is; null for any other widget. A view never outlives its controller.
    static ViewController* of(const QWidget* view);
    // The controllers whose views the shown windows hold, outermost first. A modal panel is shown while its
    // loop runs and hidden once it has ended.
    static std::vector<ViewController*> shown();
    // The first of them of type C; null while none shows.
    template <class C>
    static C* shownOfType() {
        for (ViewController* controller : shown()) {
            if (auto* found = dynamic_cast<C*>(controller)) return found;
        }
        return nullptr;
    }

    // The link to the controller that made this one: never set or cleared by the containment below, nor when
    // that controller ends (it owns this one, so it outlives the link).
    ViewController* parentVC() const { return m_parentVC; }
    void setParentVC(ViewController* parent) { m_parentVC = parent; }

    // Containment: the controller that holds this one as a child; null for none.
    ViewController* parentViewController() const { return m_parentViewController; }
    // Takes the child; it ends with this controller unless removed first.
    ViewController* addChildViewController(std::unique_ptr<ViewController> child);
    // Gives the child back; null when it is not a child of this one.
    std::unique_ptr<ViewController> removeChildViewController(ViewController* child);
    std::vector<ViewController*> childViewControllers() const;

    // The view is on screen: made, and shown in a shown window with every widget above it shown. Asking makes
    // the view; a view just made is on no screen.
    bool isDisplayInScreen();

protected:
    // Makes the bare view; the base makes a plain QWidget.
    virtual std::unique_ptr<QWidget> loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<QWidget> m_ownedView;  // while no widget has adopted the view
    QPointer<QWidget> m_view;
    ViewController* m_parentVC = nullptr;
    ViewController* m_parentViewController = nullptr;
    std::vector<std::unique_ptr<ViewController>> m_children;
    bool m_appeared = false;
};

}  // namespace kq
