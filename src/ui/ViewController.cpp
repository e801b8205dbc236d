/*
 * Ties a view's lifetime and visibility to its controller. view() makes the view, installs the
 * controller as its event filter and stores a back link as a property, which of() and shown()
 * read. From then on eventFilter() follows the view: a change of parent moves ownership between
 * m_ownedView and the adopting widget, and a show or hide runs the hooks. m_view tracks the view
 * whoever owns it.
 */
#include "ui/ViewController.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>

#include <algorithm>

namespace kq {

namespace {
// The view's link back to its controller.
constexpr const char* kControllerProperty = "kqViewController";
}  // namespace

ViewController::ViewController() = default;

ViewController::ViewController(ViewController* parentVC) : ViewController() {
    setParentVC(parentVC);
}

ViewController::~ViewController() {
    // Children go first, while this view still exists, since their views may sit inside it. The
    // filter and the back link go next, so deleting the view calls no hook of a controller that is
    // ending.
    m_children.clear();
    if (m_view) {
        m_view->removeEventFilter(this);
        m_view->setProperty(kControllerProperty, QVariant());
    }
    if (m_view && !m_ownedView) {
        // Adopted by a widget that is still there: the view goes with its controller all the same, leaving
        // that widget as it deletes.
        m_ownedView.reset(m_view.data());
    }
}

QWidget* ViewController::view() {
    if (!m_view) {
        m_ownedView = loadView();
        // Set before viewDidLoad(), so an override there may call view() and gets this view
        // instead of making a second. loadView() runs while it is still null and must not call
        // view().
        m_view = m_ownedView.get();
        m_view->installEventFilter(this);
        m_view->setProperty(kControllerProperty, QVariant::fromValue(static_cast<QObject*>(this)));
        viewDidLoad();
    }
    return m_view;
}

ViewController* ViewController::of(const QWidget* view) {
    if (!view) return nullptr;
    return dynamic_cast<ViewController*>(qvariant_cast<QObject*>(view->property(kControllerProperty)));
}

std::vector<ViewController*> ViewController::shown() {
    std::vector<ViewController*> controllers;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        if (auto* own = of(window)) controllers.push_back(own);
        // Only the window's visibility is tested, so a controller whose view lies on a hidden page
        // is listed too.
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            if (auto* found = of(widget)) controllers.push_back(found);
        }
    }
    return controllers;
}

std::unique_ptr<QWidget> ViewController::loadView() {
    return std::make_unique<QWidget>();
}

ViewController* ViewController::addChildViewController(std::unique_ptr<ViewController> child) {
    if (!child) {
        return nullptr;
    }
    if (child->m_parentViewController) {
        // The old container's list already owns this child, so the caller's pointer gives up its
        // claim and the removal hands back the one owner.
        child = child->m_parentViewController->removeChildViewController(child.release());
    }
    child->m_parentViewController = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

std::unique_ptr<ViewController> ViewController::removeChildViewController(ViewController* child) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const auto& held) { return held.get() == child; });
    if (it == m_children.end()) {
        return nullptr;
    }
    std::unique_ptr<ViewController> removed = std::move(*it);
    m_children.erase(it);
    removed->m_parentViewController = nullptr;
    return removed;
}

std::vector<ViewController*> ViewController::childViewControllers() const {
    std::vector<ViewController*> children;
    children.reserve(m_children.size());
    for (const auto& child : m_children) {
        children.push_back(child.get());
    }
    return children;
}

bool ViewController::isDisplayInScreen() {
    return view()->isVisible();
}

bool ViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_view) {
        return false;
    }
    switch (event->type()) {
    case QEvent::ParentChange:
        // A widget adopted the view: from now on it is deleted with that widget or with this controller.
        if (m_view->parentWidget() && m_ownedView) {
            (void)m_ownedView.release();
        } else if (!m_view->parentWidget() && !m_ownedView) {
            // Taken out of its widget, as Window::setContentView() does with setParent(nullptr),
            // the view has no owner left, so the controller takes it back.
            m_ownedView.reset(m_view);
        }
        break;
    case QEvent::Show:
        // m_appeared keeps the hooks in pairs. A filter runs before the view's own handler, so
        // both hooks precede its showEvent().
        if (!event->spontaneous() && !m_appeared) {
            m_appeared = true;
            viewWillAppear();
            viewDidAppear();
        }
        break;
    case QEvent::Hide:
        if (!event->spontaneous() && m_appeared) {
            m_appeared = false;
            viewWillDisappear();
            viewDidDisappear();
        }
        break;
    default:
        break;
    }
    return false;
}

}  // namespace kq
