#pragma once

#include <QWidget>

#include <cstdint>
#include <map>
#include <vector>

class QMenu;

namespace kq {

class BlockMenuBar;
class BlockLayer;
class KQLetterTableView;
class NSSelectedButton;

// The sector menu bar as the lists draw it: one toggle button per entry of the bar's choices, left to right
// from the left edge, each as wide as its title; an entry over a sector tree drops down its sectors (nested
// menus, a letter-indexed picker for a long flat list, else one item per sector). The bar's choices decide,
// this view only shows them and hands the clicks on. Main thread.
class BlockMenuBarView : public QWidget {
public:
    static constexpr double kTitleFontSize = 12;
    // Room beside the title: a plain button, and one with the drop-down arrow.
    static constexpr int kButtonPadding = 18;
    static constexpr int kDropDownPadding = 24;
    static constexpr double kCornerRadius = 2;
    // More sectors than this in a flat drop-down are listed in the letter-indexed picker.
    static constexpr size_t kLetterPickerThreshold = 10;

    explicit BlockMenuBarView(BlockMenuBar& bar, QWidget* parent = nullptr);
    ~BlockMenuBarView() override;

    // Builds the buttons and drop-downs again from the bar's entries (after addMenuItems()).
    void reloadItems();
    // Takes the bar's selection and titles again (after any choice).
    void refreshState();

    const std::vector<NSSelectedButton*>& buttons() const { return m_buttons; }
    // The drop-down of the button with `tag`; null for a plain button or an empty tree.
    QMenu* dropDown(int64_t tag) const;
    // The letter-indexed picker inside the drop-down of `tag`, when the drop-down is one.
    KQLetterTableView* letterPicker(int64_t tag) const;
    // The width of the button of `index` for its current title.
    int buttonWidth(size_t index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void pressed(size_t index);
    void layoutButtons();
    void fillDropDown(QMenu& menu, const BlockLayer& node, int64_t tag);

    BlockMenuBar& m_bar;                          // the list's, which outlives its screen's views
    std::vector<NSSelectedButton*> m_buttons;     // children
    std::map<int64_t, QMenu*> m_dropDowns;        // children, by button tag
    std::map<int64_t, KQLetterTableView*> m_letterPickers;  // owned by their drop-down's item
};

}  // namespace kq
