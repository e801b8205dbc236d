#pragma once

#include <QLabel>
#include <QWidget>

namespace kq {

class NSSelectedButton;

// One row of a chart menu: a small tick-mark button and a title. The row is blue while the mouse is in it,
// its title dark grey on a light menu and the menu's text colour on a dark one,
// and a press anywhere on it acts as a press on its button. The owner sets the button's action, images and
// tag and the title's text. Main thread only.
class KlineMenuItemView : public QWidget {
public:
    static constexpr int kButtonSide = 12;
    static constexpr int kButtonX = 4;
    static constexpr int kTitleX = 20;
    static inline const QColor kTitleColor{51, 51, 51};
    static inline const QColor kHoverColor{48, 143, 255};
    static constexpr double kTitleFontSize = 12;

    explicit KlineMenuItemView(QWidget* parent = nullptr);

    NSSelectedButton* selectedButton() const { return m_button; }
    QLabel* titleTextField() const { return m_title; }
    bool isMouseIn() const { return m_mouseIn; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layOut();
    // The title's dark grey reads on a light menu; on a dark one (a dark skin's) it takes the menu's own text
    // colour instead.
    void colourTitle();

    NSSelectedButton* m_button = nullptr;
    QLabel* m_title = nullptr;
    bool m_mouseIn = false;
};

}  // namespace kq
