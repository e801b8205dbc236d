#pragma once

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <limits>
#include <vector>

class QAction;
class QMenu;

namespace kq {

class KQMultipleSelectionTabBarView;
class XQButton;

class KQMultipleSelectionTabBarViewDelegate {
public:
    virtual ~KQMultipleSelectionTabBarViewDelegate() = default;
    // Every click on a tab; the button is null (and the index -100) for a tab that does not exist.
    virtual void tabBarViewButtonActionAtIndex(KQMultipleSelectionTabBarView* bar, XQButton* button,
                                               int64_t index) = 0;
};

// A row of equally wide bordered toggle tabs, neighbouring borders overlapping: one tab chosen at a time, or
// any number switched on and off. Tabs that do not fit hide under a "more" button that offers them in a menu
// with check marks. The selection lives in the tabs only. Main thread only.
class KQMultipleSelectionTabBarView : public QWidget {
public:
    static constexpr double kDefaultPreferWidth = 45.0;
    static constexpr int64_t kTabTagBase = 100;
    static constexpr int64_t kNotFound = std::numeric_limits<int64_t>::max();

    explicit KQMultipleSelectionTabBarView(QWidget* parent = nullptr);
    ~KQMultipleSelectionTabBarView() override;

    // Not owned: it must outlive the bar or be cleared first.
    void setDelegate(KQMultipleSelectionTabBarViewDelegate* delegate) { m_delegate = delegate; }
    double preferWidth() const { return m_preferWidth; }
    void setPreferWidth(double width) { m_preferWidth = width; }
    bool allowMutipleSelection() const { return m_allowMutipleSelection; }
    void setAllowMutipleSelection(bool allow) { m_allowMutipleSelection = allow; }
    const QStringList& items() const { return m_items; }
    XQButton* moreButton() const { return m_moreButton; }
    // Null when there is no tab at the index.
    XQButton* tabAtIndex(int64_t index) const;
    // The overflow menu while it is open, else null.
    QMenu* overflowMenu() const { return m_overflowMenu; }

    // Meant once per bar.
    void addItems(const QStringList& items);
    void buttonAction(XQButton* tab);
    // As if the tab had been clicked: the delegate is told.
    void buttonActionAtIndex(int64_t index);
    bool selectedStateAtIndex(int64_t index) const;
    // The delegate is not told.
    void setButtonState(bool selected, int64_t index);
    void moreButtonAction();
    void menuItemAction(QAction* item);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void clearSelection();
    // Tabs left in view when the bar overflows.
    int64_t visibleCount() const;

    QStringList m_items;
    std::vector<XQButton*> m_tabs;
    XQButton* m_moreButton = nullptr;
    QMenu* m_overflowMenu = nullptr;
    double m_preferWidth = kDefaultPreferWidth;
    bool m_allowMutipleSelection = false;
    KQMultipleSelectionTabBarViewDelegate* m_delegate = nullptr;
};

}  // namespace kq
