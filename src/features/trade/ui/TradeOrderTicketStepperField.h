#pragma once

#include <QIcon>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QAction;
class QLineEdit;
class QMenu;
class QStyleOptionToolButton;

namespace kq {

// The ticket's stepper field: a minus button, a one-line text field, a plus button and a small menu button
// whose menu the owner fills. It computes nothing: the owner wires the steps, reads the text and decides what
// a menu choice means. A choice of index 1 or more may lock the field (read-only, closed padlock).
//
// The three buttons are drawn and hit-tested by the field itself, as the style draws an auto-raised tool
// button, over its one line edit: three button widgets a field were a large part of making the ticket.
class TradeOrderTicketStepperField : public QWidget {
public:
    static constexpr int kButtonWidth = 15;
    static constexpr int kMenuButtonWidth = 16;
    static constexpr int kHeight = 18;
    static constexpr double kCornerRadius = 3.0;

    explicit TradeOrderTicketStepperField(QWidget* parent = nullptr);

    enum class Button { Minus, Plus, Menu };

    QLineEdit* textField() const { return m_textField; }
    // Where a button lies in the field, whether it shows, takes clicks, and what it shows.
    QRect buttonRect(Button button) const;
    bool isButtonShown(Button button) const { return button != Button::Menu || m_menuShown; }
    bool isButtonEnabled() const { return m_buttonsEnabled && isEnabled(); }
    bool isButtonDown(Button button) const { return m_pressed == button && m_down; }
    QString buttonText(Button button) const;
    QIcon buttonIcon(Button button) const;
    // The stop-loss field has no menu.
    void setMenuButtonShown(bool shown);
    // The menu of the items, made when first asked for (its button's first click): the items live without it.
    QMenu* customMenu();
    bool hasMadeMenu() const { return m_menu != nullptr; }

    // Replaces the menu's items; the chosen index and the lock stay.
    void setItems(const QStringList& titles);
    int seletedIndex() const { return m_selectedIndex; }
    // Whether a choice gets the check mark (the quantity menu's do not).
    void setSelectFlag(bool flag) { m_selectFlag = flag; }
    // Marks item `index`, and locks the field for an index of 1 or more; the item's title, or the "价格"
    // caption for an unlocked field.
    QString GetItemTitle(int index);
    // Chooses item `index` as the user would: stores it, marks it and runs the choice handler.
    void chooseItem(int index);

    void onStepUp(std::function<void()> handler) { m_stepUp = std::move(handler); }
    void onStepDown(std::function<void()> handler) { m_stepDown = std::move(handler); }
    void onChoice(std::function<void(int)> handler) { m_choice = std::move(handler); }

    // Shows `text` unless it is empty; the cursor goes to the end while the field is edited.
    void setButtonTitle(const QString& text);
    void clean();
    void setFieldEnabled(bool enabled);
    bool isLocked() const { return m_selectedIndex >= 1 && m_locks; }
    // Whether choices lock the field (the price field's depth levels).
    void setLocksOnChoice(bool locks) { m_locks = locks; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Face {
        explicit Face(std::pair<QString, QIcon> shown)
            : text(std::move(shown.first)), icon(std::move(shown.second)) {}
        QString text;
        QIcon icon;
    };

    void layoutParts();
    std::optional<Button> shownButtonAt(const QPoint& at) const;
    void setHovered(std::optional<Button> button);
    void click(Button button);
    void paintButton(QPainter& painter, Button button) const;
    Face& face(Button button);
    const Face& face(Button button) const;

    Face m_minus;
    QLineEdit* m_textField;
    Face m_plus;
    Face m_menuButton;
    bool m_menuShown = true;
    bool m_buttonsEnabled = true;
    // The button under the mouse, and the one a left press went down on (up again while the mouse is off it).
    std::optional<Button> m_hovered;
    std::optional<Button> m_pressed;
    bool m_down = false;
    QMenu* m_menu = nullptr;
    QList<QAction*> m_actions;  // the items, children of the field
    int m_selectedIndex = 0;
    bool m_selectFlag = true;
    bool m_locks = false;
    std::function<void()> m_stepUp;
    std::function<void()> m_stepDown;
    std::function<void(int)> m_choice;
};

}  // namespace kq
