/*
 * Stacks the tab views above the foot buttons and keeps m_items as the record of selection and red
 * dots. A press in a tab view arrives at mouseDownWithTitle(), which changes the items, refreshes
 * the views from them and then runs the action. Items and views are matched by title, so titles
 * have to be unique: with a duplicate, both items would be written to the first matching view.
 * After a direct change to an item, updateItems() has to be called for it to show.
 */
#include "features/navigation/ui/MainTabView.h"

#include "platform/Bundle.h"
#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"
#include "ui/controls/XQButton.h"

#include <algorithm>
#include <utility>

namespace kq {

namespace {

XQButton* footButton(std::unique_ptr<XQButton> button, std::string_view tooltip, QWidget* parent) {
    button->setToolTip(QString::fromStdString(LocalizedString(tooltip)));
    return adoptByParent(std::move(button), parent);
}

}  // namespace

MainTabView::MainTabView(std::vector<MainTabItem> items, bool showsNotice, QWidget* parent)
    : QWidget(parent), m_items(std::move(items)), m_showsNotice(showsNotice) {
    for (const auto& item : m_items) {
        auto* view = adoptByParent(std::make_unique<MainTabItemView>(), this);
        view->setDelegate(this);
        view->setWithMainTabItem(item);
        m_itemViews.push_back(view);
    }
    m_feedbackButton =
        footButton(XQButton::highlightButtonWithNormalImage(ImageUtils::imageNamed("feedback"),
                                                            ImageUtils::imageNamed("feedback_click")),
                   "意见反馈", this);
    m_lv2Button =
        footButton(XQButton::highlightButtonWithImage(ImageUtils::imageNamed("lv2")), "购买行情", this);
    m_pushMsgButton = footButton(
        XQButton::highlightButtonWithImage(ImageUtils::imageNamed("Securities_push")), "服务器公告", this);
    m_pushMsgButton->setVisible(m_showsNotice);
    m_redDotView = adoptByParent(std::make_unique<QWidget>(), this);
    m_redDotView->setFixedSize(kRedDotSide, kRedDotSide);
    // The dot marks the purchase button's corner: a click on it is the button's.
    m_redDotView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_redDotView->setStyleSheet(
        QStringLiteral("background-color: %1; border-radius: 3px;").arg(XQButton::kRedDotColor.name()));
    layoutSubViews();
}

void MainTabView::layoutSubViews() {
    // The foot buttons from the bottom up, then the items above them: a short bar gives the items less
    // height each, never the foot buttons' place.
    const int centre = width() / 2;
    // Places a button centred with its lower edge at `bottom` and returns its top, from which the
    // next one up is measured.
    const auto placeAbove = [centre](QWidget* button, int bottom, QSize size) {
        button->setGeometry(centre - size.width() / 2, bottom - size.height(), size.width(), size.height());
        return button->y();
    };
    const QSize foot(kFootButtonSide, kFootButtonSide);
    // In a bar 600 high the feedback button spans 570 to 588 and leaves 558 as the next bottom.
    // With the notices button at 540 the purchase button ends at 528, without it at 558.
    int bottom = placeAbove(m_feedbackButton, height() - kFootSpacing, foot) - kFootSpacing;
    if (m_showsNotice) {
        bottom = placeAbove(m_pushMsgButton, bottom, foot) - kFootSpacing;
    }
    // The purchase button takes its own preferred size; an invalid or empty hint falls back to the
    // square of the other foot buttons.
    QSize natural = m_lv2Button->sizeHint();
    if (!natural.isValid() || natural.isEmpty()) {
        natural = foot;
    }
    const int footTop = placeAbove(m_lv2Button, bottom, natural) - kFootSpacing;
    // QRect::right() is the last column inside the rectangle, so the 1 gives the true edge and the
    // dot ends flush with the button.
    m_redDotView->move(m_lv2Button->geometry().right() + 1 - kRedDotSide, m_lv2Button->y());
    const int count = static_cast<int>(m_itemViews.size());
    // With five tabs, a footTop of 300 gives 60 each, 498 gives 99 and is cut to 68, and 200 gives
    // 40 and is raised to 50. An empty strip must not reach the division.
    const int itemHeight =
        count == 0 ? MainTabItemView::kHeight
                   : std::clamp(footTop / count, MainTabItemView::kLeastHeight, MainTabItemView::kHeight);
    int top = 0;
    for (auto* view : m_itemViews) {
        view->setGeometry(0, top, width(), itemHeight);
        top += itemHeight;
    }
}

void MainTabView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void MainTabView::selectTabAtIndex(int64_t index) {
    if (index < 0 || static_cast<uint64_t>(index) >= m_items.size()) {
        return;
    }
    mouseDownWithTitle(m_items[static_cast<size_t>(index)].title);
}

// Pressing the selected tab, or passing an unknown title, does nothing. The strip is updated
// before the action runs, so the action already sees the new selection.
void MainTabView::mouseDownWithTitle(const std::string& title) {
    const MainTabItem* item = itemWithTitle(title);
    if (!item || item->selected) {
        return;
    }
    setSelectedItemWithTitle(title);
    if (m_action) {
        m_action(title);
    }
}

// Selecting a tab also clears its red dot. A title that matches no item leaves the strip with
// nothing selected.
void MainTabView::setSelectedItemWithTitle(std::string_view title) {
    for (auto& item : m_items) {
        item.selected = item.title == title;
        if (item.selected) {
            item.hidRedDot = true;
        }
    }
    updateItems();
}

void MainTabView::updateItems() {
    for (const auto& item : m_items) {
        if (auto* view = tabItemViewWithTitle(item.title)) {
            view->setWithMainTabItem(item);
        }
    }
}

MainTabItem* MainTabView::itemWithTitle(std::string_view title) {
    for (auto& item : m_items) {
        if (item.title == title) {
            return &item;
        }
    }
    return nullptr;
}

MainTabItemView* MainTabView::tabItemViewWithTitle(std::string_view title) const {
    for (auto* view : m_itemViews) {
        if (view->isEqualToTitle(title)) {
            return view;
        }
    }
    return nullptr;
}

void MainTabView::hidRedDot(bool hidden, int64_t index) {
    if (index < 0 || static_cast<uint64_t>(index) >= m_items.size()) {
        return;
    }
    m_items[static_cast<size_t>(index)].hidRedDot = hidden;
    updateItems();
}

void MainTabView::hidRedDot(bool hidden) {
    m_redDotView->setVisible(!hidden);
}

// Asks for the dot's own hidden flag: isVisible() would also be false while the strip or its
// window is not shown.
bool MainTabView::isRedDotShow() const {
    return !m_redDotView->isHidden();
}

void MainTabView::hidLv2Button(bool hidden) {
    m_lv2Button->setVisible(!hidden);
}

}  // namespace kq
