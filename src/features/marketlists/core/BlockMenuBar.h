#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class BlockLayer;

// One entry of a sector menu bar: a board button, or a drop-down over a sector tree.
struct BlockMenuItem {
    int64_t tag = 0;
    std::string title;
    // A sector id the list attaches for its own use; the bar never reads it.
    std::string blockID;
    // The root of the tree the drop-down shows; none for a plain board button.
    std::shared_ptr<const BlockLayer> blockObj;
    bool selected = false;
    bool bmenu = false;
};

// What the sector menu bar decides, without its buttons: which entry is current, which button of the
// exclusive group is selected, and what each press, pick or choice by id reports. The lists drive it from
// code as the user's clicks do; a screen draws it. Main thread.
class BlockMenuBar {
public:
    // The buttons with tags in this range select exclusively.
    static constexpr int64_t kFirstGroupTag = 3000;
    static constexpr int64_t kLastGroupTag = 3008;

    // A choice: the sector's member codes (none for a plain button), the title, the id of the current
    // entry's tree root (none without a tree) and the chosen sector's id ("" for a plain button).
    using Report = std::function<void(const std::optional<std::vector<std::string>>& codes,
                                      const std::optional<std::string>& title,
                                      const std::optional<std::string>& className, const std::string& groupName)>;
    // The target–action path: the current entry (none when a tag named no entry).
    using Action = std::function<void(const BlockMenuItem* item)>;

    explicit BlockMenuBar(uint8_t market = 0) : m_market(market) {}

    void setDelegate(Report report) { m_report = std::move(report); }
    void addTarget(Action action) { m_action = std::move(action); }

    // Replaces every entry; the selection starts as the entries say.
    void addMenuItems(std::vector<BlockMenuItem> items);
    const std::vector<BlockMenuItem>& menuItems() const { return m_menuItems; }
    uint8_t market() const { return m_market; }

    // A press of the button with `tag`, also when no button has it.
    void sendActionWithTag(int64_t tag);
    // A pick from the current entry's drop-down, by the sector's id or by its name (the letter index).
    void menuClicked(const std::string& blockID, const std::string& title);
    void letterViewAction(const std::string& name);
    // Chooses a sector of the current entry's tree by id; nothing for an unknown id, a sector without
    // codes or the sector already chosen.
    void selectBlockWithBlockID(const std::string& blockID);

    // The tags whose buttons are selected, and the titles the buttons show.
    bool isSelected(int64_t tag) const;
    const std::string& buttonTitle(int64_t tag) const;
    const BlockMenuItem* currentMenuItem() const;
    const std::optional<std::string>& selectedMenuTitle() const { return m_selectedMenuTitle; }

    // The sector of the tree under `root` (the root excluded) whose id, or name, is `key`; depth first.
    static std::shared_ptr<const BlockLayer> findBlockLayer(const BlockLayer& root, const std::string& key,
                                                            bool byName);

private:
    void selectExclusively(int64_t tag);
    void chooseSector(const std::shared_ptr<const BlockLayer>& sector, const std::string& title, bool sendAction,
                      bool retitle);
    std::optional<std::string> currentClassName() const;

    uint8_t m_market;
    std::vector<BlockMenuItem> m_menuItems;
    std::vector<std::string> m_buttonTitles;
    std::vector<bool> m_buttonSelected;
    std::optional<size_t> m_current;
    std::optional<std::string> m_selectedMenuTitle;
    Report m_report;
    Action m_action;
};

}  // namespace kq
