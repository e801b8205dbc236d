/*
 * Keeps a stack of screens and mirrors it in a stacked widget, one page for each screen. The
 * controllers are owned as children of this one; the stack holds plain pointers and titles, so an
 * entry must leave the stack before its controller is deleted. Screens can be pushed before the
 * view exists: loadView then adds the pages for all of them. Each push and pop ends in showTop,
 * which brings page, window title and back button into line with the stack.
 */
#include "features/account/ui/AccountNavigationController.h"

#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kq {

AccountNavigationController::AccountNavigationController(std::unique_ptr<ViewController> root,
                                                         QString rootTitle) {
    // The root goes on the stack without its view being loaded; loadView does that.
    m_stack.push_back({addChildViewController(std::move(root)), std::move(rootTitle)});
}

std::unique_ptr<QWidget> AccountNavigationController::loadView() {
    auto root = std::make_unique<QWidget>();
    ViewHelpers::setBackgroundColor(root.get(), ThemeColors::colorWithName("g-background1"));
    auto* layout = new QVBoxLayout(root.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QWidget(root.get());
    bar->setFixedHeight(kBarHeight);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(6, 2, 6, 2);
    auto* back = new QPushButton(localizedText("返回"), bar);
    back->setFlat(true);
    back->setFixedWidth(kBackWidth);
    // In a panel a push button would take Return as its own: Return must never send the user back.
    back->setAutoDefault(false);
    // With `this` as the context the connection ends when the controller is destroyed.
    QObject::connect(back, &QPushButton::clicked, this, [this] { popViewController(); });
    m_backButton = back;
    barLayout->addWidget(back);
    barLayout->addStretch(1);
    layout->addWidget(bar);
    m_pages = new QStackedWidget(root.get());
    layout->addWidget(m_pages, 1);
    // Screens pushed before this point get their pages here, in stack order.
    for (const Entry& entry : m_stack)
        m_pages->addWidget(entry.controller->view());
    // Reads both m_pages and m_backButton, so it can run only after they are set.
    showTop();
    return root;
}

void AccountNavigationController::pushViewController(std::unique_ptr<ViewController> controller,
                                                     QString title) {
    ViewController* added = addChildViewController(std::move(controller));
    m_stack.push_back({added, std::move(title)});
    // The page must be added before showTop, since a stacked widget can only make current a widget
    // it contains.
    if (m_pages) m_pages->addWidget(added->view());
    showTop();
}

void AccountNavigationController::popViewController() {
    // The root is not popped, so the stack stays non-empty and showTop has a screen to show.
    if (m_stack.size() <= 1) return;
    ViewController* top = m_stack.back().controller;
    m_stack.pop_back();
    // The entry is already gone, so the screen below becomes current before the old page is taken
    // out.
    showTop();
    // Asking for view() would load it, so a screen that was not yet shown is skipped.
    if (m_pages && top->isViewLoaded()) m_pages->removeWidget(top->view());
    // The screen may be the one whose button asked for this: it goes once its call is over.
    removeChildViewController(top).release()->deleteLater();
}

void AccountNavigationController::popToRootViewController() {
    // Each pop passes through showTop, so with three screens the middle one is made current for a
    // moment before the root.
    while (m_stack.size() > 1)
        popViewController();
}

ViewController* AccountNavigationController::topViewController() const {
    return m_stack.empty() ? nullptr : m_stack.back().controller;
}

void AccountNavigationController::setBackEnabled(bool enabled) {
    // Without a loaded view there is no button and the call has no effect.
    if (m_backButton) m_backButton->setEnabled(enabled);
}

void AccountNavigationController::showTop() {
    // Before loadView a push or pop changes the stack only. The back button needs no test of its
    // own, as it is set before m_pages.
    if (!m_pages || m_stack.empty()) return;
    m_pages->setCurrentWidget(m_stack.back().controller->view());
    // The screens write their own titles in their views; the container's is the window's.
    if (QWidget* window = m_pages->window()) window->setWindowTitle(m_stack.back().title);
    m_backButton->setVisible(m_stack.size() > 1);
    // Every push and pop enables the button again, so a screen that wants it disabled must call
    // setBackEnabled after it has been shown.
    m_backButton->setEnabled(true);
}

}  // namespace kq
