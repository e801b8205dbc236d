#pragma once

#include <QColor>
#include <QWidget>

#include <array>
#include <string_view>

class QPushButton;

namespace kq {

class NSLabel;

// The depth-level chooser: "一档", "五档" and "十档" stacked in thirds of its height. A click announces the
// chosen number of levels ("1", "5" or "10" as the notification's "object"); nothing is stored.
class StockDetailOfBuySellViewChooseDView : public QWidget {
public:
    // Posted by a choice; no component of the terminal acts on it.
    static constexpr std::string_view kCloseChoosePopoverNotification = "closeStockDetailBuySellChoosePopver";
    static constexpr int kWidth = 70;
    static constexpr int kHeight = 50;
    static inline const QColor kBackground{250, 240, 217};
    static inline const QColor kFirstLabelBackground{87, 119, 147};

    explicit StockDetailOfBuySellViewChooseDView(const QRect& frame, QWidget* parent = nullptr);

    QPushButton* button1() const { return m_buttons[0]; }
    QPushButton* button5() const { return m_buttons[1]; }
    QPushButton* button10() const { return m_buttons[2]; }

    void choosebutton1();
    void choosebutton5();
    void choosebutton10();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initViewsWithframe(const QRect& frame);
    void choose(std::string_view levels);

    std::array<NSLabel*, 3> m_labels{};
    std::array<QPushButton*, 3> m_buttons{};
};

}  // namespace kq
