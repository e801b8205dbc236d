#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QAction;
class QLineEdit;
class QMenu;
class QToolButton;

namespace kq {

// The ticket's stepper field: a minus button, a one-line text field, a plus button and a small menu button
// whose menu the owner fills. It computes nothing: the owner wires the steps, reads the text and decides what
// a menu choice means. A choice of index 1 or more may lock the field (read-only, closed padlock).
class TradeOrderTicketStepperField : public QWidget {
public:
    static constexpr int kButtonWidth = 15;
    static constexpr int kMenuButtonWidth = 16;
    static constexpr int kHeight = 18;
    static constexpr double kCornerRadius = 3.0;

    explicit TradeOrderTicketStepperField(QWidget* parent = nullptr);

    QLineEdit* textField() const { return m_textField; }
    QToolButton* plusButton() const { return m_plus; }
    QToolButton* minusButton() const { return m_minus; }
    QToolButton* menuButton() const { return m_menuButton; }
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

private:
    void layoutParts();

    QToolButton* m_minus;
    QLineEdit* m_textField;
    QToolButton* m_plus;
    QToolButton* m_menuButton;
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
