#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;
class QLineEdit;

namespace kq {

// The plain stepper of the modify-order dialog: a minus button, a one-line field of fixed width and a plus
// button inside a thin square border. It computes nothing: the owner wires both buttons and decides what a
// step does. Main thread only.
class NSTradeTextField : public QWidget {
public:
    static constexpr int kButtonWidth = 20;
    static constexpr int kFieldWidth = 80;
    static constexpr int kRowHeight = 18;
    static constexpr std::string_view kBorderKey = "g-seperator";

    explicit NSTradeTextField(QWidget* parent = nullptr);

    QLineEdit* textField() const { return m_textField; }
    QAbstractButton* mPriceSpreadUp() const { return m_up; }
    QAbstractButton* mPriceSpreadDown() const { return m_down; }

    // The owner's step operations.
    void setStepUp(std::function<void()> action) { m_stepUp = std::move(action); }
    void setStepDown(std::function<void()> action) { m_stepDown = std::move(action); }

    void setBackgroundColor(const QColor& color);
    // The field and both buttons together; the border and fill stay.
    void setEnabled(bool enabled);
    bool enabled() const { return m_enabled; }
    // Places the buttons and the field for the control's width.
    void relayout();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* m_textField = nullptr;
    QAbstractButton* m_up = nullptr;
    QAbstractButton* m_down = nullptr;
    std::function<void()> m_stepUp;
    std::function<void()> m_stepDown;
    QColor m_background;
    bool m_enabled = false;
};

}  // namespace kq
