#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QToolButton;

namespace kq {

// The 22-point title strip of the quick-trade window: an icon and a centred title. With a list of brokers
// the title is a button whose menu picks one (check mark on the selected broker) and the icon shows that
// broker's logo; without one it is a plain title. Picking a broker selects it and runs the owner's action.
// Main thread only.
class KQChangedWindowFrameView : public QWidget {
public:
    explicit KQChangedWindowFrameView(QWidget* parent = nullptr);

    // Runs after the user picked a broker in the menu, also the one already selected.
    void addTarget(std::function<void(KQChangedWindowFrameView&)> action);

    void setItems(std::vector<std::string> orgs);
    const std::vector<std::string>& items() const { return m_items; }
    void setTitle(const std::optional<QString>& title);
    QString title() const { return m_title; }
    // Selects without running the action; an unlisted code shows the plain "快捷交易" title.
    void setSelectedOrg(const std::optional<std::string>& org);
    void selectWithOrg(const std::string& org);
    void selectAtIndex(int index);
    const std::optional<std::string>& selectedOrg() const { return m_selectedOrg; }
    // -1 when the selected broker is not listed.
    int selectedIndex() const { return m_selectedIndex; }

    // The menu of the brokers as the title button opens it; null without a list.
    std::unique_ptr<QMenu> brokerMenu();
    // A pick from the menu, as the user makes it.
    void menuItemAction(int index);

    QToolButton* titleButton() const { return m_titleButton; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* icon() const { return m_icon; }
    QToolButton* arrowImageView() const { return m_arrow; }

    static constexpr int kHeight = 22;
    static constexpr int kIconSide = 16;
    // The hover area leaves the leftmost points to the window's own buttons.
    static constexpr int kHoverInset = 64;
    static constexpr std::string_view kDefaultTitle = "快捷交易";

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void buttonAction();
    void relayout();
    void fitTitle();
    void showIconOf(const std::optional<std::string>& org);

    std::function<void(KQChangedWindowFrameView&)> m_action;
    QString m_title;
    std::vector<std::string> m_items;
    int m_selectedIndex = -1;
    std::optional<std::string> m_selectedOrg;
    QLabel* m_icon = nullptr;
    QToolButton* m_titleButton = nullptr;
    QToolButton* m_arrow = nullptr;
    QLabel* m_titleLabel = nullptr;
};

}  // namespace kq
