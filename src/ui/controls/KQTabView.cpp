/*
 * Keeps three lists in step by index: the items, the strip's buttons and the stack's pages. The
 * stack alone holds the selection; selectedIndex() reads it, and markSelectedButton() copies it to
 * the strip after tabs are added, inserted or removed. Selecting by index sets the page, marks the
 * button and sends the action, while the strip's own reports come in through
 * tabButtonViewClickedAtIndex(), and m_selecting keeps the two apart. The strip's width is derived
 * from the number of tabs, so a change in that number must be followed by layoutSubViews().
 */
#include "ui/controls/KQTabView.h"

#include "foundation/AppSetting.h"
#include "ui/QtOwnership.h"
#include "ui/ViewController.h"
#include "ui/controls/KQLineView.h"

#include <QStackedWidget>

#include <algorithm>

namespace kq {

KQTabView::KQTabView(std::vector<PortfolioTabButtonViewItem> items, QWidget* parent)
    : QWidget(parent), m_items(std::move(items)) {
    // Added in this order so that the strip lies on top.
    m_tabView = adoptByParent(std::make_unique<QStackedWidget>(), this);
    m_lineView = adoptByParent(std::make_unique<KQLineView>(), this);
    m_tabButtonView = adoptByParent(std::make_unique<PortfolioTabButtonView>(), this);
    m_tabButtonView->setDelegate(this);
    m_tabButtonView->addTabButtonViewItems(m_items);
    for (const auto& item : m_items) {
        m_tabView->addWidget(pageOf(item));
    }
    // The stack shows its first page; its button is the strip's selected one, so a click on it is no change.
    markSelectedButton();
    layoutSubViews();
}

// The strip is a child widget, so the QWidget base destroys it after this class's own part is
// gone; until then it would hold a delegate that no longer exists.
KQTabView::~KQTabView() {
    m_tabButtonView->setDelegate(nullptr);
}

// Five tabs take 5 * 150 = 750 in English and 5 * 100 = 500 in any other language.
int KQTabView::stripWidth(size_t itemCount, uint64_t lang) {
    return static_cast<int>(itemCount) * (lang == AppSetting::kLangEnglish ? kTabWidthEnglish : kTabWidth);
}

QWidget* KQTabView::pageOf(const PortfolioTabButtonViewItem& item) {
    if (!item.viewController) {
        // A tab without a screen still needs a page to keep the indexes together.
        return adoptByParent(std::make_unique<QWidget>(), m_tabView);
    }
    QWidget* page = item.viewController->view();
    page->setWindowTitle(QString::fromStdString(item.title.value_or(std::string())));
    return page;
}

void KQTabView::addTarget(QObject* target, std::function<void()> action) {
    m_target = target;
    m_action = std::move(action);
}

int64_t KQTabView::selectedIndex() const {
    const int index = m_tabView->currentIndex();
    // An empty stack reports -1. kNotFound is the largest int64_t, so it fails the same
    // upper-bound tests as an index past the end.
    return index < 0 ? kNotFound : index;
}

ViewController* KQTabView::selectedViewController() const {
    const int64_t index = selectedIndex();
    return index < static_cast<int64_t>(m_items.size()) ? m_items[static_cast<size_t>(index)].viewController
                                                        : nullptr;
}

// A null controller matches the first tab that has no screen.
int64_t KQTabView::indexOfViewController(const ViewController* controller) const {
    const auto found = std::find_if(m_items.begin(), m_items.end(), [controller](const auto& item) {
        return item.viewController == controller;
    });
    return found == m_items.end() ? kNotFound : found - m_items.begin();
}

int64_t KQTabView::indexOfButtonIdentifier(const std::string& identifier) const {
    const auto found = std::find_if(m_items.begin(), m_items.end(), [&identifier](const auto& item) {
        return item.identifier == identifier;
    });
    return found == m_items.end() ? kNotFound : found - m_items.begin();
}

void KQTabView::selectViewControllerAtIndex(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(m_items.size()) || index == selectedIndex()) {
        return;
    }
    // The page changes first, since markSelectedButton() takes the index from the stack.
    m_tabView->setCurrentIndex(static_cast<int>(index));
    // The strip reports the selection back; that report leads to the same page and adds no second action.
    markSelectedButton();
    sendAction();
}

