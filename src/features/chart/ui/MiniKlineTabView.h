#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QAbstractButton;

namespace kq {

class AppSetting;

// The small chart card's one-line bar: five period tabs on the left (time-sharing, day, week, month and year
// bars) with radio behaviour, and the zoom-out and zoom-in buttons at the right edge. Every click, also of
// the selected tab, goes to the owner with its tag; the bar keeps no chart state.
class MiniKlineTabView : public QWidget {
public:
    static constexpr int kHeight = 22;
    static constexpr int kTabWidth = 46;
    static constexpr int kEnglishMonthWidth = 52;
    static constexpr int kTabHeight = 18;
    static constexpr int kGap = 4;
    static constexpr int kZoomSide = 12;

    // The tabs are sized for the language of `setting`, which outlives the bar.
    explicit MiniKlineTabView(const AppSetting& setting, QWidget* parent = nullptr);

    void addTarget(std::function<void(int tag)> action) { m_action = std::move(action); }
    void setDefaultTab(int tag);
    void setButtonSelected(bool selected, int tag);
    bool isSelected(int tag) const;
    // Tags 0 to 4 the tabs, 5 zoom out, 6 zoom in.
    QAbstractButton* button(int tag) const;
    void buttonClicked(int tag);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutButtons();

    const AppSetting& m_setting;
    std::array<QAbstractButton*, 7> m_buttons{};
    std::function<void(int)> m_action;
};

}  // namespace kq
