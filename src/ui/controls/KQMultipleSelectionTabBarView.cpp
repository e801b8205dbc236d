/*
 * Lays out a row of toggle buttons and moves those that do not fit into a menu behind the "more"
 * button. resizeEvent() decides which tabs show, and the menu is built from the rest each time it
 * opens. Clicks on tabs and menu entries both end in buttonAction(), which changes the selection
 * and tells the delegate. An index means the same place in m_items and in m_tabs throughout.
 */
#include "ui/controls/KQMultipleSelectionTabBarView.h"

#include "platform/Bundle.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQButton.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kq {

namespace {

// The colours are looked up once, when the tab is made. An empty selectedTitleColor, as the "more"
// button has, is passed on as no colour.
std::unique_ptr<XQButton> makeTab(const QString& title, const std::optional<QColor>& selectedTitleColor) {
    auto tab = XQButton::selectedButtonWithTitle(
        title, ThemeColors::colorWithName("specialty-controlPopUpButtonNormal"), ThemeColors::colorWithName("g-blue"),
        TextAttributes{std::nullopt, ThemeColors::colorWithName("g-appColor")}, selectedTitleColor);
    tab->setCornerRadius(0.0);
    tab->setBorder(true);
    return tab;
}

}  // namespace

KQMultipleSelectionTabBarView::KQMultipleSelectionTabBarView(QWidget* parent) : QWidget(parent) {
    // Made here and not with the tabs, because resizeEvent() and clearSelection() use it without a
    // null check, even on a bar with no items.
    m_moreButton = adoptByParent(
        makeTab(QString::fromStdString(LocalizedString("更多")), std::nullopt), this);
    m_moreButton->addTarget([this] { moreButtonAction(); });
}

KQMultipleSelectionTabBarView::~KQMultipleSelectionTabBarView() = default;

void KQMultipleSelectionTabBarView::addItems(const QStringList& items) {
    m_items = items;
    for (qsizetype i = 0; i < items.size(); ++i) {
        XQButton* tab = adoptByParent(makeTab(items.at(i), QColor(Qt::white)), this);
        tab->addTarget([this, tab] { buttonAction(tab); });
        tab->show();
        m_tabs.push_back(tab);
    }
    // Tabs added later would stand above the "more" button, so it is brought to the front again.
    m_moreButton->raise();
    // Lays the new tabs out without waiting for a change of size; null is allowed because the
    // handler never reads its event.
    resizeEvent(nullptr);
}

XQButton* KQMultipleSelectionTabBarView::tabAtIndex(int64_t index) const {
    if (index < 0 || index >= static_cast<int64_t>(m_tabs.size())) {
        return nullptr;
    }
    return m_tabs[static_cast<size_t>(index)];
}

int64_t KQMultipleSelectionTabBarView::visibleCount() const {
    // One tab's width is set aside for the "more" button: 200 / 45 - 1 = 3.44 gives 3 tabs. A
    // width of 0 gives -1, so the result can be negative.
    return static_cast<int64_t>(std::trunc(width() / m_preferWidth - 1));
}

void KQMultipleSelectionTabBarView::resizeEvent(QResizeEvent*) {
    // Each tab starts one point before the previous one ends, so at a width of 45 they start at 0,
    // 44, 88 and the touching borders fall on each other.
    const double step = m_preferWidth - 1;
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        m_tabs[i]->setGeometry(qRound(static_cast<double>(i) * step), 1, qRound(m_preferWidth),
                               std::max(0, height() - 2));
    }
    const int64_t n = visibleCount();
    const auto count = static_cast<double>(m_items.size());
    // With a width of 200 and tabs of 45, n is 3. Four items need 180 - 3 = 177 and fit; six need
    // 270 - 3 = 267 and overflow, and "more" then runs from 135 - 3 = 132 to the right edge.
    const bool overflows = m_preferWidth * count - static_cast<double>(n) > width();
    if (overflows) {
        // From where tab n starts to the right edge, a point beyond the bar above and below.
        const int x = qRound(m_preferWidth * static_cast<double>(n) - static_cast<double>(n));
        m_moreButton->setGeometry(x, -1, width() - x, height() + 2);
        m_moreButton->show();
    } else {
        m_moreButton->hide();
    }
    // The tabs under "more" are reached through its menu: they are hidden, not left standing cut under it.
    const int64_t covered = overflows ? std::max<int64_t>(n, 0) : static_cast<int64_t>(m_tabs.size());
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        m_tabs[i]->setVisible(static_cast<int64_t>(i) < covered);
    }
}

