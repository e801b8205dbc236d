#include "ui/controls/NSSelectedMenu.h"

#include "ui/ImageUtils.h"
#include "ui/TextMeasure.h"
#include "ui/controls/KlineMenuItemView.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/ViewTags.h"

#include <QWidgetAction>

#include <algorithm>
#include <cmath>

namespace kq {

void NSSelectedMenu::removeItem(const QString& item) {
    m_items.erase(std::remove(m_items.begin(), m_items.end(), item), m_items.end());
}

void NSSelectedMenu::addTarget(QObject* target, Action action) {
    m_target = target;
    m_hasTarget = target != nullptr;
    m_action = std::move(action);
}

bool NSSelectedMenu::popUpMenuPositioningItem(const std::optional<QString>& title, QPoint location,
                                              QWidget* view) {
    m_currentTitle = title;
    QMenu* shown = menu();
    shown->exec(view ? view->mapToGlobal(location) : location);
    shown->deleteLater();
    return m_chose;
}

QMenu* NSSelectedMenu::menu(QWidget* parent) {
    m_chose = false;
    auto* shown = new QMenu(parent);
    m_weakMenu = shown;
    auto* entry = new QWidgetAction(shown);
    entry->setDefaultWidget(showView());
    shown->addAction(entry);
    return shown;
}

QWidget* NSSelectedMenu::showView() {
    const int width = static_cast<int>(std::ceil(maxWidthOfItems())) + kExtraWidth;
    auto* panel = new QWidget();
    panel->setFixedSize(width, static_cast<int>(m_items.size()) * kRowHeight);
    for (size_t i = 0; i < m_items.size(); ++i) {
        KlineMenuItemView* row = itemView();
        if (m_currentTitle && *m_currentTitle == m_items[i]) {
            row->selectedButton()->setSelected(true);
        }
        row->setParent(panel);
        // As wide as the panel and shifted right, as the rows of the chart menus are.
        row->setGeometry(kRowX, kRowHeight * static_cast<int>(i), width, kRowHeight);
        row->titleTextField()->setText(m_items[i]);
        ViewTags::setTag(row->selectedButton(), kTagBase + static_cast<int64_t>(i));
    }
    m_customView = panel;
    return panel;
}

KlineMenuItemView* NSSelectedMenu::itemView() {
    auto* row = new KlineMenuItemView();
    NSSelectedButton* button = row->selectedButton();
    button->setSelectedImage(ImageUtils::imageNamed(kSelectedImage));
    button->setSelected(false);
    const QPointer<NSSelectedButton> weak(button);
    button->addTarget([this, weak] {
        if (weak) buttonClicked(weak);
    });
    return row;
}

double NSSelectedMenu::maxWidthOfItems() const {
    double widest = 0;
    for (const QString& item : m_items) {
        widest = std::max(widest, TextMeasure::sizeOfFontSize(item, kTitleFontSize).width());
    }
    return widest;
}

void NSSelectedMenu::buttonClicked(NSSelectedButton* button) {
    if (!button || button->isSelected()) {
        return;
    }
    const int64_t tag = ViewTags::tag(button);
    for (size_t i = 0; i < m_items.size(); ++i) {
        const int64_t rowTag = kTagBase + static_cast<int64_t>(i);
        if (rowTag != tag) {
            auto* other = dynamic_cast<NSSelectedButton*>(ViewTags::viewWithTag(m_customView, rowTag));
            if (other && other->isSelected()) {
                other->setSelected(false);
            }
        } else {
            m_currentTitle = m_items[i];
        }
    }
    button->setSelected(!button->isSelected());
    m_currentSelectedButton = button;
    m_chose = true;
    if (m_weakMenu) {
        m_weakMenu->close();
    }
    if (m_action && (!m_hasTarget || m_target)) {
        m_action(button);
    }
}

}  // namespace kq
