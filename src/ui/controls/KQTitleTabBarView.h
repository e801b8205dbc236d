#pragma once

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace kq {

class NSHighLightButton;
class NSSelectedButton;

// A one-row strip of text tabs that scrolls sideways when they do not fit: two arrows at the right end move
// it by up to 100 points and two shades mark the edges behind which more tabs hide. The owner registers one
// action, hands over the titles with addItems() and reads selectedIndex() in its action, which is sent on
// every tab click (also on the selected tab). Tabs are found by their view tag 100 + index. Main thread.
class KQTitleTabBarView : public QWidget {
public:
    static constexpr int64_t kTabTagBase = 100;
    static constexpr double kTitleFontSize = 12;
    static constexpr double kTabHorizontalPadding = 18;
    static constexpr double kTabVerticalPadding = 4;
    static constexpr double kTabCornerRadius = 2.0;
    static constexpr int kArrowGap = 4;
    static constexpr int kScrollLeftInset = 2;
    static constexpr int kScrollRightGap = 8;
    static constexpr int kShadeWidth = 20;
    static constexpr std::string_view kBackgroundKey = "g-background1";
    static constexpr std::string_view kSelectedTabKey = "kline-toolbarselected";
    static constexpr std::string_view kTitleKey = "g-appColor";

    explicit KQTitleTabBarView(QWidget* parent = nullptr);

    // One target: a second call replaces the first. Nothing is sent once the target has gone.
    void addTarget(QObject* target, std::function<void()> action);
    // Builds the tabs anew, the first one selected; neither selectedIndex nor the action are touched.
    void addItems(const QStringList& items);
    const QStringList& items() const { return m_items; }
    void setItems(const QStringList& items) { m_items = items; }
    int64_t selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int64_t index) { m_selectedIndex = index; }
    // Does what a click on the tab does; nothing for an index without a tab.
    void selectItemAtIndex(int64_t index);
    // Moves the visible part of the strip to start at x, at once.
    void scrollToXPosition(float x);

    void buttonAction(NSSelectedButton* sender);
    void leftButtonAction();
    void rightButtonAction();
    void setButtonState();
    void setBlurViewState();

    // The parts, for owners that restyle them.
    NSHighLightButton* leftButton() const { return m_leftButton; }
    NSHighLightButton* rightButton() const { return m_rightButton; }
    QWidget* leftView() const { return m_leftView; }
    QWidget* rightView() const { return m_rightView; }
    // The visible part of the strip and the strip itself.
    QWidget* clipView() const { return m_clipView; }
    QWidget* documentView() const { return m_documentView; }
    double documentWidth() const { return m_documentWidth; }
    // The narrowest width at which every tab shows whole and no arrows are needed.
    int fittingWidth() const;
    // The origin of the visible part of the strip.
    double visibleX() const { return m_visibleX; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addSubViews();
    void layoutSubViews();
    std::unique_ptr<NSSelectedButton> buttonOfTitle(const QString& title, int64_t tag);
    static void setButtonTitle(const QString& title, NSSelectedButton& button);
    void scrollBy(double dx);

    QStringList m_items;
    int64_t m_selectedIndex = 0;
    QPointer<QObject> m_target;
    std::function<void()> m_action;

    QWidget* m_clipView = nullptr;
    QWidget* m_documentView = nullptr;
    NSHighLightButton* m_leftButton = nullptr;
    NSHighLightButton* m_rightButton = nullptr;
    QWidget* m_leftView = nullptr;
    QWidget* m_rightView = nullptr;
    std::vector<double> m_tabWidths;
    double m_tabHeight = 0;
    double m_documentWidth = 0;
    double m_visibleX = 0;
};

}  // namespace kq
