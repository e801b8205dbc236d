/*
 * Joins a title bar to a stack of pages, one page per controller in the same order. A click on the
 * bar reaches tabViewAction(), which shows the page at the bar's index and sends the action;
 * selection by index drives the bar first and then the stack, with m_selecting holding back the
 * bar's report. The stack's current index is what selectedIndex() returns.
 */
#include "ui/controls/KQTitleTabView.h"

#include "ui/QtOwnership.h"
#include "ui/ViewController.h"
#include "ui/controls/KQTitleTabBarView.h"

#include <QStackedWidget>

namespace kq {

KQTitleTabView::KQTitleTabView(std::vector<ViewController*> items, QWidget* parent)
    : QWidget(parent), m_items(std::move(items)) {
    // Created before the bar, so that the bar is stacked on top.
    m_tabView = adoptByParent(std::make_unique<QStackedWidget>(), this);
    m_tabButtonView = adoptByParent(std::make_unique<KQTitleTabBarView>(), this);
    m_tabButtonView->addTarget(this, [this] { tabViewAction(); });
    QStringList titles;
    for (ViewController* controller : m_items) {
        // Each controller must be non-null. The tab's text is the window title its view has at
        // this moment; a later change does not reach the bar.
        QWidget* page = controller->view();
        m_tabView->addWidget(page);
        const QString title = page->windowTitle();
        titles.push_back(title.isEmpty() ? QString(kUntitled) : title);
    }
    m_tabButtonView->addItems(titles);
    layoutSubViews();
}

void KQTitleTabView::addTarget(QObject* target, std::function<void()> action) {
    m_target = target;
    m_action = std::move(action);
}

int64_t KQTitleTabView::selectedIndex() const {
    const int index = m_tabView->currentIndex();
    return index < 0 ? kNotFound : index;
}

ViewController* KQTitleTabView::selectedViewController() const {
    const int64_t index = selectedIndex();
    return index == kNotFound ? nullptr : m_items[static_cast<size_t>(index)];
}

int64_t KQTitleTabView::indexOfViewController(const ViewController* controller) const {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i] == controller) {
            return static_cast<int64_t>(i);
        }
    }
    return kNotFound;
}

void KQTitleTabView::selectViewControllerAtIndex(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(m_items.size()) || index == selectedIndex()) {
        return;
    }
    // The bar reports the selection back; that report leads to the same page and adds no second action.
    m_selecting = true;
    // Runs the bar's buttonAction(), which calls tabViewAction() before returning. Bar and stack
    // both stand at the new index by the time the action is sent.
    m_tabButtonView->selectItemAtIndex(index);
    m_selecting = false;
    m_tabView->setCurrentIndex(static_cast<int>(index));
    sendAction();
}

void KQTitleTabView::selectViewController(const ViewController* controller) {
    selectViewControllerAtIndex(indexOfViewController(controller));
}

// The bar also reports a click on the selected tab: the page then stays, but the owner's action
// runs again.
void KQTitleTabView::tabViewAction() {
    if (m_selecting) {
        return;
    }
    m_tabView->setCurrentIndex(static_cast<int>(m_tabButtonView->selectedIndex()));
    sendAction();
}

void KQTitleTabView::sendAction() {
    if (m_target && m_action) {
        m_action();
    }
}

void KQTitleTabView::layoutSubViews() {
    // The bar's width follows the number of tabs, while the bar sizes each tab by its text, so
    // long titles can make it scroll.
    m_tabButtonView->setGeometry(kBarLeft, kBarTop, static_cast<int>(m_items.size()) * kTabWidth, kBarHeight);
    // The height stops at 0 when the view is lower than the top of the pages.
    m_tabView->setGeometry(0, kPagesTop, width(), std::max(0, height() - kPagesTop));
}

void KQTitleTabView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

}  // namespace kq
