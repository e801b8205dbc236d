#pragma once

#include <QColor>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QMenu;

namespace kq {

class NSSelectedButton;
class XQButton;

// A one-line bar of text tabs, exactly one selected, with a "more" button at
// the right end that lists the tabs that do not fit. Selecting a tab, by click
// or from the menu, calls the action once; the holder reads selectedIndex().
// The bar knows nothing of what its tabs mean.
class JZVTitleTabBarView : public QWidget {
public:
    static constexpr int kFirstTag = 100;
    static constexpr double kFontSize = 12;
    // A tab is its title's width plus this; the fit test counts only these
    // widths.
    static constexpr double kTitlePadding = 12;
    static constexpr double kLeftMargin = 6;
    static constexpr double kGap = 14;
    static constexpr double kMoreSide = 12;
    static constexpr double kMoreRightMargin = 6;
    static constexpr double kMenuDrop = 10;

    explicit JZVTitleTabBarView(QWidget* parent = nullptr);
    ~JZVTitleTabBarView() override;

    const QStringList& items() const { return m_items; }
    // Rebuilds every button; the first is selected, selectedIndex() and the
    // action are left alone.
    void addItems(const QStringList& items);
    void addTarget(std::function<void(JZVTitleTabBarView*)> action) { m_action = std::move(action); }
    int selectedIndex() const { return m_selectedIndex; }
    void selectItemAtIndex(int index) { selectItemAtIndex(index, true); }
    void selectItemAtIndex(int index, bool triggerAction);
    void setTooltips(const QString& text, int index);
    void setBackgroundColor(const QColor& color);
    const QColor& backgroundColor() const { return m_backgroundColor; }
    double preferWidth() const { return m_preferWidth; }
    int showCount() const { return m_showCount; }
    // Shows the buttons that fit from the first on, hides the rest; answers how
    // many fit.
    int showCountInItems();

    NSSelectedButton* buttonAt(int index) const;
    // Made when a tab is first hidden (or for a bar without a width): null before.
    XQButton* moreButton() const { return m_moreButton; }
    // The overflow menu as it would open now: one entry per hidden tab, tagged
    // 100 + its index.
    std::unique_ptr<QMenu> makeMoreMenu();
    // Where the menu's top-left corner goes, in the bar's coordinates.
    QPoint moreMenuPosition() const;
    void moreButtonAction();
    void menuItemAction(int tag);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buttonAction(NSSelectedButton* button);
    void select(NSSelectedButton* button);
    std::unique_ptr<NSSelectedButton> buttonOfTitle(const QString& title, int tag);
    void layoutButtons();
    void applyFit();
    XQButton* makeMoreButton();
    QPoint moreButtonPosition() const;

    QStringList m_items;
    int m_selectedIndex = 0;
    QColor m_backgroundColor;
    double m_preferWidth = 0;
    int m_showCount = 0;
    // (item button, preferred width), in item order; the buttons are children of
    // the bar.
    std::vector<std::pair<NSSelectedButton*, double>> m_buttonWidthArray;
    XQButton* m_moreButton = nullptr;
    std::function<void(JZVTitleTabBarView*)> m_action;
};

}  // namespace kq
