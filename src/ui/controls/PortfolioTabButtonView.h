#pragma once

#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/PortfolioTabButtonViewItem.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace kq {

class PortfolioTabButtonView;

// Hears the tabs chosen on a strip; the strip calls each only when its owner
// overrides it.
class PortfolioTabButtonViewDelegate {
public:
    virtual ~PortfolioTabButtonViewDelegate() = default;
    virtual void portfolioTabButtonClicked(NSSelectedButton* /*button*/) {}
    virtual void tabButtonViewClickedAtIndex(PortfolioTabButtonView* /*view*/, int64_t /*index*/) {}
};

// A row of equal-width tab buttons built from item models. It keeps one button
// selected, tells its delegate of a newly chosen one, and lets its owner add,
// insert, remove, hide and select tabs and set red dots. Neighbouring buttons
// overlap by 1 point so their borders lie on one another, and the top and
// bottom borders fall just outside the strip. Main thread only.
class PortfolioTabButtonView : public QWidget {
public:
    static constexpr int64_t kNotFound = std::numeric_limits<int64_t>::max();
    static constexpr int kStripTag = -1;

    explicit PortfolioTabButtonView(QWidget* parent = nullptr);
    ~PortfolioTabButtonView() override;

    void setDelegate(PortfolioTabButtonViewDelegate* delegate) { m_delegate = delegate; }
    const std::vector<PortfolioTabButtonViewItem>& buttonItems() const { return m_buttonItems; }

    // The set-up call on an empty strip.
    void addTabButtonViewItems(const std::vector<PortfolioTabButtonViewItem>& items);
    void addTabButtonViewItem(const PortfolioTabButtonViewItem& item);
    void insertTabButtonViewItem(const std::optional<PortfolioTabButtonViewItem>& item, int64_t index);
    void removeTabButtonViewItemAtIndex(int64_t index);
    void removeTabButtonViewItemWithIdentifier(const std::string& identifier);
    const PortfolioTabButtonViewItem* itemForIdentifier(const std::string& identifier) const;
    // The slot stays: the layout is not redone.
    void hideItem(bool hide, int64_t index);
    NSSelectedButton* buttonAtIndex(int64_t index) const;
    bool selectedAtIndex(int64_t index) const;
    // Acts exactly like a click on that item's button.
    void selectTabButtonAtIndex(int64_t index);
    NSSelectedButton* seletedButton() const { return m_seletedButton; }
    std::vector<NSSelectedButton*> buttons() const;

    void layoutSubViews();
    // The item tag a button of a strip carries; kStripTag for any other widget.
    static int64_t tagOfButton(const QWidget* button);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void buildButtons();
    NSSelectedButton* buttonWithItem(const PortfolioTabButtonViewItem& item);
    void testAction(NSSelectedButton* button);

    std::vector<PortfolioTabButtonViewItem> m_buttonItems;
    QPointer<NSSelectedButton> m_seletedButton;
    PortfolioTabButtonViewDelegate* m_delegate = nullptr;  // the owner, which outlives its strip
};

}  // namespace kq
