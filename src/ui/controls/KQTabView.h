#pragma once

#include "ui/controls/PortfolioTabButtonView.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

class QStackedWidget;

namespace kq {

class KQLineView;
class ViewController;

// A strip of tab buttons over a stack of pages, one page per item's view controller, buttons and pages kept
// on the same index. Tabs can be added, inserted, removed and hidden after creation. A click on a tab other
// than the current one, and every selection by index that changes the page, is reported to the one action.
// The controllers are not owned; their views are adopted as pages and each is given its item's title as
// window title. Main thread only.
class KQTabView : public QWidget, public PortfolioTabButtonViewDelegate {
public:
    static constexpr int64_t kNotFound = std::numeric_limits<int64_t>::max();
    static constexpr int kStripHeight = 24;
    static constexpr int kLineHeight = 1;
    static constexpr int kPagesTop = kStripHeight + kLineHeight;
    static constexpr int kTabWidth = 100;
    // English titles run longer.
    static constexpr int kTabWidthEnglish = 150;

    explicit KQTabView(std::vector<PortfolioTabButtonViewItem> items, QWidget* parent = nullptr);
    ~KQTabView() override;

    // The strip's width for a number of tabs in an interface language.
    static int stripWidth(size_t itemCount, uint64_t lang);
    // Where the strip is wider than the view less `inset` kept clear at its right end for the owner's buttons
    // there (five English tabs in a narrow pane), its tabs share what is left.
    void setStripEndInset(int inset);

    void addTarget(QObject* target, std::function<void()> action);
    int64_t selectedIndex() const;
    ViewController* selectedViewController() const;
    int64_t indexOfViewController(const ViewController* controller) const;
    int64_t indexOfButtonIdentifier(const std::string& identifier) const;
    const std::vector<PortfolioTabButtonViewItem>& tabViewItems() const { return m_items; }
    // Nothing for an index out of range or the selected one.
    void selectViewControllerAtIndex(int64_t index);
    void selectViewController(const ViewController* controller);

    // The selection stays where it is.
    void addItem(const PortfolioTabButtonViewItem& item);
    // Nothing for no item or an index below 0 or above the count; at the count it appends.
    void insertItem(const std::optional<PortfolioTabButtonViewItem>& item, int64_t index);
    // Removing the selected tab moves the selection to the first tab when the page that took its index
    // became the shown one.
    void removeItemAtIndex(int64_t index);
    // The first item with the same tag, identifier and view controller.
    void removeItem(const PortfolioTabButtonViewItem& item);
    // Only the button: the page and every index stay, and the page can still be selected by index.
    void hideItem(bool hide, int64_t index);

    PortfolioTabButtonView* tabButtonView() const { return m_tabButtonView; }
    QStackedWidget* tabView() const { return m_tabView; }
    KQLineView* LineView() const { return m_lineView; }

    // PortfolioTabButtonViewDelegate
    void tabButtonViewClickedAtIndex(PortfolioTabButtonView* view, int64_t index) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* pageOf(const PortfolioTabButtonViewItem& item);
    // The strip shows the shown page's button selected, without reporting it.
    void markSelectedButton();
    void sendAction();
    void layoutSubViews();

    std::vector<PortfolioTabButtonViewItem> m_items;
    QPointer<QObject> m_target;
    std::function<void()> m_action;
    PortfolioTabButtonView* m_tabButtonView = nullptr;
    KQLineView* m_lineView = nullptr;
    QStackedWidget* m_tabView = nullptr;
    bool m_selecting = false;
    int m_stripEndInset = 0;
};

}  // namespace kq
