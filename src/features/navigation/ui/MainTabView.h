#pragma once

#include "features/navigation/ui/MainTabItem.h"
#include "features/navigation/ui/MainTabItemView.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class XQButton;

// The vertical strip of main-mode tabs at the left edge of the main window, with the market-data purchase,
// notices and feedback buttons at its foot and a red dot on the purchase button. It keeps the selection
// exclusive and reports the title of a newly picked tab; it knows nothing of what the tabs show.
class MainTabView : public QWidget, private MainTabItemViewDelegate {
public:
    static constexpr int kFootButtonSide = 18;
    static constexpr int kFootSpacing = 12;
    static constexpr int kRedDotSide = 6;

    // `showsNotice`: whether the user's broker offers notices; without, the notices button gets no place. The
    // answer is taken once.
    MainTabView(std::vector<MainTabItem> items, bool showsNotice, QWidget* parent = nullptr);

    // The action sent with the title of a tab picked by the user (or by selectTabAtIndex).
    void addTarget(std::function<void(const std::string& title)> action) { m_action = std::move(action); }

    // Selects the tab as a click on it would; an index outside the items does nothing.
    void selectTabAtIndex(int64_t index);
    // Marks the tab of that title selected and repaints, without sending the action.
    void setSelectedItemWithTitle(std::string_view title);
    void updateItems();
    MainTabItem* itemWithTitle(std::string_view title);
    MainTabItemView* tabItemViewWithTitle(std::string_view title) const;

    void hidRedDot(bool hidden, int64_t index);
    void hidRedDot(bool hidden);
    bool isRedDotShow() const;
    void hidLv2Button(bool hidden);

    std::vector<MainTabItem>& items() { return m_items; }
    XQButton* lv2Button() const { return m_lv2Button; }
    XQButton* pushMsgButton() const { return m_pushMsgButton; }
    XQButton* feedbackButton() const { return m_feedbackButton; }
    QWidget* redDotView() const { return m_redDotView; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void mouseDownWithTitle(const std::string& title) override;
    void layoutSubViews();

    std::vector<MainTabItem> m_items;
    std::vector<MainTabItemView*> m_itemViews;
    XQButton* m_lv2Button = nullptr;
    XQButton* m_pushMsgButton = nullptr;
    XQButton* m_feedbackButton = nullptr;
    QWidget* m_redDotView = nullptr;
    bool m_showsNotice = false;
    std::function<void(const std::string&)> m_action;
};

}  // namespace kq
