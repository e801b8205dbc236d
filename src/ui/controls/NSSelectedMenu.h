#pragma once

#include "ui/controls/NSSelectedButton.h"

#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace kq {

class KlineMenuItemView;

// A one-shot pop-up menu of single-choice rows with a tick on the current choice. Built from titles, popped
// up at a point of a view, it reports the row the user clicks to its target (the row's button as the sender,
// tagged 1000 + the row's index) and closes. The panel and the menu are made anew at every pop-up; titles,
// current title and target stay between pop-ups. Main thread only.
class NSSelectedMenu {
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kRowX = 4;
    // The panel is this much wider than its widest title: tick, gap and margin.
    static constexpr int kExtraWidth = 22 + 20 + 4;
    static constexpr int kTagBase = 1000;
    static constexpr double kTitleFontSize = 12;
    static constexpr const char* kSelectedImage = "menu_selected";

    using Action = std::function<void(NSSelectedButton* sender)>;

    void setItems(std::vector<QString> items) { m_items = std::move(items); }
    void addItem(const QString& item) { m_items.push_back(item); }
    // Every title equal to it.
    void removeItem(const QString& item);
    std::vector<QString> allItems() const { return m_items; }

    // The action runs only while `target` lives (null: no owner to outlive).
    void addTarget(QObject* target, Action action);

    // Ticks `title` (none or an unknown one: no row), pops the menu up at `location` in `view` and returns
    // when it has closed: whether a row was chosen.
    bool popUpMenuPositioningItem(const std::optional<QString>& title, QPoint location, QWidget* view);

    // The title ticked when the panel is next made.
    void setCurrentTitle(std::optional<QString> title) { m_currentTitle = std::move(title); }
    // A new menu whose one entry is a new row panel, kept as `weakMenu`; `parent` owns it (none: the caller).
    // A screen that keeps running while it is open shows it with QMenu::popup.
    QMenu* menu(QWidget* parent = nullptr);
    // The row panel for the titles, with the current title ticked.
    QWidget* showView();
    // One new row whose button reports to this menu.
    KlineMenuItemView* itemView();
    // The widest title in the system font of size 12; 0 without titles.
    double maxWidthOfItems() const;
    // A row's press: a new choice ticks its row alone, closes the menu and tells the target.
    void buttonClicked(NSSelectedButton* button);

    QWidget* customView() const { return m_customView; }
    const std::optional<QString>& currentTitle() const { return m_currentTitle; }
    QMenu* weakMenu() const { return m_weakMenu; }
    NSSelectedButton* currentSelectedButton() const { return m_currentSelectedButton; }

private:
    std::vector<QString> m_items;
    std::optional<QString> m_currentTitle;
    QPointer<QWidget> m_customView;
    QPointer<QMenu> m_weakMenu;
    QPointer<NSSelectedButton> m_currentSelectedButton;
    QPointer<QObject> m_target;
    bool m_hasTarget = false;
    Action m_action;
    bool m_chose = false;
};

}  // namespace kq
