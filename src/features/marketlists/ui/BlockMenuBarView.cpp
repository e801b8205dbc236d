/*
 * Draws a choice bar kept in BlockMenuBar as a row of buttons and feeds clicks back into it. No
 * selection is stored here: a press or a drop-down pick goes to the bar first, and refreshState()
 * then reads titles and selection back and lays the row out again. Buttons match the bar's entries
 * by index, while drop-downs and letter pickers are found by tag. When the bar's entries change,
 * reloadItems() has to run so that the indexes fit again.
 */
#include "features/marketlists/ui/BlockMenuBarView.h"

#include "features/marketlists/core/BlockMenuBar.h"
#include "marketdata/reference/BlockLayer.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"
#include "ui/TextMeasure.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLetterTableView.h"
#include "ui/controls/NSSelectedButton.h"

#include <QMenu>
#include <QWidgetAction>

#include <algorithm>
#include <cmath>

namespace kq {

namespace {

constexpr std::string_view kDropDownImage = "jiantou";
constexpr std::string_view kDropDownSelectedImage = "jiantou_click";

// True when at least one child has children of its own, so a node with only leaves gives false.
// fillDropDown() uses this to tell a tree that needs submenus from a flat list.
bool hasChildren(const BlockLayer& node) {
    return std::any_of(node.childNodes().begin(), node.childNodes().end(),
                       [](const auto& child) { return child && !child->childNodes().empty(); });
}

}  // namespace

BlockMenuBarView::BlockMenuBarView(BlockMenuBar& bar, QWidget* parent) : QWidget(parent), m_bar(bar) {
    reloadItems();
}

BlockMenuBarView::~BlockMenuBarView() = default;

void BlockMenuBarView::reloadItems() {
    // deleteLater() frees a button only once control is back in the event loop, so it is hidden
    // first, or the old row would stay on screen beside the new one.
    for (NSSelectedButton* button : m_buttons) {
        button->hide();
        button->deleteLater();
    }
    for (const auto& [tag, menu] : m_dropDowns) {
        menu->deleteLater();
    }
    m_buttons.clear();
    m_dropDowns.clear();
    // The pickers are not deleted here, because they go with the menus that hold them. The map
    // must still be emptied, or letterPicker() would hand out dangling pointers.
    m_letterPickers.clear();

    const QFont font = Fonts::systemFontOfSize(kTitleFontSize);
    const TextAttributes normal{font, ThemeColors::colorWithName("g-appColor")};
    const TextAttributes selected{font, QColor(Qt::white)};
    const auto& items = m_bar.menuItems();
    for (size_t index = 0; index < items.size(); ++index) {
        const BlockMenuItem& item = items[index];
        auto button = NSSelectedButton::buttonWithTitle(
            QString::fromStdString(item.title), ThemeColors::colorWithName("g-background1"),
            ThemeColors::colorWithName("kline-toolbarselected"), normal, selected);
        button->setFocusPolicy(Qt::NoFocus);
        button->setLayerCornerRadius(kCornerRadius);
        // The index is captured instead of the item, as the bar's entries may change; pressed()
        // checks it against the current entries.
        button->addTarget([this, index] { pressed(index); });
        if (item.bmenu) {
            // The arrow opens the same drop-down as the rest of the button.
            const QImage arrow = ImageUtils::imageNamed(kDropDownImage);
            const QImage arrowSelected = ImageUtils::imageNamed(kDropDownSelectedImage);
            button->setNormalIcon(arrow, arrowSelected, arrowSelected, NSSelectedButton::kImageRight, this,
                                  [this, index] { pressed(index); });
        }
        NSSelectedButton* raw = adoptByParent(std::move(button), this);
        raw->show();
        m_buttons.push_back(raw);

        if (item.blockObj) {
            auto menu = std::make_unique<QMenu>();
            fillDropDown(*menu, *item.blockObj, item.tag);
            // An empty drop-down is no drop-down.
            if (!menu->isEmpty()) {
                m_dropDowns[item.tag] = adoptWindowByParent(std::move(menu), this);
            } else {
                m_letterPickers.erase(item.tag);
            }
        }
    }
    // The buttons have no geometry until this call, which also replaces the plain item titles with
    // the bar's current ones.
    refreshState();
}

// Fills one menu level and calls itself for submenus, with the same tag all the way down. A level
// becomes a picker only if it is flat and long: 11 leaves give a picker, 10 give plain items. Null
// children count towards that size but are left out of the names.
void BlockMenuBarView::fillDropDown(QMenu& menu, const BlockLayer& node, int64_t tag) {
    const auto& children = node.childNodes();
    const bool nested = hasChildren(node);
    if (!nested && children.size() > kLetterPickerThreshold) {
        QStringList names;
        for (const auto& child : children) {
            if (child) {
                names << QString::fromStdString(child->name());
            }
        }
        auto picker = std::make_unique<KQLetterTableView>();
        picker->setItems(names);
        // The picker lives inside this menu, so the captured reference stays valid as long as the
        // picker can call back.
        picker->addTarget([this, &menu, tag](const QString& name) {
            // The drop-down closes before the pick is reported.
            menu.hide();
            // The picker may sit in a submenu, so the top menu is closed as well. It is looked up
            // at pick time because reloadItems() enters it in the map only after this method has
            // returned.
            if (QMenu* top = dropDown(tag)) {
                top->hide();
            }
            m_bar.letterViewAction(name.toStdString());
            refreshState();
        });
        // The raw pointer has to be taken before release() below empties the unique_ptr.
        m_letterPickers[tag] = picker.get();
        auto action = std::make_unique<QWidgetAction>(nullptr);
        action->setDefaultWidget(picker.release());  // the item owns its view
        menu.addAction(adoptByParent(std::move(action), &menu));
        return;
    }
    for (const auto& child : children) {
        if (!child) {
            continue;
        }
        const QString title = QString::fromStdString(child->name());
        // A child with its own children only opens a submenu; it gets no triggered handler and
        // cannot be picked itself.
        if (nested && !child->childNodes().empty()) {
            QMenu* sub = menu.addMenu(title);
            fillDropDown(*sub, *child, tag);
            continue;
        }
        QAction* action = menu.addAction(title);
        action->setData(QString::fromStdString(child->blockID()));
        connect(action, &QAction::triggered, this,
                [this, id = child->blockID(), name = child->name()] {
                    m_bar.menuClicked(id, name);
                    refreshState();
                });
    }
}

void BlockMenuBarView::refreshState() {
    const auto& items = m_bar.menuItems();
    const QFont font = Fonts::systemFontOfSize(kTitleFontSize);
    const TextAttributes normal{font, ThemeColors::colorWithName("g-appColor")};
    const TextAttributes selected{font, QColor(Qt::white)};
    // Both sizes bound the loop, since the bar may have gained or lost entries since the buttons
    // were built.
    for (size_t index = 0; index < m_buttons.size() && index < items.size(); ++index) {
        NSSelectedButton* button = m_buttons[index];
        const QString title = QString::fromStdString(m_bar.buttonTitle(items[index].tag));
        button->setNormalAttributedTitle(AttributedString(title, normal));
        button->setSelectedAttributedTitle(AttributedString(title, selected));
        button->setToolTip(QString());
        button->setSelected(m_bar.isSelected(items[index].tag));
    }
    // Widths follow the titles, so the layout comes after the loop has read the new ones.
    layoutButtons();
}

int BlockMenuBarView::buttonWidth(size_t index) const {
    const auto& items = m_bar.menuItems();
    if (index >= items.size()) {
        return 0;
    }
    const QString title = QString::fromStdString(m_bar.buttonTitle(items[index].tag));
    const double width = TextMeasure::sizeOfFontSize(title, kTitleFontSize).width();
    // Rounding up keeps the last glyph from being cut: a 36.2 wide title takes 37 + 24 = 61 with a
    // drop-down and 37 + 18 = 55 without.
    return static_cast<int>(std::ceil(width)) + (items[index].bmenu ? kDropDownPadding : kButtonPadding);
}

// Places the buttons edge to edge: widths of 50 and 60 put them at 0 and 50, and a third at 110. A
// button whose entry is gone gets width 0.
void BlockMenuBarView::layoutButtons() {
    int left = 0;
    for (size_t index = 0; index < m_buttons.size(); ++index) {
        const int width = buttonWidth(index);
        m_buttons[index]->setGeometry(left, 0, width, height());
        left += width;
    }
}

void BlockMenuBarView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutButtons();
}

QMenu* BlockMenuBarView::dropDown(int64_t tag) const {
    const auto found = m_dropDowns.find(tag);
    return found == m_dropDowns.end() ? nullptr : found->second;
}

KQLetterTableView* BlockMenuBarView::letterPicker(int64_t tag) const {
    const auto found = m_letterPickers.find(tag);
    return found == m_letterPickers.end() ? nullptr : found->second;
}

void BlockMenuBarView::pressed(size_t index) {
    const auto& items = m_bar.menuItems();
    if (index >= items.size() || index >= m_buttons.size()) {
        return;
    }
    const int64_t tag = items[index].tag;
    // The press makes the entry current; a tree only records its title and drops down.
    m_bar.sendActionWithTag(tag);
    // Refreshing before the popup matters, because a changed title can move the button whose lower
    // left corner anchors the menu.
    refreshState();
    if (QMenu* menu = dropDown(tag)) {
        NSSelectedButton* button = m_buttons[index];
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    }
}

}  // namespace kq
