/*
 * Holds a row of menu entries as parallel vectors of items, shown titles and selected flags, plus
 * the index of the current entry. addMenuItems fills them and has to run before a press can find
 * an entry. A press makes its entry current; a later pick searches that entry's tree and passes
 * through chooseSector, which updates the flags and the title and calls the callbacks. A choice by
 * id from code only retitles and reports, leaving flags and action alone.
 */
#include "features/marketlists/core/BlockMenuBar.h"

#include "marketdata/reference/BlockLayer.h"

#include <utility>

namespace kq {

namespace {

const std::string kNoTitle;

// Both ends belong to the group: 3000 and 3008 are in, 3009 is out.
bool inGroup(int64_t tag) {
    return tag >= BlockMenuBar::kFirstGroupTag && tag <= BlockMenuBar::kLastGroupTag;
}

}  // namespace

// The three vectors are rebuilt together, since the rest of the class uses one index for all of
// them.
void BlockMenuBar::addMenuItems(std::vector<BlockMenuItem> items) {
    m_menuItems = std::move(items);
    m_buttonTitles.clear();
    m_buttonSelected.clear();
    for (const auto& item : m_menuItems) {
        m_buttonTitles.push_back(item.title);
        // A drop-down button is made unselected: its selection follows a pick.
        m_buttonSelected.push_back(item.selected && !item.bmenu);
    }
}

void BlockMenuBar::sendActionWithTag(int64_t tag) {
    std::optional<size_t> index;
    for (size_t i = 0; i < m_menuItems.size(); ++i) {
        if (m_menuItems[i].tag == tag) {
            index = i;
            break;
        }
    }
    // A tag no button has leaves no current entry, as a press of nothing would.
    if (index != m_current) {
        m_current = index;
    }
    const BlockMenuItem* item = currentMenuItem();
    const bool hasTree = item && item->blockObj && !item->blockObj->childNodes().empty();
    // An entry with a non-empty tree only becomes current here; its flags and callbacks wait for
    // menuClicked or letterViewAction. A drop-down whose tree is empty behaves as a plain button.
    if (!hasTree) {
        if (index) {
            // A tag outside the group selects its own button and leaves the group's flags as they
            // are.
            if (inGroup(tag)) {
                selectExclusively(tag);
            }
            m_buttonSelected[*index] = true;
        }
        // The action is called even when no entry has the tag, with a null item, and before the
        // report.
        if (m_action) {
            m_action(item);
        }
        if (m_report) {
            std::optional<std::string> title;
            if (index) {
                title = m_buttonTitles[*index];
            }
            m_report(std::nullopt, title, currentClassName(), "");
        }
    }
    m_selectedMenuTitle = item ? std::optional<std::string>(item->title) : std::nullopt;
}

void BlockMenuBar::menuClicked(const std::string& blockID, const std::string& title) {
    m_selectedMenuTitle = title;
    const BlockMenuItem* item = currentMenuItem();
    if (!item || !item->blockObj) {
        return;
    }
    chooseSector(findBlockLayer(*item->blockObj, blockID, false), title, true, true);
}

// The action target is not called for a pick by name, only the report. When two sectors share the
// name, the first in depth-first order is taken.
void BlockMenuBar::letterViewAction(const std::string& name) {
    m_selectedMenuTitle = name;
    const BlockMenuItem* item = currentMenuItem();
    if (!item || !item->blockObj) {
        return;
    }
    chooseSector(findBlockLayer(*item->blockObj, name, true), name, false, true);
}

void BlockMenuBar::selectBlockWithBlockID(const std::string& blockID) {
    const BlockMenuItem* item = currentMenuItem();
    if (blockID.empty() || !item || !item->blockObj) {
        return;
    }
    // A non-null item proves that m_current holds a valid index, so it can be dereferenced below.
    const auto sector = findBlockLayer(*item->blockObj, blockID, false);
    if (!sector || !sector->childStockCodes() || sector->childStockCodes()->empty() ||
        m_selectedMenuTitle == sector->name()) {
        return;
    }
    m_selectedMenuTitle = sector->name();
    m_buttonTitles[*m_current] = sector->name();
    if (m_report) {
        m_report(*sector->childStockCodes(), sector->name(), currentClassName(), sector->blockID());
    }
}

// The sector has to come from the current entry's tree: m_current is dereferenced without a test.
// A sector without codes changes nothing and calls no one.
void BlockMenuBar::chooseSector(const std::shared_ptr<const BlockLayer>& sector, const std::string& title,
                                bool sendAction, bool retitle) {
    if (!sector || !sector->childStockCodes() || sector->childStockCodes()->empty()) {
        return;
    }
    // The whole group is cleared first and the current entry set afterwards, so its own flag
    // survives.
    for (size_t i = 0; i < m_menuItems.size(); ++i) {
        if (inGroup(m_menuItems[i].tag)) {
            m_buttonSelected[i] = false;
        }
    }
    m_buttonSelected[*m_current] = true;
    if (retitle) {
        m_buttonTitles[*m_current] = title;
    }
    if (sendAction && m_action) {
        m_action(currentMenuItem());
    }
    if (m_report) {
        m_report(*sector->childStockCodes(), title, currentClassName(), sector->blockID());
    }
}

void BlockMenuBar::selectExclusively(int64_t tag) {
    for (size_t i = 0; i < m_menuItems.size(); ++i) {
        if (inGroup(m_menuItems[i].tag) && m_menuItems[i].tag != tag) {
            m_buttonSelected[i] = false;
        }
    }
}

std::optional<std::string> BlockMenuBar::currentClassName() const {
    const BlockMenuItem* item = currentMenuItem();
    if (!item || !item->blockObj) {
        return std::nullopt;
    }
    return item->blockObj->blockID();
}

bool BlockMenuBar::isSelected(int64_t tag) const {
    for (size_t i = 0; i < m_menuItems.size(); ++i) {
        if (m_menuItems[i].tag == tag) {
            return m_buttonSelected[i];
        }
    }
    return false;
}

const std::string& BlockMenuBar::buttonTitle(int64_t tag) const {
    for (size_t i = 0; i < m_menuItems.size(); ++i) {
        if (m_menuItems[i].tag == tag) {
            return m_buttonTitles[i];
        }
    }
    return kNoTitle;
}

const BlockMenuItem* BlockMenuBar::currentMenuItem() const {
    // The bounds test covers an index kept from an earlier, longer set of entries.
    return m_current && *m_current < m_menuItems.size() ? &m_menuItems[*m_current] : nullptr;
}

// A node is tested before its children, and its subtree before its next sibling: with A holding
// A1, followed by B, the order is A, A1, B. An unknown key gives null.
std::shared_ptr<const BlockLayer> BlockMenuBar::findBlockLayer(const BlockLayer& root, const std::string& key,
                                                               bool byName) {
    for (const auto& child : root.childNodes()) {
        if ((byName ? child->name() : child->blockID()) == key) {
            return child;
        }
        if (auto found = findBlockLayer(*child, key, byName)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace kq
