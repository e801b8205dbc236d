#pragma once

#include <QWidget>

#include <cstdint>

namespace kq {

class AppSetting;
class KQLineView;
class NSSelectedButton;

// The strip of the tick card's three tabs, 80 points each from the left edge, each with a separator on its
// last point. It only builds and places its buttons: the card wires them, marks the chosen one and keeps the
// chosen page in selectedIndex.
class KQTabview_TickData : public QWidget {
public:
    static constexpr int kTabWidth = 80;

    // In the skin of `setting`, which outlives the strip.
    explicit KQTabview_TickData(const AppSetting& setting, QWidget* parent = nullptr);

    NSSelectedButton* leftButton() const { return m_leftButton; }
    NSSelectedButton* rightButton() const { return m_rightButton; }
    NSSelectedButton* thirdButton() const { return m_thirdButton; }
    KQLineView* line3() const { return m_line3; }
    int64_t selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int64_t index) { m_selectedIndex = index; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    NSSelectedButton* buttonOfTitle(const char* title, int tag);

    const AppSetting& m_setting;
    NSSelectedButton* m_leftButton;
    NSSelectedButton* m_rightButton;
    NSSelectedButton* m_thirdButton;
    KQLineView* m_line1;
    KQLineView* m_line2;
    KQLineView* m_line3;
    int64_t m_selectedIndex = 0;
};

}  // namespace kq
