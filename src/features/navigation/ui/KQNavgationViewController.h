#pragma once

#include "ui/ViewController.h"

#include <QPointer>

#include <cstdint>
#include <memory>

class QAbstractButton;
class QParallelAnimationGroup;

namespace kq {

// The container of small panels that lead the user through a few screens in a row: a stack of screens, the
// top one shown, a new one sliding in from the right and a popped one back out to the right, a back button at
// the top left while more than one screen is on the stack, and the window title kept equal to the top
// screen's title (its view's window title). The screens are the container's children, so a screen reaches it
// as its parent view controller.
//
// As a panel's content it also ends the application's modal run when the panel closes. Main thread only.
class KQNavgationViewController : public ViewController {
public:
    static constexpr int kBackButtonX = 6;
    static constexpr int kBackButtonY = 6;
    static constexpr int kBackButtonWidth = 25;
    static constexpr int kBackButtonHeight = 20;
    static constexpr int kSlideMilliseconds = 250;
    static constexpr int kButtonAnimationMilliseconds = 400;
    static constexpr int kButtonPopShift = 15;

    // The root becomes the first screen; the container takes the root's size.
    explicit KQNavgationViewController(std::unique_ptr<ViewController> root);
    ~KQNavgationViewController() override;

    // Tests turn the slides off: a push or pop then ends at once.
    void setAnimated(bool animated) { m_animated = animated; }

    void pushViewController(std::unique_ptr<ViewController> screen);
    void popViewController();
    void popToRootViewController();
    // Back to the screen at `index` (0 for a negative one); the screens above it leave the stack. Nothing
    // when the target is the top screen itself.
    void popToViewController(int64_t index);
    void resizeFrame();

    // Null while only the root is on the stack. Screens disable it while a request runs.
    QAbstractButton* backButton() const { return m_backButton; }
    void backAction();
    // The panel closes: ends the modal run (when one runs) and lets it close.
    bool windowShouldClose();

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    void addButtonToTitleBar();
    void animationPop();
    void transition(ViewController* from, ViewController* to, bool forward, bool removeFromWhenDone);
    void updateWindowTitle(ViewController* top);
    void finishPop(ViewController* from);

    bool m_animated = true;
    QPointer<QAbstractButton> m_backButton;
    QPointer<QParallelAnimationGroup> m_slide;
};

}  // namespace kq
