/*
 * Runs a stack of screens in which the child list is the stack: the front is the root, the back is
 * the top. A push adds the child and then slides it in. A pop removes the screens in between at
 * once, but the old top stays a child until its slide ends and finishPop removes it. Both go
 * through transition, which first brings a running slide to its end.
 */
#include "features/navigation/ui/KQNavgationViewController.h"

#include "ui/ImageUtils.h"
#include "ui/ModalLoop.h"
#include "ui/QtOwnership.h"
#include "ui/controls/XQButton.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

#include <utility>

namespace kq {

KQNavgationViewController::KQNavgationViewController(std::unique_ptr<ViewController> root) {
    // The root is added first because resizeFrame, which viewDidLoad also calls, takes its size
    // from the first child and does nothing without one.
    ViewController* first = root ? addChildViewController(std::move(root)) : nullptr;
    view();
    if (first) {
        first->view()->setParent(view());
        first->view()->move(0, 0);
        first->view()->show();
    }
    resizeFrame();
}

KQNavgationViewController::~KQNavgationViewController() {
    if (m_slide) {
        // Stopping a group before its end does not emit finished, so the handler that would touch
        // the screens does not run during destruction.
        m_slide->stop();
    }
}

std::unique_ptr<QWidget> KQNavgationViewController::loadView() {
    return std::make_unique<QWidget>();
}

void KQNavgationViewController::viewDidLoad() {
    resizeFrame();
}

// The root decides the size, whichever screen is on top; transition fits the other screens to it.
void KQNavgationViewController::resizeFrame() {
    const auto children = childViewControllers();
    if (children.empty()) {
        return;
    }
    const QSize size = children.front()->view()->size();
    view()->resize(size);
    // window() returns the view itself while it sits in no other window, and then the resize above
    // is enough.
    if (QWidget* window = view()->window(); window != view()) {
        window->resize(size);
    }
}

void KQNavgationViewController::pushViewController(std::unique_ptr<ViewController> screen) {
    if (!screen) {
        return;
    }
    const auto children = childViewControllers();
    ViewController* from = children.empty() ? nullptr : children.back();
    ViewController* pushed = addChildViewController(std::move(screen));
    if (!m_backButton) {
        addButtonToTitleBar();
    }
    updateWindowTitle(pushed);
    transition(from, pushed, true, false);
}

// With three screens this asks for index 1, the one below the top. With only the root it asks for
// -1, which is raised to 0, the top itself, so nothing happens.
void KQNavgationViewController::popViewController() {
    popToViewController(static_cast<int64_t>(childViewControllers().size()) - 2);
}

void KQNavgationViewController::popToRootViewController() {
    popToViewController(0);
}

void KQNavgationViewController::popToViewController(int64_t index) {
    auto children = childViewControllers();
    const auto count = static_cast<int64_t>(children.size());
    if (count == 0) {
        return;
    }
    const int64_t targetIndex = std::max<int64_t>(index, 0);
    // Only the root, or a target at or above the top: the top would be its own target.
    if (targetIndex >= count - 1) {
        return;
    }
    ViewController* from = children.back();
    ViewController* target = children[static_cast<size_t>(targetIndex)];
    // Works on the list taken before any removal, so the indexes stay valid. With A, B, C, D and
    // target 1, C goes here; D stays in the list until its slide to B is done.
    for (int64_t i = count - 2; i > targetIndex; --i) {
        removeChildViewController(children[static_cast<size_t>(i)]);
    }
    // The leaving screen is still counted, so 2 means that only the root will remain and the
    // button can start to fade.
    if (childViewControllers().size() <= 2) {
        animationPop();
    }
    updateWindowTitle(target);
    transition(from, target, false, true);
}

void KQNavgationViewController::finishPop(ViewController* from) {
    if (from) {
        from->view()->hide();
        removeChildViewController(from);
    }
    // Without animation this runs inside the button's own clicked signal, so the button must not
    // be deleted on the spot. Clearing the pointer at once lets the next push create a new one.
    if (childViewControllers().size() <= 1 && m_backButton) {
        m_backButton->hide();
        m_backButton->deleteLater();
        m_backButton = nullptr;
    }
}

void KQNavgationViewController::transition(ViewController* from, ViewController* to, bool forward,
                                           bool removeFromWhenDone) {
    // Jumping to the end makes the group emit finished, which runs its handler, including
    // finishPop for a pop. A plain stop halfway would skip that.
    if (m_slide) {
        // A slide still running ends where it was going before the next one starts.
        m_slide->setCurrentTime(m_slide->totalDuration());
        m_slide->stop();
    }
    QWidget* toView = to->view();
    toView->setParent(view());
    toView->resize(view()->size());
    toView->show();
    // A view newly parented here lies above its siblings and would cover the button.
    if (m_backButton) {
        m_backButton->raise();
    }
    const int width = view()->width();
    // The end state, shared by the animated and the immediate route. A covered screen is put back
    // at 0 because the slide left it at minus the width.
    const auto done = [this, from, removeFromWhenDone, toView] {
        toView->move(0, 0);
        if (removeFromWhenDone) {
            finishPop(from);
        } else if (from) {
            from->view()->hide();
            from->view()->move(0, 0);
        }
    };
    if (!m_animated || !from) {
        done();
        return;
    }
    auto group = std::make_unique<QParallelAnimationGroup>();
    auto slideIn = std::make_unique<QPropertyAnimation>(toView, "pos");
    slideIn->setDuration(kSlideMilliseconds);
    // With a width of 400, a push brings the new view from 400 to 0 and sends the old one from 0
    // to -400; a pop mirrors both.
    slideIn->setStartValue(QPoint(forward ? width : -width, 0));
    slideIn->setEndValue(QPoint(0, 0));
    auto slideOut = std::make_unique<QPropertyAnimation>(from->view(), "pos");
    slideOut->setDuration(kSlideMilliseconds);
    slideOut->setStartValue(QPoint(0, 0));
    slideOut->setEndValue(QPoint(forward ? -width : width, 0));
    // The group takes ownership of its animations, hence the release.
    group->addAnimation(slideIn.release());
    group->addAnimation(slideOut.release());
    m_slide = adoptByParent(std::move(group), this);
    QObject::connect(m_slide, &QAbstractAnimation::finished, this, done);
    // The group deletes itself after stopping, and the QPointer m_slide then turns null.
    m_slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void KQNavgationViewController::addButtonToTitleBar() {
    auto button = XQButton::highlightButtonWithImage(ImageUtils::imageNamed("title_l_w"));
    m_backButton = adoptByParent(std::move(button), view());
    m_backButton->setGeometry(kBackButtonX, kBackButtonY, kBackButtonWidth, kBackButtonHeight);
    QObject::connect(m_backButton, &QAbstractButton::clicked, this, [this] { backAction(); });
    m_backButton->show();
    m_backButton->raise();
    if (m_animated) {
        auto* effect = adoptByParent(std::make_unique<QGraphicsOpacityEffect>(), m_backButton.data());
        m_backButton->setGraphicsEffect(effect);
        auto fade = std::make_unique<QPropertyAnimation>(effect, "opacity");
        fade->setDuration(kButtonAnimationMilliseconds);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->setEasingCurve(QEasingCurve::InQuad);
        adoptByParent(std::move(fade), m_backButton.data())->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void KQNavgationViewController::animationPop() {
    if (!m_backButton || !m_animated) {
        return;
    }
    auto* effect = adoptByParent(std::make_unique<QGraphicsOpacityEffect>(), m_backButton.data());
    // Qt deletes the effect left by the fade-in when this one is installed.
    m_backButton->setGraphicsEffect(effect);
    auto group = std::make_unique<QParallelAnimationGroup>();
    auto fade = std::make_unique<QPropertyAnimation>(effect, "opacity");
    fade->setDuration(kButtonAnimationMilliseconds);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setEasingCurve(QEasingCurve::OutQuad);
    auto shift = std::make_unique<QPropertyAnimation>(m_backButton.data(), "pos");
    shift->setDuration(kButtonAnimationMilliseconds);
    shift->setStartValue(m_backButton->pos());
    shift->setEndValue(m_backButton->pos() + QPoint(kButtonPopShift, 0));
    shift->setEasingCurve(QEasingCurve::OutQuad);
    group->addAnimation(fade.release());
    group->addAnimation(shift.release());
    adoptByParent(std::move(group), m_backButton.data())->start(QAbstractAnimation::DeleteWhenStopped);
}

void KQNavgationViewController::updateWindowTitle(ViewController* top) {
    const QString title = top ? top->view()->windowTitle() : QString();
    if (QWidget* window = view()->window(); window != view()) {
        window->setWindowTitle(title);
    }
    view()->setWindowTitle(title);
}

void KQNavgationViewController::backAction() {
    popViewController();
}

bool KQNavgationViewController::windowShouldClose() {
    ModalLoop::stopModal();
    return true;
}

}  // namespace kq
