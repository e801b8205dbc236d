#pragma once

#include <QWidget>

#include <cstdint>
#include <vector>

class QAbstractButton;

namespace kq {

class BlockMenuBar;
class BlockLayer;

// The sector menu bar as the lists draw it: one flat button per entry of the bar's choices, the selected
// ones in the tab colour; an entry over a sector tree drops down its sectors. The bar's choices decide,
// this view only shows them and hands the clicks on. Main thread.
class BlockMenuBarView : public QWidget {
public:
    static constexpr int kButtonSpacing = 2;
    static constexpr int kButtonPadding = 16;
    static constexpr double kTitleFontSize = 12;

    explicit BlockMenuBarView(BlockMenuBar& bar, QWidget* parent = nullptr);

    // Builds the buttons again from the bar's entries (after addMenuItems()).
    void reloadItems();
    // Takes the bar's selection and titles again (after any choice).
    void refreshState();
    const std::vector<QAbstractButton*>& buttons() const { return m_buttons; }

private:
    void pressed(size_t index);

    BlockMenuBar& m_bar;                      // the list's, which outlives its screen's views
    std::vector<QAbstractButton*> m_buttons;  // children
};

}  // namespace kq