void KQTabView::selectViewController(const ViewController* controller) {
    selectViewControllerAtIndex(indexOfViewController(controller));
}

void KQTabView::addItem(const PortfolioTabButtonViewItem& item) {
    m_items.push_back(item);
    m_tabButtonView->addTabButtonViewItem(item);
    // In an empty stack the first page added becomes the current one, and no action is sent for
    // it.
    m_tabView->addWidget(pageOf(item));
    markSelectedButton();
    layoutSubViews();
}

void KQTabView::insertItem(const std::optional<PortfolioTabButtonViewItem>& item, int64_t index) {
    if (!item || index < 0 || index > static_cast<int64_t>(m_items.size())) {
        return;
    }
    m_items.insert(m_items.begin() + index, *item);
    m_tabButtonView->insertTabButtonViewItem(item, index);
    // An insert at or before the shown page keeps that page but raises its index: with page 1
    // shown, an insert at 0 makes it page 2, so the button has to be marked again.
    m_tabView->insertWidget(static_cast<int>(index), pageOf(*item));
    markSelectedButton();
    layoutSubViews();
}

void KQTabView::removeItemAtIndex(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(m_items.size())) {
        return;
    }
    m_tabButtonView->removeTabButtonViewItemAtIndex(index);
    QWidget* page = m_tabView->widget(static_cast<int>(index));
    // removeWidget() only takes the page out of the layout. It stays a child of the stack and
    // would be destroyed with it, hence the new parent or the deletion below.
    m_tabView->removeWidget(page);
    if (m_items[static_cast<size_t>(index)].viewController) {
        // The view goes back to its controller.
        page->hide();
        page->setParent(nullptr);
    } else {
        page->deleteLater();
    }
    m_items.erase(m_items.begin() + index);
    markSelectedButton();
    layoutSubViews();
    if (selectedIndex() == index) {
        selectViewControllerAtIndex(0);
    }
}

void KQTabView::removeItem(const PortfolioTabButtonViewItem& item) {
    const auto found = std::find_if(m_items.begin(), m_items.end(), [&item](const auto& held) {
        return held.tag == item.tag && held.identifier == item.identifier &&
               held.viewController == item.viewController;
    });
    if (found != m_items.end()) {
        removeItemAtIndex(found - m_items.begin());
    }
}

// layoutSubViews() goes by the number of items, hidden ones included, so hiding a tab leaves the
// strip's width as it is.
void KQTabView::hideItem(bool hide, int64_t index) {
    m_tabButtonView->hideItem(hide, index);
}

// There is no test for the current page: each report with a valid index that arrives outside
// m_selecting sends the action.
void KQTabView::tabButtonViewClickedAtIndex(PortfolioTabButtonView*, int64_t index) {
    if (m_selecting || index < 0 || index >= static_cast<int64_t>(m_items.size())) {
        return;
    }
    m_tabView->setCurrentIndex(static_cast<int>(index));
    sendAction();
}

void KQTabView::markSelectedButton() {
    m_selecting = true;
    // The flag covers this call alone, so a report is dropped only if the strip makes it before
    // returning.
    m_tabButtonView->selectTabButtonAtIndex(selectedIndex());
    m_selecting = false;
}

void KQTabView::sendAction() {
    if (m_target && m_action) {
        m_action();
    }
}

void KQTabView::layoutSubViews() {
    // The strip follows the count of tabs; the language is the live one, fixed for the run. A view too
    // narrow for it and the owner's buttons cuts no tab off and runs under no button: the tabs share what
    // there is.
    const int full = stripWidth(m_items.size(), AppSetting::defaultSetting().lang());
    // With a width of 600, an inset of 80 and five English tabs, the room is 520 and the strip
    // gets 520 instead of its full 750.
    const int room = std::max(0, width() - m_stripEndInset);
    m_tabButtonView->setGeometry(0, 0, std::min(full, room), kStripHeight);
    m_lineView->setGeometry(0, kStripHeight, width(), kLineHeight);
    m_tabView->setGeometry(0, kPagesTop, width(), std::max(0, height() - kPagesTop));
}

void KQTabView::setStripEndInset(int inset) {
    m_stripEndInset = std::max(0, inset);
    layoutSubViews();
}

void KQTabView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

}  // namespace kq