void KQMultipleSelectionTabBarView::clearSelection() {
    for (XQButton* tab : m_tabs) {
        tab->setSelected(false);
    }
    m_moreButton->setSelected(false);
}

void KQMultipleSelectionTabBarView::buttonAction(XQButton* tab) {
    if (!m_allowMutipleSelection) {
        // With single selection every tab is off after this, so the toggle below turns the clicked
        // tab on, and a click on the chosen tab leaves it chosen.
        clearSelection();
    }
    int64_t index = -kTabTagBase;
    if (tab) {
        tab->setSelected(!tab->isSelected());
        index = static_cast<int64_t>(std::find(m_tabs.begin(), m_tabs.end(), tab) - m_tabs.begin());
    }
    if (m_delegate) {
        m_delegate->tabBarViewButtonActionAtIndex(this, tab, index);
    }
}

void KQMultipleSelectionTabBarView::buttonActionAtIndex(int64_t index) {
    if (index < 0 || index == kNotFound) {
        return;
    }
    // An index past the last tab passes a null button on: single selection is still cleared, and
    // the delegate is still told.
    buttonAction(tabAtIndex(index));
}

bool KQMultipleSelectionTabBarView::selectedStateAtIndex(int64_t index) const {
    if (index < 0 || index == kNotFound) {
        return false;
    }
    const XQButton* tab = tabAtIndex(index);
    return tab && tab->isSelected();
}

void KQMultipleSelectionTabBarView::setButtonState(bool selected, int64_t index) {
    if (index < 0 || index == kNotFound) {
        return;
    }
    if (!m_allowMutipleSelection) {
        // Runs before the tab is looked up, so with single selection an index without a tab, or
        // selected being false, leaves nothing chosen.
        clearSelection();
    }
    if (XQButton* tab = tabAtIndex(index)) {
        tab->setSelected(selected);
    }
}

void KQMultipleSelectionTabBarView::moreButtonAction() {
    if (m_overflowMenu) {
        // Deferred, because the old menu may still be delivering the event that led here.
        m_overflowMenu->deleteLater();
    }
    m_overflowMenu = adoptWindowByParent(std::make_unique<QMenu>(), this);
    const int64_t n = std::max<int64_t>(visibleCount(), 0);
    for (int64_t k = 0; n + k < m_items.size(); ++k) {
        QAction* item = m_overflowMenu->addAction(m_items.at(n + k));
        item->setCheckable(true);
        // The check marks are copied from the tabs at each opening, so the menu holds no selection
        // of its own.
        item->setChecked(selectedStateAtIndex(n + k));
        // Holds the place within the menu, to which menuItemAction() adds visibleCount(): with 3
        // tabs in view the second entry carries 1 and stands for tab 4.
        item->setData(QVariant::fromValue<qlonglong>(k));
        connect(item, &QAction::triggered, this, [this, item] { menuItemAction(item); });
    }
    // QRect's bottom is the last row inside the rectangle, so one more point puts the menu just
    // below the button.
    m_overflowMenu->popup(mapToGlobal(m_moreButton->geometry().bottomLeft() + QPoint(0, 1)));
}

void KQMultipleSelectionTabBarView::menuItemAction(QAction* item) {
    buttonActionAtIndex(item->data().toLongLong() + visibleCount());
}

}  // namespace kq
