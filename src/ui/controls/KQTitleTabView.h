#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

class QStackedWidget;

namespace kq {

class KQTitleTabBarView;
class ViewController;

// Pages of view controllers behind the scrolling title tab bar, kept on the same index. A page's tab shows
// its view's window title ("unkown" when it has none). Every click on a tab, the selected one included, and
// every selection by index is reported to the one action. The controllers are not owned; their views are
// adopted as pages. Main thread only.
class KQTitleTabView : public QWidget {
public:
    static constexpr int64_t kNotFound = std::numeric_limits<int64_t>::max();
    static constexpr int kBarTop = 5;
    static constexpr int kBarLeft = 4;
    static constexpr int kBarHeight = 20;
    static constexpr int kTabWidth = 100;
    static constexpr int kPagesTop = 25;
    static constexpr const char* kUntitled = "unkown";

    explicit KQTitleTabView(std::vector<ViewController*> items, QWidget* parent = nullptr);

    void addTarget(QObject* target, std::function<void()> action);
    int64_t selectedIndex() const;
    ViewController* selectedViewController() const;
    int64_t indexOfViewController(const ViewController* controller) const;
    const std::vector<ViewController*>& tabViewItems() const { return m_items; }
    // Nothing for an index out of range or the selected one.
    void selectViewControllerAtIndex(int64_t index);
    void selectViewController(const ViewController* controller);

    KQTitleTabBarView* tabButtonView() const { return m_tabButtonView; }
    QStackedWidget* tabView() const { return m_tabView; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void tabViewAction();
    void sendAction();
    void layoutSubViews();

    std::vector<ViewController*> m_items;
    QPointer<QObject> m_target;
    std::function<void()> m_action;
    KQTitleTabBarView* m_tabButtonView = nullptr;
    QStackedWidget* m_tabView = nullptr;
    bool m_selecting = false;
};

}  // namespace kq
